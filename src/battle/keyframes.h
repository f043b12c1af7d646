#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/transitionSP.h"
#include "platform/display/display_object.h"

namespace qm {

// One keyframe: in `ms` to these values (unset ones stay); 0 ms applies at once. `scale`
// sets both axes.
struct Keyframe {
  double ms = 0;
  std::optional<double> x, y, scale, xScale, yScale, alpha, rotation;
};

// A running chain. Copyable; an empty handle does nothing.
class KeyframeHandle {
 public:
  KeyframeHandle() = default;
  explicit KeyframeHandle(TransitionHandlePtr h) : handle_(std::move(h)) {}
  void cancel() {
    if (handle_) transitionSP::cancel(handle_);
    handle_ = nullptr;
  }
  [[nodiscard]] bool active() const { return handle_ && !handle_->finished(); }

 private:
  TransitionHandlePtr handle_;
};

// The keyframes as a transitionSP chain on the object (done when it ends; loop starts over).
// Does nothing when no transitionSP is bound.
KeyframeHandle playKeyframes(const DisplayPtr& object, std::vector<Keyframe> frames, std::function<void()> done = {},
                             bool loop = false);

}  // namespace qm
