#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/owner.h"
#include "platform/display/display_object.h"

namespace qm {

// One keyframe of a chain: in `ms` to these values (unset ones stay); 0 ms applies at once.
struct Keyframe {
  double ms = 0;
  std::optional<double> x, y, scale, xScale, yScale, alpha, rotation;
};

// A running chain of keyframes on one object. Copyable; an empty handle does nothing.
class KeyframeHandle {
 public:
  void cancel();
  [[nodiscard]] bool active() const;
  struct State;
  explicit KeyframeHandle(std::shared_ptr<State> s = nullptr) : state_(std::move(s)) {}

 private:
  std::shared_ptr<State> state_;
};

// Runs the keyframes one after another on the engine's tweens, then calls done, or starts
// over when looping. Holds the object weakly; everything is cancelled with the owner.
KeyframeHandle playKeyframes(const DisplayPtr& object, std::vector<Keyframe> frames, std::function<void()> done = {},
                             bool loop = false, Owner owner = nullptr);

}  // namespace qm
