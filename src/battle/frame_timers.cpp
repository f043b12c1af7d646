/*
 * Keeps one-shot callbacks against a clock that moves only when advance is called.
 */
#include "battle/frame_timers.h"

#include <algorithm>

namespace qm {

FrameTimers::Id FrameTimers::after(double ms, std::function<void()> fn) {
  Id id = nextId_++;
  timers_.push_back({id, now_ + ms, std::move(fn)});
  return id;
}

void FrameTimers::cancel(Id id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool FrameTimers::pending(Id id) const {
  return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

void FrameTimers::advance(double ms) {
  now_ += ms;
  // A small tolerance so 300 ms is due after exactly 18 frames despite rounding.
  const double limit = now_ + 1e-6;
  // The earliest timer is looked up anew on each pass, because a callback may add or cancel
  // timers. Its entry is erased before the call, so fn can change the vector freely.
  for (;;) {
    auto due = std::min_element(timers_.begin(), timers_.end(),
                                [](const Timer& a, const Timer& b) { return a.due < b.due || (a.due == b.due && a.id < b.id); });
    if (due == timers_.end() || due->due > limit) return;
    auto fn = std::move(due->fn);
    timers_.erase(due);
    fn();
  }
}

void FrameTimers::clear() { timers_.clear(); }

}  // namespace qm
