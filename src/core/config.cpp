#include "core/config.h"

#include <cmath>

namespace config {

ContentSize contentSizeFor(double w, double h) {
  double r = h / w;
  if (r < 1.3333) {
    r = 1.3333;
    w = h / 1.3333;
  } else if (r <= 1.775) {
    // kept
  } else if (r < 2) {
    r = 1.775;
    h = w * 1.775;
  } else {
    r = 2;
    h = w * 2;
  }
  if (h > 1136) {
    h = 1136;
    w = std::floor(0.5 + 1136 / r);
  } else if (h < 960) {
    h = 960;
    w = std::floor(0.5 + 960 / r);
  }
  // The width clamp comes last and wins, which is why every ratio of 2 or more is 640 x 1280.
  if (w > 768) {
    w = 768;
    h = std::floor(0.5 + 768 * r);
  } else if (w < 640) {
    w = 640;
    h = std::floor(0.5 + 640 * r);
  }
  return {w, h, r};
}

}  // namespace config
