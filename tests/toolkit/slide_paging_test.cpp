/*
 * Checks the paging arithmetic: content moves to negative positions, and pages count from 1.
 */
#include "toolkit/slide_paging.h"

#include <gtest/gtest.h>

namespace {

TEST(SlidePaging, SnapsToTheNearestPage) {
  // 700 / 640 is about 1.09 and rounds to one page; 300 / 640 is about 0.47 and rounds to none.
  EXPECT_EQ(tui::snapToPage(-700, 640), -640);
  EXPECT_EQ(tui::snapToPage(-300, 640), 0);
  EXPECT_EQ(tui::snapToPage(-1280, 640), -1280);
  EXPECT_EQ(tui::pageAt(-640, 640), 2);
  EXPECT_EQ(tui::pageAt(0, 640), 1);
}

TEST(SlidePaging, CountsAndClampsPages) {
  EXPECT_EQ(tui::pageCount(1920, 640), 3);
  // Page 5 of 3 is clamped to 3, giving -(3 - 1) x 640.
  EXPECT_EQ(tui::pagePosition(5, 3, 640), -1280);
  EXPECT_EQ(tui::pagePosition(0, 3, 640), 0);
  EXPECT_EQ(tui::pagePosition(2, 0, 640), 0);
}

}  // namespace
