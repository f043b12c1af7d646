/*
 * Computes the rectangles that frame a hole and round its corners.
 */
#include "toolkit/spotlight_geometry.h"

#include <cmath>

namespace tui {

std::array<Box, 4> spotlightBands(Box a, Box f) {
  return {Box{a.x, a.y, a.w, f.y},
          Box{a.x, a.y + f.y, f.x, f.h},
          Box{a.x + f.x + f.w, a.y + f.y, a.w - (f.x + f.w), f.h},
          Box{a.x, a.y + f.y + f.h, a.w, a.h - (f.y + f.h)}};
}

std::vector<Box> cornerStrips(int r) {
  std::vector<Box> strips;
  for (int k = 1; k <= r; ++k) {
    // Circle equation: for r = 5, strip 3 is 5 - sqrt(25 - 9) = 1 wide and strip 5 is the full 5.
    const double w = r - std::sqrt(static_cast<double>(r) * r - static_cast<double>(k) * k);
    strips.push_back({0, static_cast<double>(k - r - 1), w, 1});
  }
  return strips;
}

}  // namespace tui
