#pragma once

#include <functional>
#include <memory>

#include "platform/anim/owner.h"
#include "platform/core/geometry.h"
#include "platform/display/display_object.h"

namespace qm {

struct ArcParams {
  Point begin;                       // in the object's parent units
  Point end;
  double height = 0;                 // apex this far above the higher end (content units, >= 0)
  double time = 500;                 // milliseconds
  std::function<void()> onComplete;  // after the object stands at `end`
  Owner owner = nullptr;             // Engine::cancelAll(owner) stops it
};

// The point at progress t (0..1) of the parabola from `begin` to `end` whose highest point lies
// `height` above the higher of the two ends (y down): x moves evenly, y follows the curve.
[[nodiscard]] Point arcPoint(Point begin, Point end, double height, double t);

// A running arc move. Copyable; an empty handle does nothing.
class ArcHandle {
 public:
  ArcHandle() = default;
  // Stops where it is; onComplete is not called.
  void cancel();
  [[nodiscard]] bool active() const;

  struct State;
  explicit ArcHandle(std::shared_ptr<State> s) : state_(std::move(s)) {}

 private:
  std::shared_ptr<State> state_;
};

// Moves `object` along the arc on the engine's clock, one step per frame (flying tiles, coins,
// floating numbers). The object is held weakly: if it goes, the move ends without a call.
ArcHandle moveAlongArc(const DisplayPtr& object, ArcParams params);

}  // namespace qm
