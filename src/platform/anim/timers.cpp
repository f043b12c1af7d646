/*
 * Runs delayed and repeating callbacks by the time last given to update(). Each timer is one
 * record shared by the list and its handles: cancelling or pausing only changes the record, and
 * update() skips it and drops it once finished. A handle therefore stays usable after its timer
 * has ended.
 */
#include "platform/anim/timers.h"

#include <algorithm>

namespace qm {

namespace detail {
struct TimerRecord {
  double delay = 0;
  double due = 0;
  int iterations = 1;
  int fired = 0;
  std::uint64_t seq = 0;
  Owner owner = nullptr;
  bool guarded = false;
  std::weak_ptr<const void> guard;
  std::function<void(int)> fn;
  bool cancelled = false;
  bool paused = false;
  double remaining = 0;  // while paused: ms left until due
  Timers* timers = nullptr;
  // With iterations of 0 or less the timer repeats until it is cancelled.
  [[nodiscard]] bool finished() const { return cancelled || (iterations > 0 && fired >= iterations); }
};
}  // namespace detail

void TimerHandle::cancel() {
  if (rec_) rec_->cancelled = true;
}

// Keeps the time left instead of the due time: due at 500 and paused at 300 leaves 200, so
// resuming at 1000 makes it due at 1200.
void TimerHandle::pause() {
  if (!rec_ || rec_->paused || rec_->finished()) return;
  rec_->paused = true;
  rec_->remaining = std::max(0.0, rec_->due - (rec_->timers ? rec_->timers->now() : 0));
}

void TimerHandle::resume() {
  if (!rec_ || !rec_->paused) return;
  rec_->paused = false;
  rec_->due = (rec_->timers ? rec_->timers->now() : 0) + rec_->remaining;
}

bool TimerHandle::active() const { return rec_ && !rec_->finished(); }

int TimerHandle::count() const { return rec_ ? rec_->fired : 0; }

TimerHandle Timers::performWithDelay(double delayMs, std::function<void(int)> fn, int iterations,
                                     Owner owner) {
  auto r = std::make_shared<detail::TimerRecord>();
  r->delay = std::max(0.0, delayMs);
  r->due = now_ + r->delay;
  r->iterations = iterations;
  r->seq = seq_++;
  r->owner = owner;
  r->fn = std::move(fn);
  r->timers = this;
  timers_.push_back(r);
  return TimerHandle(r);
}

TimerHandle Timers::performWithDelay(std::weak_ptr<const void> guard, double delayMs,
                                     std::function<void(int)> fn, int iterations, Owner owner) {
  auto h = performWithDelay(delayMs, std::move(fn), iterations, owner);
  // The call above has just appended the record, so it is the last one.
  timers_.back()->guarded = true;
  timers_.back()->guard = std::move(guard);
  return h;
}

void Timers::cancelAll(Owner owner) {
  for (auto& t : timers_)
    if (t->owner == owner) t->cancelled = true;
}

void Timers::clear() {
  for (auto& t : timers_) t->cancelled = true;
  timers_.clear();
}

void Timers::update(double nowMs) {
  now_ = nowMs;
  // Fire in due order; a timer that is due several times over in one frame (a delay shorter
  // than a frame) fires once per frame, like the engine it stands in for.
  std::vector<std::shared_ptr<detail::TimerRecord>> due;
  // Collected as shared copies, so callbacks may add timers or call clear() without disturbing the
  // loop below. The tiny tolerance absorbs rounding in summed times.
  for (auto& t : timers_)
    if (!t->finished() && !t->paused && t->due <= now_ + 1e-9) due.push_back(t);
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) {
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  for (auto& t : due) {
    if (t->finished() || t->paused) continue;  // cancelled by an earlier callback
    if (t->guarded && t->guard.expired()) {
      t->cancelled = true;
      continue;
    }
    ++t->fired;
    // Counts from the old due time, so lateness does not add up: a 100 ms timer fired at 108 is
    // next due at 200.
    t->due += t->delay;
    if (t->due <= now_) t->due = now_ + 1e-6;  // at most once per frame
    // The count is raised before the call, so the first call gets 1 and active() is already false
    // during the last.
    if (t->fn) t->fn(t->fired);
  }
  std::erase_if(timers_, [](auto& t) { return t->finished(); });
}

}  // namespace qm
