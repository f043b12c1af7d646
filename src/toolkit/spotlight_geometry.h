#pragma once

#include <array>
#include <vector>

// Shapes of the spotlight frame: the four bands around the hole and the strips that round
// the hole's corners. Rectangles are given by their top-left corner, y down.
namespace tui {

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box&) const = default;
};

// top, left, right, bottom bands of the area `area` around the hole `hole` (the hole's corner
// counted from the area's top-left corner).
[[nodiscard]] std::array<Box, 4> spotlightBands(Box area, Box hole);

// The strips of one corner piece of radius r, in the piece's own coordinates: strip k (1..r)
// starts k - r - 1 units below the origin and is r - sqrt(r^2 - k^2) wide.
[[nodiscard]] std::vector<Box> cornerStrips(int r);

}  // namespace tui
