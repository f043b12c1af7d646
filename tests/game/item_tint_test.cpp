/*
 * Checks that qualities 1 to 5 each pick their own frame tint, that a lock overrides any of them,
 * even an unknown quality such as 9, and that other unlocked qualities give no tint.
 */
#include "game/item_tint.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemTint, ByQualityAndLock) {
  const double a = 180 / 255.0;
  struct Case {
    int quality;
    bool locked;
    std::optional<Tint> tint;
  } cases[] = {
      {1, false, Tint{255, 255, 255, 0.3}}, {2, false, Tint{107, 203, 85, a}},
      {3, false, Tint{100, 144, 199, a}},   {4, false, Tint{192, 23, 203, a}},
      {5, false, Tint{245, 111, 20, a}},    {5, true, Tint{245, 86, 28, a}},
      {1, true, Tint{245, 86, 28, a}},      {0, false, std::nullopt},
      {6, false, std::nullopt},             {9, true, Tint{245, 86, 28, a}},
  };
  for (const auto& c : cases) EXPECT_EQ(itemFrameTint(c.quality, c.locked), c.tint) << c.quality;
}

}  // namespace
