#pragma once

#include <memory>

namespace qm {

// Wall-clock milliseconds, injectable so the window loop can be driven by a fake in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual double nowMs() const = 0;
  // Sleeps about `ms` milliseconds (the window loop waits for the next frame this way).
  virtual void wait(double ms) = 0;
};

// SDL's performance counter.
class SystemClock final : public Clock {
 public:
  [[nodiscard]] double nowMs() const override;
  void wait(double ms) override;
};

// Moves only when told to.
class ManualClock final : public Clock {
 public:
  [[nodiscard]] double nowMs() const override { return now_; }
  void wait(double ms) override { now_ += ms; }
  void advance(double ms) { now_ += ms; }
  void set(double ms) { now_ = ms; }

 private:
  double now_ = 0;
};

}  // namespace qm
