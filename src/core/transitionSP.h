#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/managed.h"
#include "platform/anim/tweens.h"

// One keyframe of a chain: end values reached over `time` milliseconds (0 sets them at once,
// ignoring `delay`). A step with a time and no values is a pause.
struct TransitionStep {
  double time = 0;
  std::optional<double> x, y, xScale, yScale, alpha, rotation;
  std::string transition = "linear";
  double delay = 0;
  bool delta = false;
  std::function<void()> onStart;
  qm::DisplayPtr target;  // animated instead of the chain's object when set
};

// A running chain; `tween` is the platform tween of the step now running (empty after a step
// of time 0). Stopped by `transitionSP::cancel`.
class TransitionHandle final {
 public:
  qm::TweenHandle tween;

  [[nodiscard]] bool finished() const { return done_; }

 private:
  friend class transitionSP;
  qm::Tweens* tweens_ = nullptr;
  std::weak_ptr<qm::DisplayObject> object_;
  std::vector<TransitionStep> steps_;
  std::function<void()> onComplete_;
  bool loop_ = false;
  bool done_ = false;
};
using TransitionHandlePtr = std::shared_ptr<TransitionHandle>;

// Keyframe chains over the platform's tweens: nearly every screen animation is one.
class transitionSP final : public Managed<transitionSP> {
 public:
  explicit transitionSP(qm::Tweens& tweens) : tweens_(tweens) {}

  // Starts the chain at its first step before returning. With `loop` it starts over after the
  // last step for ever and `onComplete` is never called. A looping chain without a step of
  // positive time is applied once and then stops (it would never yield to the frame).
  static TransitionHandlePtr to(const qm::DisplayPtr& object, std::vector<TransitionStep> steps,
                                std::function<void()> onComplete = {}, bool loop = false);
  // Stops the chain where it stands; no later step and no completion. Harmless twice.
  static void cancel(const TransitionHandlePtr& handle);

  [[nodiscard]] std::size_t running() const;

 private:
  static void callTo(const TransitionHandlePtr& chain, std::size_t i);
  qm::Tweens& tweens_;
  std::vector<TransitionHandlePtr> live_;  // keeps fire-and-forget chains alive
};
