#pragma once

// A headless engine over the real resource tree with the core services, the layout loader and
// recording fakes of every native service.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/files/files.h"
#include "support/native_fakes.h"
#include "support/test_app.h"
#include "toolkit/mgr_tui.h"

namespace qm::test {

class SocialFixture : public ::testing::Test {
 protected:
  SocialFixture() {
    files::setBaseDir(files::BaseDir::Resources, QM_RES_DIR);
    files::setBaseDir(files::BaseDir::Documents, core.documents());
    files::setBaseDir(files::BaseDir::Temporary, core.temporary());
    files::setBaseDir(files::BaseDir::Caches, core.dir().path() / "caches");
    mgr_tui::bind(&tui);
  }
  ~SocialFixture() override {
    for (auto d : {files::BaseDir::Resources, files::BaseDir::Documents, files::BaseDir::Temporary,
                   files::BaseDir::Caches})
      files::setBaseDir(d, {});
  }
  void ms(double t) { engine.step(static_cast<int>(t / Engine::kFrameMs) + 1); }
  mgr_settings& settings() { return mgr_settings::instance(); }

  Engine engine{{.headless = true, .windowWidth = 640, .windowHeight = 1136}};
  CoreServices core;
  mgr_tui tui;
  NativeFakes fakes;
};

}  // namespace qm::test
