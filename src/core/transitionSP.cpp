/*
 * Plays a list of keyframes in turn, each timed step as one platform tween whose completion starts
 * the next. transitionSP::to fills a shared TransitionHandle and passes it to callTo, which
 * applies untimed steps in a loop and returns once a tween is started or the chain ends. live_
 * holds a strong reference while the tween callbacks hold weak ones, so a chain that nobody owns
 * stops advancing. The flag done_ ends a chain for good: callTo checks it before each step and
 * cancel sets it.
 */
#include "core/transitionSP.h"

#include <algorithm>

#include "core/log.h"

namespace {
void applyAtOnce(qm::DisplayObject& o, const TransitionStep& s) {
  if (s.x) o.x = *s.x;
  if (s.y) o.y = *s.y;
  if (s.xScale) o.xScale = *s.xScale;
  if (s.yScale) o.yScale = *s.yScale;
  if (s.alpha) o.alpha = *s.alpha;
  if (s.rotation) o.rotation = *s.rotation;
}
}  // namespace

TransitionHandlePtr transitionSP::to(const qm::DisplayPtr& object,
                                     std::vector<TransitionStep> steps,
                                     std::function<void()> onComplete, bool loop) {
  if (!bound()) {
    log::error("transitionSP.to before start-up");
    // The caller gets a finished handle and not null, so finished() works on it and cancel returns
    // at once.
    auto none = std::make_shared<TransitionHandle>();
    none->done_ = true;
    return none;
  }
  auto& self = instance();
  // Drop chains that ended, were cancelled, or lost their object mid-tween.
  std::erase_if(self.live_, [](const TransitionHandlePtr& c) { return c->done_ || !c->tween.active(); });
  auto chain = std::make_shared<TransitionHandle>();
  // callTo is static and reaches the tween platform through this pointer.
  chain->tweens_ = &self.tweens_;
  chain->object_ = object;
  chain->steps_ = std::move(steps);
  chain->onComplete_ = std::move(onComplete);
  chain->loop_ = loop;
  const bool timed = std::any_of(chain->steps_.begin(), chain->steps_.end(),
                                 [](const TransitionStep& s) { return s.time > 0; });
  if (loop && !timed) {
    log::debug("transitionSP: looping chain without a timed step runs once");
    chain->loop_ = false;
    chain->onComplete_ = nullptr;
  }
  // The chain must be complete by now: callTo may run through untimed steps and even call
  // onComplete before it returns.
  callTo(chain, 0);
  if (!chain->done_) self.live_.push_back(chain);
  return chain;
}

void transitionSP::callTo(const TransitionHandlePtr& chain, std::size_t i) {
  while (!chain->done_) {
    if (i >= chain->steps_.size()) {
      // The empty check matters, because wrapping to 0 would index into an empty list.
      if (chain->loop_ && !chain->steps_.empty()) {
        i = 0;
      } else {
        // Set before the callback runs, so inside it the handle already reads as finished and
        // cancelling it does nothing.
        chain->done_ = true;
        chain->tween = {};
        if (auto fn = std::move(chain->onComplete_)) fn();
        return;
      }
    }
    const TransitionStep& step = chain->steps_[i];
    // The lock also keeps the object alive while this step is applied or started.
    qm::DisplayPtr target = step.target ? step.target : chain->object_.lock();
    if (!target) {  // the object is gone: the chain ends quietly
      chain->done_ = true;
      chain->tween = {};
      return;
    }
    // Untimed steps loop here without recursion. The loop ends even for looping chains, because
    // `to` switches looping off when no step has a time.
    if (step.time <= 0) {
      applyAtOnce(*target, step);
      chain->tween = {};
      ++i;
      continue;
    }
    qm::TweenParams p;
    p.x = step.x;
    p.y = step.y;
    p.xScale = step.xScale;
    p.yScale = step.yScale;
    p.alpha = step.alpha;
    p.rotation = step.rotation;
    p.time = step.time;
    p.delay = step.delay;
    p.delta = step.delta;
    p.transition = step.transition;
    p.onStart = step.onStart;
    std::weak_ptr<TransitionHandle> weak = chain;
    // `next` may equal the number of steps; callTo then ends the chain or wraps to the first step.
    p.onComplete = [weak, next = i + 1] {
      if (auto c = weak.lock()) callTo(c, next);
    };
    chain->tween = chain->tweens_->to(target, std::move(p));
    return;
  }
}

void transitionSP::cancel(const TransitionHandlePtr& handle) {
  if (!handle || handle->done_) return;
  // Marked first, so a completion reaching callTo during the tween's cancel would find the chain
  // ended.
  handle->done_ = true;
  handle->tween.cancel();
  handle->tween = {};
  handle->onComplete_ = nullptr;
}

std::size_t transitionSP::running() const {
  // Finished chains may linger in live_ until the next `to` sweeps them out, so they are filtered
  // here.
  return static_cast<std::size_t>(std::count_if(
      live_.begin(), live_.end(), [](const TransitionHandlePtr& c) { return !c->done_; }));
}
