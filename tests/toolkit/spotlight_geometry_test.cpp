/*
 * Checks the rectangles that cover an area around a hole, and the strips that round off a corner.
 */
#include "toolkit/spotlight_geometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using tui::Box;

TEST(SpotlightGeometry, BandsSurroundTheHole) {
  // The hole is given relative to the area, so it starts at (10 + 50, 20 + 40) = (60, 60). The
  // bands come in the order top, left, right, bottom.
  const auto b = tui::spotlightBands({10, 20, 300, 200}, {50, 40, 100, 60});
  EXPECT_EQ(b[0], (Box{10, 20, 300, 40}));
  EXPECT_EQ(b[1], (Box{10, 60, 50, 60}));
  EXPECT_EQ(b[2], (Box{160, 60, 150, 60}));
  EXPECT_EQ(b[3], (Box{10, 120, 300, 100}));
}

TEST(SpotlightGeometry, HoleOnAnEdgeGivesAnEmptyBand) {
  const auto left = tui::spotlightBands({0, 0, 300, 200}, {0, 40, 100, 60});
  // The empty band stays in the result, so the other indices keep their meaning.
  EXPECT_EQ(left[1].w, 0);
  const auto right = tui::spotlightBands({0, 0, 300, 200}, {200, 40, 100, 60});
  EXPECT_EQ(right[2].w, 0);
}

TEST(SpotlightGeometry, CornerStripsFollowTheQuarterCircle) {
  const auto s = tui::cornerStrips(10);
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[0].y, -10);
  // Strip i is 10 - sqrt(100 - (i + 1)^2) wide: about 0.05 at first, the full 10 at the last.
  EXPECT_NEAR(s[0].w, 10 - std::sqrt(99.0), 1e-12);
  EXPECT_EQ(s[9].y, -1);
  EXPECT_EQ(s[9].w, 10);
  EXPECT_TRUE(tui::cornerStrips(0).empty());
}

}  // namespace
