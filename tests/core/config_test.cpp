/*
 * Checks config::contentSizeFor, which turns a device's size in pixels into the size of the
 * content area, by a table of worked results and one case with fractional sides.
 */
#include "core/config.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
  double w, h;
  double contentW, contentH;
};

class ContentSizeTable : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ContentSizeTable, MatchesWorkedResult) {
  const auto& c = GetParam();
  const auto s = config::contentSizeFor(c.w, c.h);
  EXPECT_DOUBLE_EQ(s.width, c.contentW) << c.w << " x " << c.h;
  EXPECT_DOUBLE_EQ(s.height, c.contentH) << c.w << " x " << c.h;
}

// 800 x 1280 has ratio 1.6, so a height held at 1136 gives a width of 1136 / 1.6 = 710. 480 x 800
// is widened to 640, and 640 * 800 / 480 = 1066.67 becomes 1067.
INSTANTIATE_TEST_SUITE_P(
    Devices, ContentSizeTable,
    ::testing::Values(SizeCase{640, 960, 640, 960}, SizeCase{640, 1136, 640, 1136},
                      SizeCase{750, 1334, 640, 1136}, SizeCase{1080, 1920, 640, 1136},
                      SizeCase{720, 1280, 640, 1136}, SizeCase{1125, 2436, 640, 1280},
                      SizeCase{1080, 2160, 640, 1280}, SizeCase{768, 1024, 768, 1024},
                      SizeCase{1536, 2048, 768, 1024}, SizeCase{1200, 1500, 768, 1024},
                      SizeCase{480, 800, 640, 1067}, SizeCase{800, 1280, 710, 1136},
                      // A small old screen is scaled up; very tall screens all land on 2:1.
                      SizeCase{320, 480, 640, 960}, SizeCase{1440, 3200, 640, 1280}));

// A size already within its ranges comes back exactly, so no rounding may be applied to it.
TEST(ContentSize, UnclampedSidesKeepTheirFraction) {
  // Ratio 1.5 in the middle band, both sides inside their ranges.
  const auto s = config::contentSizeFor(700.5, 1050.75);
  EXPECT_DOUBLE_EQ(s.width, 700.5);
  EXPECT_DOUBLE_EQ(s.height, 1050.75);
}

}  // namespace
