/*
 * Moves a display object along a parabola, one step per frame. moveAlongArc puts the object at the
 * start and adds a frame listener that takes each position from arcPoint by the engine's clock.
 * Listener and handle share one State, so cancel() does nothing after the move has ended.
 */
#include "platform/anim/arc_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace qm {

Point arcPoint(Point begin, Point end, double height, double t) {
  t = std::clamp(t, 0.0, 1.0);
  double top = std::min(begin.y, end.y) - std::max(0.0, height);
  // y(t) = begin.y + b t + a t²; with p and q the drops from the apex to each end, the apex of
  // y lies at t = √p / (√p + √q) and reaches exactly `top`.
  double sp = std::sqrt(begin.y - top);
  double sq = std::sqrt(end.y - top);
  // With both ends at y = 100 and height 50, a is 200 and b is -200, so t = 0.5 gives 100 - 100 +
  // 50 = 50, the apex.
  double a = (sp + sq) * (sp + sq);
  double b = -2 * sp * (sp + sq);
  return {begin.x + (end.x - begin.x) * t, begin.y + b * t + a * t * t};
}

struct ArcHandle::State {
  FrameListeners::Id listener = 0;
  bool done = false;
};

void ArcHandle::cancel() {
  if (!state_ || state_->done) return;
  state_->done = true;
  if (Engine::exists()) Engine::current().frameListeners().remove(state_->listener);
}

bool ArcHandle::active() const { return state_ && !state_->done; }

ArcHandle moveAlongArc(const DisplayPtr& object, ArcParams params) {
  auto state = std::make_shared<ArcHandle::State>();
  if (!object || !Engine::exists()) {
    state->done = true;
    return ArcHandle(state);
  }
  Engine& engine = Engine::current();
  object->x = params.begin.x;
  object->y = params.begin.y;
  double start = engine.timeMs();
  std::weak_ptr<DisplayObject> weak = object;
  Owner owner = params.owner;
  state->listener = engine.frameListeners().add(
      [state, weak, start, p = std::move(params)](const FrameEvent& e) {
        if (state->done) return;
        auto target = weak.lock();
        // A time of 0 or less ends the move on its first frame and avoids dividing by zero.
        double t = p.time <= 0 ? 1.0 : (e.time - start) / p.time;
        if (target) {
          Point at = t >= 1 ? p.end : arcPoint(p.begin, p.end, p.height, t);
          target->x = at.x;
          target->y = at.y;
        }
        if (!target || t >= 1) {
          state->done = true;
          Engine::current().frameListeners().remove(state->listener);
          // Called last, so a callback that starts another move finds this one ended.
          if (target && p.onComplete) p.onComplete();
        }
      },
      owner);
  return ArcHandle(state);
}

}  // namespace qm
