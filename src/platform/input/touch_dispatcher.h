#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/display/group.h"
#include "platform/input/touch_event.h"

namespace qm {

// Routes touches to the display tree under `root`: front-most hit object first, then the ones
// below, until a listener returns true. Objects that are invisible (or at alpha 0 without
// isHitTestable) are not hit; clipping containers cut their children's hit areas.
class TouchDispatcher final {
 public:
  explicit TouchDispatcher(Group& root) : root_(root) {}

  // Feeds one raw touch step in content units (what the engine's input makes of mouse and
  // injected touches). A "began" for a touch id already down cancels the old one first.
  void touch(TouchPhase phase, double x, double y, int id, double timeMs);
  // Cancels every touch that is down (e.g. when a scene change starts).
  void cancelAll(double timeMs);
  // Drops input entirely while set (scene changes); a touch that was down is cancelled.
  void setBlocked(bool blocked, double timeMs);
  [[nodiscard]] bool blocked() const { return blocked_; }

  // Sends every later step of touch `id` to `object` only; nullptr releases. A focus on an
  // object that has left the tree (or is gone) is released by itself.
  void setFocus(const DisplayPtr& object, int id = 0);
  [[nodiscard]] DisplayPtr focus(int id = 0) const;

  // Objects with touch (or tap) listeners under the point, front-most first.
  [[nodiscard]] std::vector<DisplayPtr> hitList(Point content, bool taps) const;

  // How far (content units) a touch may move and still be a tap, and for how long (ms).
  double tapSlop = 20;
  double tapMaxMs = 1000;

 private:
  struct Down {
    double xStart, yStart, tStart;
    double lastX = xStart, lastY = yStart;
    bool moved = false;
  };
  void deliver(const TouchEvent& e);
  bool onStage(const DisplayObject& o) const;
  Group& root_;
  std::map<int, Down> down_;
  std::map<int, std::weak_ptr<DisplayObject>> focus_;
  bool blocked_ = false;
};

}  // namespace qm
