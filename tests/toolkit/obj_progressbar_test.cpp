/*
 * Checks a progress bar that shows its value by scaling and moving a fill sprite and by filling in
 * a label. The fixture loads a layout whose background and fill are both 200 wide and centred on x
 * = 100, which puts their left edge at 0.
 */
#include "toolkit/obj_progressbar.h"

#include <gtest/gtest.h>

#include "support/tui_fixture.h"

using nlohmann::json;

namespace {

class ProgressBarTest : public qm::test::TuiFixture {
 protected:
  ProgressBarTest() {
    makeImage("bg.bmp", 200, 20);
    makeImage("fill.bmp", 200, 20);
    layouts["bar.tui"] = json::parse(R"({"type": "group", "id": "root", "contentsize": [300, 100, 0],
      "children": [
        {"type": "sprite", "id": "sprProgressBG", "image": "bg.bmp", "pos": [100, 50, 0], "anchor": [0.5, 0.5]},
        {"type": "sprite", "id": "sprProgressBar", "image": "fill.bmp", "pos": [100, 50, 0], "anchor": [0.5, 0.5]},
        {"type": "sprite", "id": "sprProgressFrame", "image": "bg.bmp", "pos": [100, 50, 0], "anchor": [0.5, 0.5]},
        {"type": "label", "id": "lblProgress", "text": "{1}/{2}"}]})");
    root = load("bar.tui");
  }
  TuiNodePtr root;
};

// x and scale are compared only when shown is true; the hidden cases leave them at 0.
struct BarCase {
  double value, max;
  bool shown;
  double x, scale;
  const char* text;
};

TEST_F(ProgressBarTest, FillKeepsItsLeftEdgeOnTheBackground) {
  ProgressBar bar(root, 7);
  // At 1/4 the fill is 50 wide, so its centre is 25 from the left edge; the constructor's 7 is
  // added there but not at 2/4 or above. Values are clamped to 0..max, in the label too: 9 of 4
  // reads "4/4".
  const BarCase cases[] = {{1, 4, true, 25 + 7, 0.25, "1/4"},  {3, 4, true, 75, 0.75, "3/4"},
                           {9, 4, true, 100, 1, "4/4"},        {0, 4, false, 0, 0, "0/4"},
                           {-2, 4, false, 0, 0, "0/4"},        {2, 4, true, 50, 0.5, "2/4"}};
  // One bar goes through all cases, so the last one also proves that a hidden fill is shown again.
  for (const auto& c : cases) {
    bar.setProgress(c.value, c.max);
    EXPECT_EQ(bar.bar->isVisible, c.shown) << c.value;
    if (c.shown) {
      EXPECT_DOUBLE_EQ(bar.bar->x, c.x) << c.value;
      EXPECT_DOUBLE_EQ(bar.bar->xScale, c.scale) << c.value;
    }
    EXPECT_EQ(bar.label->getText(), c.text) << c.value;
  }
}

TEST_F(ProgressBarTest, AMaximumOfZeroHidesTheFill) {
  ProgressBar bar(root);
  for (double max : {0.0, -3.0}) {
    bar.setProgress(5, max);
    EXPECT_FALSE(bar.bar->isVisible);
    // Dividing 5 by a maximum of 0 would give infinity, which must not reach the sprite's position
    // or scale.
    EXPECT_TRUE(std::isfinite(bar.bar->x));
    EXPECT_TRUE(std::isfinite(bar.bar->xScale));
  }
  EXPECT_EQ(bar.label->getText(), "0/-3");
  // A node without the pieces does nothing rather than crash.
  ProgressBar empty(tui.loadRecord({{"type", "group"}}, "x"));
  empty.setProgress(1, 2);
}

}  // namespace
