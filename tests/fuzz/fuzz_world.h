#pragma once

// The game's managers over a temp folder, made once per process for the targets that need
// them (a headless engine, settings, language, layouts, the game model).

#include <cstdlib>

#include "app_layers.h"
#include "support/test_app.h"

namespace fuzz {

inline TestApp& world() {
  // Kept for the whole run on purpose: the managers are process-wide.
  static TestApp* app = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return new TestApp({.start = false, .layers = registerLayers});
  }();
  return *app;
}

}  // namespace fuzz
