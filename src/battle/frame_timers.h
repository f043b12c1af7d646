#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace qm {

// One-shot delays counted in board frames (1000/60 ms each), so a board's timed steps
// replay exactly and stop with the board. Owned by one board; nothing global.
class FrameTimers final {
 public:
  using Id = std::uint64_t;
  static constexpr double kFrameMs = 1000.0 / 60.0;

  // Runs fn on the first advance at which ms have elapsed since now.
  Id after(double ms, std::function<void()> fn);
  void cancel(Id id);
  [[nodiscard]] bool pending(Id id) const;
  // Advances by one frame and runs every timer that came due, in order of due time.
  // A callback may add or cancel timers.
  void advance(double ms = kFrameMs);
  void clear();
  [[nodiscard]] bool empty() const { return timers_.empty(); }

 private:
  struct Timer {
    Id id;
    double due;
    std::function<void()> fn;
  };
  double now_ = 0;
  Id nextId_ = 1;
  std::vector<Timer> timers_;
};

}  // namespace qm
