/*
 * Moves a display object along a parabola from a per-frame listener. The start position is read
 * once when the flight begins; each frame then adds its time to the elapsed total and places the
 * object by progress. The flight's state is shared with the listener, which removes itself on
 * arrival or when the object is gone.
 */
#include "battle/arc_flight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace qm {

std::pair<double, double> ArcFlight::at(double x0, double y0, double x1, double y1, double apex, double t) {
  // The clamp makes a last frame that overshoots land exactly on the end point.
  t = std::clamp(t, 0.0, 1.0);
  const double top = std::min(y0, y1) - std::max(0.0, apex);
  // y(t) = y0 + b t + a t^2 with its vertex at `top`.
  const double r0 = std::sqrt(y0 - top), r1 = std::sqrt(y1 - top);
  // Since a + b = r1^2 - r0^2 = y1 - y0, t = 1 gives y1. With y0 = y1 = 100 and apex 25, top is
  // 75, both roots are 5, a = 100 and b = -100, so t = 0.5 gives 75.
  const double a = (r0 + r1) * (r0 + r1);
  const double b = -2 * r0 * (r0 + r1);
  return {x0 + (x1 - x0) * t, y0 + b * t + a * t * t};
}

// Zeroing the id makes a second cancel harmless; done is not run.
void ArcFlight::Handle::cancel() {
  if (listener && Engine::exists()) Engine::current().frameListeners().remove(listener);
  listener = 0;
}

ArcFlight::Handle ArcFlight::fly(const DisplayPtr& object, double x1, double y1, double apex, double ms,
                                 std::function<void()> done, Owner owner) {
  Handle h;
  if (!object || !Engine::exists()) return h;
  struct Run {
    std::weak_ptr<DisplayObject> obj;
    double x0, y0, x1, y1, apex, ms, elapsed = 0;
    std::function<void()> done;
    std::uint64_t id = 0;
    bool over = false;
  };
  // The object is held weakly so a flight does not keep it alive, and ms is at least 1 because it
  // is a divisor.
  auto run = std::make_shared<Run>(Run{object, object->x, object->y, x1, y1, apex, std::max(1.0, ms)});
  run->done = std::move(done);
  auto& listeners = Engine::current().frameListeners();
  run->id = listeners.add(
      [run](const FrameEvent& e) {
        if (run->over) return;
        auto obj = run->obj.lock();
        if (!obj) {
          run->over = true;
          Engine::current().frameListeners().remove(run->id);
          return;
        }
        run->elapsed += e.deltaMs;
        auto [x, y] = at(run->x0, run->y0, run->x1, run->y1, run->apex, run->elapsed / run->ms);
        obj->x = x;
        obj->y = y;
        if (run->elapsed + 1e-6 >= run->ms) {
          run->over = true;
          Engine::current().frameListeners().remove(run->id);
          // The callback runs last, after the listener is removed, so it may start a new flight.
          auto fn = std::move(run->done);
          if (fn) fn();
        }
      },
      owner);
  h.listener = run->id;
  return h;
}

}  // namespace qm
