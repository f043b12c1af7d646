#pragma once

#include <functional>
#include <memory>

#include "platform/anim/owner.h"
#include "platform/display/display_object.h"

namespace qm {

// The gravity-arc mover: carries an object from (x0, y0) to (x1, y1) in `ms` along a parabola
// whose apex lies `apex` units above the higher end (y down), without turning it. x moves
// evenly. Advanced by the engine's per-frame listeners; cancelled with its owner.
class ArcFlight final {
 public:
  // Position at progress t in [0, 1].
  [[nodiscard]] static std::pair<double, double> at(double x0, double y0, double x1, double y1, double apex, double t);

  struct Handle {
    std::uint64_t listener = 0;
    void cancel();
  };
  static Handle fly(const DisplayPtr& object, double x1, double y1, double apex, double ms,
                    std::function<void()> done = {}, Owner owner = nullptr);
};

}  // namespace qm
