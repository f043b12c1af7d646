/*
 * Checks the table of named popup effects, which gives the values a popup starts from when shown
 * and ends at when hidden. Fields an effect does not set stay empty.
 */
#include "toolkit/popup_effects.h"

#include <gtest/gtest.h>

namespace {

TEST(PopupEffects, PositionsScaleWithTheContentSize) {
  const auto zoom = tui::effectShowFrom("zoomInOut", 640, 960);
  ASSERT_TRUE(zoom);
  // Offsets are multiples of the content size: -2 x 640 and -2 x 960 here, -4 x 960 for fromTop
  // below. Scales are taken as they are.
  EXPECT_EQ(*zoom->x, -1280);
  EXPECT_EQ(*zoom->y, -1920);
  EXPECT_EQ(*zoom->xScale, 2);
  EXPECT_FALSE(zoom->alpha);
  const auto top = tui::effectHideTo("fromTop", 640, 960);
  ASSERT_TRUE(top);
  EXPECT_EQ(*top->y, -3840);
  EXPECT_FALSE(top->x);
}

TEST(PopupEffects, SlidesLeaveOnTheOtherSide) {
  EXPECT_EQ(*tui::effectShowFrom("slideLeft", 100, 100)->x, 400);
  EXPECT_EQ(*tui::effectHideTo("slideLeft", 100, 100)->x, -400);
  EXPECT_EQ(*tui::effectShowFrom("slideUp", 100, 100)->y, 400);
  EXPECT_EQ(*tui::effectHideTo("slideUp", 100, 100)->y, -400);
}

TEST(PopupEffects, AsymmetricRowsKeepTheirOwnValues) {
  const auto in = tui::effectShowFrom("zoomOutInFadeRotate", 1, 1);
  const auto out = tui::effectHideTo("zoomOutInFadeRotate", 1, 1);
  EXPECT_FALSE(in->yScale);
  EXPECT_EQ(*out->yScale, 0.001);
  EXPECT_EQ(*tui::effectShowFrom("zoomInOutRotate", 1, 1)->xScale, 4);
  EXPECT_EQ(*tui::effectHideTo("zoomInOutRotate", 1, 1)->xScale, 2);
}

TEST(PopupEffects, UnknownNamesAreNoEffect) {
  // Names must match exactly, including case: "fromtop" is not "fromTop".
  for (const char* name : {"", "Fade", "FADE", "fromtop", "none"}) {
    EXPECT_FALSE(tui::effectShowFrom(name, 1, 1)) << name;
    EXPECT_FALSE(tui::effectHideTo(name, 1, 1)) << name;
  }
}

}  // namespace
