#pragma once

#include <memory>
#include <optional>

#include "toolkit/spotlight_geometry.h"
#include "platform/display/group.h"

// A spotlight: an area darkened except for a rectangular hole (rounded on request) that points
// the player at one control.
struct FocusedFrameOptions {
  tui::Box rect;         // the darkened area: top-left corner and size
  tui::Box focusedRect;  // the hole, its corner counted from the area's top-left corner
  qm::Color color{0, 0, 0, 1};
  std::optional<double> alpha;  // 0..255; bands 128 and corner pieces 100 by default
  bool rounded = false;
  int radius = 0;
  // Began and moved touches on the darkened parts end there; ended and cancelled go through.
  bool blockTouch = false;
};

[[nodiscard]] std::shared_ptr<qm::Group> newFocusedFrame(const FocusedFrameOptions& options);
