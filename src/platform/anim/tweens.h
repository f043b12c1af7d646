#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/easing.h"
#include "platform/anim/owner.h"
#include "platform/display/display_object.h"

namespace qm {

// What a tween changes and how. Unset properties are left alone. With `delta`, the values are
// added to the start values instead of being end values.
struct TweenParams {
  std::optional<double> x, y, xScale, yScale, alpha, rotation;
  double time = 500;   // milliseconds; 0 applies the end values on the next frame
  double delay = 0;    // milliseconds before it starts
  bool delta = false;
  std::string transition = "linear";  // easing name, see easingByName
  Easing easing = nullptr;            // wins over `transition` when set
  std::function<void()> onStart;      // when the delay is over and start values are taken
  std::function<void()> onComplete;   // after the end values are applied
  Owner owner = nullptr;
};

namespace detail {
struct TweenRecord;
}

class TweenHandle {
 public:
  TweenHandle() = default;
  void cancel();  // stops where it is; onComplete is not called
  void pause();
  void resume();
  [[nodiscard]] bool active() const;
  explicit TweenHandle(std::shared_ptr<detail::TweenRecord> r) : rec_(std::move(r)) {}

 private:
  std::shared_ptr<detail::TweenRecord> rec_;
};

// Property tweens on the engine's clock. A tween holds its object weakly: once the object is
// gone the tween ends without calling anything. Start values are read when the delay is over.
class Tweens final {
 public:
  TweenHandle to(const DisplayPtr& object, TweenParams params);
  // Jumps to the given values now and tweens back to the current ones.
  TweenHandle from(const DisplayPtr& object, TweenParams params);
  // Every tween of this object.
  void cancel(const DisplayObject* object);
  void cancelAll(Owner owner);
  void clear();
  void update(double nowMs);
  [[nodiscard]] std::size_t size() const { return tweens_.size(); }
  [[nodiscard]] double now() const { return now_; }

 private:
  std::vector<std::shared_ptr<detail::TweenRecord>> tweens_;
  double now_ = 0;
};

}  // namespace qm
