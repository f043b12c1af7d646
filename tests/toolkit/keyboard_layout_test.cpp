#include "toolkit/keyboard_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyboardLayout, PadsHaveTheirKeysAndEdgeFlags) {
  const auto alpha = tui::alphaPad();
  ASSERT_EQ(alpha.size(), 4u);
  EXPECT_EQ(alpha[0].size(), 10u);
  EXPECT_EQ(alpha[1].size(), 9u);
  ASSERT_EQ(alpha[2].size(), 9u);
  EXPECT_EQ(alpha[2].front().action, tui::KeyAction::Shift);
  EXPECT_EQ(alpha[2].back().action, tui::KeyAction::Backspace);
  EXPECT_EQ(alpha[3][1].input, " ");
  EXPECT_EQ(alpha[3][2].action, tui::KeyAction::Enter);
  EXPECT_TRUE(alpha[0][3].top);
  EXPECT_TRUE(alpha[1].front().left);
  EXPECT_TRUE(alpha[1].back().right);
  EXPECT_FALSE(alpha[1][4].left || alpha[1][4].right || alpha[1][4].top || alpha[1][4].bottom);
  EXPECT_TRUE(alpha[3][1].bottom);

  const auto sym = tui::symbolPad();
  EXPECT_EQ(sym[1].back().label, "\"");
  EXPECT_EQ(sym[2].size(), 7u);
  EXPECT_EQ(sym[3][0].action, tui::KeyAction::Alphas);
  EXPECT_FALSE(sym[3][0].drawLowerCase);
  // Every row of each pad spans the full inner width.
  for (const auto* pad : {&alpha, &sym}) {
    for (const auto& row : {(*pad)[0], (*pad)[2], (*pad)[3]}) {
      double total = 0;
      for (const auto& k : row) total += k.wp;
      EXPECT_DOUBLE_EQ(total, 100);
    }
  }
}

TEST(KeyboardLayout, KeysAreSpacedAndRowsCentred) {
  // 640 x 1000: top 590, inner area 630 x 400 from (5, 595); keys 90 high.
  const auto rects = tui::layoutPad(tui::alphaPad(), 640, 1000);
  EXPECT_DOUBLE_EQ(tui::keyboardTop(1000), 590);
  const auto& q = rects[0][0];
  EXPECT_DOUBLE_EQ(q.width, 53);
  EXPECT_DOUBLE_EQ(q.height, 90);
  EXPECT_DOUBLE_EQ(q.left, 10);
  EXPECT_DOUBLE_EQ(q.top, 600);
  EXPECT_DOUBLE_EQ(rects[0][1].left, 73);
  // A full row ends one padding short of the inner area's right edge.
  EXPECT_DOUBLE_EQ(rects[0][9].left + rects[0][9].width, 630);
  // The nine-key row is centred: half a key's slot in from each side.
  EXPECT_DOUBLE_EQ(rects[1][0].left, 10 + 63.0 / 2);
  // Rows step by key height plus padding.
  EXPECT_DOUBLE_EQ(rects[1][0].top, 695);
  EXPECT_DOUBLE_EQ(rects[3][0].top, 885);
}

}  // namespace
