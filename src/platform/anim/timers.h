#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/owner.h"

namespace qm {

namespace detail {
struct TimerRecord;
}

// A started timer. Copyable; an empty handle does nothing.
class TimerHandle {
 public:
  TimerHandle() = default;
  void cancel();
  void pause();
  void resume();
  [[nodiscard]] bool active() const;  // not cancelled and not yet finished
  // Times fired so far.
  [[nodiscard]] int count() const;
  explicit TimerHandle(std::shared_ptr<detail::TimerRecord> r) : rec_(std::move(r)) {}

 private:
  std::shared_ptr<detail::TimerRecord> rec_;
};

// Timers on the engine's clock. A timer fires `iterations` times (0 or less: for ever),
// every `delayMs` milliseconds, at the first frame whose time reaches its due time; timers due
// in the same frame fire in the order they are due, then in the order they were started.
class Timers final {
 public:
  // fn gets the number of this firing (1, 2, ...).
  TimerHandle performWithDelay(double delayMs, std::function<void(int count)> fn,
                               int iterations = 1, Owner owner = nullptr);
  // Fires only while `guard` is alive (e.g. a display object the callback touches).
  TimerHandle performWithDelay(std::weak_ptr<const void> guard, double delayMs,
                               std::function<void(int count)> fn, int iterations = 1,
                               Owner owner = nullptr);
  void cancelAll(Owner owner);
  void clear();

  // Advances to engine time `nowMs` and fires what is due.
  void update(double nowMs);
  [[nodiscard]] double now() const { return now_; }
  [[nodiscard]] std::size_t size() const { return timers_.size(); }

 private:
  std::vector<std::shared_ptr<detail::TimerRecord>> timers_;
  double now_ = 0;
  std::uint64_t seq_ = 0;
};

}  // namespace qm
