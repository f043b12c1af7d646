/*
 * Checks the player's progress as the game model keeps it in the settings: coins, achievements,
 * cleared dungeon floors, tours and unlocked monsters. The tests write raw values under the
 * settings keys or call the model, then read back the keys, the recorded tips and the save
 * counter. The fixture gives each test a new model.
 */
#include <gtest/gtest.h>

#include "game/cst.h"
#include "game_fixture.h"

namespace {

using nlohmann::json;

using Progress = GameTest;

TEST_F(Progress, Coins_ReadAsWholeNumberNeverBelow0) {
  struct Case {
    json stored;
    // Numeric text is read as its number and a fraction is cut off, so 12.9 gives 12. Other text
    // and null count as 0.
    long long coins;
  } cases[] = {{-5, 0}, {1234, 1234}, {"77", 77}, {12.9, 12}, {"rich", 0}, {json(), 0}};
  for (const auto& c : cases) {
    settings.set(cst::KEY_COINS, c.stored);
    EXPECT_EQ(game.getCoins(), c.coins) << c.stored.dump();
  }
}

TEST_F(Progress, Achievement_TipOnceThenFrozen) {
  // Achievement 19 counts to 3.
  game.addAchi(19, 1);
  // 1 + 1 = 2 is still below 3, so no tip is due yet.
  game.addAchi(19, 1);
  EXPECT_TRUE(tips.empty());
  // 2 + 5 = 7 passes the goal of 3. The full sum is stored, not cut back to 3.
  game.addAchi(19, 5);
  EXPECT_EQ(tips, (std::vector<std::string>{"tip.finish_achi " + game.lang("achi.19.name")}));
  EXPECT_EQ(settings.getInt("achi.19"), 7);
  game.addAchi(19, 1);
  game.setAchi(19, 0);
  EXPECT_EQ(settings.getInt("achi.19"), 7) << "a complete achievement never changes";
  EXPECT_EQ(tips.size(), 1u);
  EXPECT_EQ(game.getAchi(19)->current, 7);
}

// Set stores the given count instead of adding it: 2 then 3 leaves 3, not 5. That completes the
// achievement, so the later 4 is ignored.
TEST_F(Progress, Achievement_SetGrowsToCount) {
  game.setAchi(27, 2);
  EXPECT_TRUE(tips.empty());
  game.setAchi(27, 3);
  game.setAchi(27, 4);
  EXPECT_EQ(tips.size(), 1u);
  EXPECT_EQ(settings.getInt("achi.27"), 3);
}

TEST_F(Progress, Achievement_UnknownIdIsIgnored) {
  EXPECT_FALSE(game.getAchi(999).has_value());
  game.addAchi(999, 1);
  game.setAchi(999, 1);
  // An ignored id must not leave a key behind in the settings either.
  EXPECT_TRUE(settings.get("achi.999").is_null());
  EXPECT_TRUE(tips.empty());
}

TEST_F(Progress, DungeonPercent_SetsItsAchievement) {
  struct Case {
    std::vector<int> cleared;
    // Percent of nine floors, rounded down: 8 of 9 is 88.9 and gives 88.
    int percent;
  } cases[] = {{{}, 0}, {{1}, 11}, {{1, 2, 3}, 33}, {{1, 2, 3, 4, 5, 6, 7, 8}, 88},
               {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 100}};
  for (const auto& c : cases) {
    // The cases share one store, so the floors of the previous case are cleared first.
    for (int f = 1; f <= 9; ++f) settings.set("dungeon.1." + std::to_string(f), json());
    for (int f : c.cleared) settings.set("dungeon.1." + std::to_string(f), true);
    EXPECT_EQ(game.getDungeonPercent(1), c.percent);
    // The achievement holds the number of cleared floors, not the percentage: three floors store
    // 3.
    EXPECT_EQ(settings.getInt("achi.50"), static_cast<double>(c.cleared.size()));
  }
  EXPECT_EQ(tips.size(), 1u) << "the dungeon's achievement completes at nine floors";
  for (int f = 1; f <= 9; ++f) settings.set("dungeon.1." + std::to_string(f), json());
  // A complete achievement ignores setAchi, so it is reopened by writing its key directly.
  settings.set("achi.50", 0);
  settings.set("dungeon.1.1", true);
  (void)game.getDungeonPercent(1);
  // Taken after a first call that already stored the new count of 1, so the second call has
  // nothing to change.
  double before = saves();
  (void)game.getDungeonPercent(1);
  EXPECT_EQ(saves(), before) << "unchanged progress is not written again";
  EXPECT_EQ(game.getDungeonPercent(42), 0);
}

TEST_F(Progress, TourAndMonsterFlags) {
  EXPECT_FALSE(game.getTour(3));
  game.finishTour(3);
  EXPECT_TRUE(game.getTour(3));
  EXPECT_TRUE(settings.getBool("tour.3"));
  settings.set("monster.4", true);
  EXPECT_TRUE(game.getMonsterUnlocked(4));
  EXPECT_FALSE(game.getMonsterUnlocked(5));
}

}  // namespace
