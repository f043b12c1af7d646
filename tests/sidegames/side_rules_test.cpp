// The side area's rules apart from the screens: the Hole's counters and chest placement, the
// chest dialog's order and bests.
#include <gtest/gtest.h>

#include "sidegames/chest_rules.h"
#include "sidegames/hole_rules.h"

namespace {

// The bands end at 100, 200 and 400, with the upper end included. Both sides of each edge are
// tried: 200 is still tier 2, 201 is tier 3.
TEST(HoleRules, ChestTierFollowsTheLevelBands) {
  struct Case {
    int level, tier;
  };
  for (const Case c : {Case{1, 1}, {100, 1}, {101, 2}, {150, 2}, {199, 2}, {200, 2}, {201, 3}, {250, 3},
                       {399, 3}, {400, 3}, {401, 4}, {5000, 4}})
    EXPECT_EQ(HoleRules::tierFor(c.level), c.tier) << "level " << c.level;
}

// A chest needs a roll above 950 and no chest standing. Its kind is 6 plus the tier of the current
// level: level 150 is tier 2 and gives 8, level 401 is tier 4 and gives 10.
TEST(HoleRules, OnlyOneChestStandsUntilOneIsClearedOrTheFireSpellIsCast) {
  HoleRules r;
  r.level = 150;
  EXPECT_EQ(r.onAppend(950), std::nullopt) << "950 is not above 950";
  EXPECT_EQ(r.onAppend(951), 8) << "chest_2 is kind 6 + 2";
  EXPECT_EQ(r.onAppend(1000), std::nullopt) << "a chest already stands";
  r.onClear("ti_pop_stone", 3);
  EXPECT_EQ(r.onAppend(1000), std::nullopt) << "clearing other tiles keeps the mark";
  r.onClear("chest_2", 1);
  r.level = 401;
  EXPECT_EQ(r.onAppend(999), 10);
  r.onFireSpell();
  EXPECT_EQ(r.onAppend(999), 10) << "the fire spell forgets the chest it may have bombed";
}

// Spell tiles name their spell, coin tiles pay their count, stone pays nothing and chests report
// their tier.
TEST(HoleRules, EveryReportRaisesTheLevelAndSaysWhatItPays) {
  HoleRules r;
  struct Case {
    const char* kind;
    int count;
    int tier;
    const char* spell;
    int coins;
  };
  const Case cases[] = {
      {"ti_pop_fire", 3, 0, "fire_s", 0},   {"ti_pop_water", 1, 0, "water_s", 0},
      {"ti_pop_air", 0, 0, "air_s", 0},     {"ti_pop_earth", 4, 0, "earth_s", 0},
      {"ti_pop_coin", 5, 0, "", 5},         {"ti_pop_stone", 0, 0, "", 0},
      {"chest_3", 0, 3, "", 0},             {"chest_1", 2, 1, "", 0},
  };
  // Kept in step with the rules' own counter: it rises by one per report, also for a count of 0,
  // so eight reports end at level 9.
  int level = 1;
  for (const Case& c : cases) {
    const HoleRules::Clear got = r.onClear(c.kind, c.count);
    EXPECT_EQ(got.chestTier, c.tier) << c.kind;
    EXPECT_EQ(got.spellKind, c.spell) << c.kind;
    EXPECT_EQ(got.coins, c.coins) << c.kind;
    EXPECT_EQ(r.level, ++level) << c.kind << ": a report of " << c.count << " still counts";
  }
  // Slot 0 belongs to tier 1. The chest_3 report with count 0 and the chest_1 report with count 2
  // each add one.
  EXPECT_EQ(r.chests, (std::array<int, 4>{1, 0, 1, 0})) << "a chest counts once whatever the count";
}

// The position in the array gives the tier and the value gives how many, so {2, 0, 1, 0} becomes
// 1, 1, 3. Null or an object in place of the array yields an empty list.
TEST(ChestRules, ChestsLineUpByTierAndBrokenCountsAreNone) {
  EXPECT_EQ(chest_rules::order({2, 0, 1, 0}), (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(chest_rules::order({0, 0, 0, 1}), (std::vector<int>{4}));
  EXPECT_TRUE(chest_rules::order(nullptr).empty());
  EXPECT_TRUE(chest_rules::order({{"a", 1}}).empty());
  // A negative count and a string are taken as none but keep their places, so the last entry is
  // still tier 3.
  EXPECT_EQ(chest_rules::order({-3, "x", 1}), (std::vector<int>{3}));
}

// Item d names no chest and is not in the tier 1 pool. A tier without items gives an empty pool.
TEST(ChestRules, PoolHoldsTheTiersItemsAndBestsOnlyRise) {
  std::map<std::string, ItemRecord> items;
  items["a"] = ItemRecord{.id = "a", .chest = 1};
  items["b"] = ItemRecord{.id = "b", .chest = 2};
  items["c"] = ItemRecord{.id = "c", .chest = 1};
  items["d"] = ItemRecord{.id = "d"};
  EXPECT_EQ(chest_rules::pool(items, 1), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(chest_rules::pool(items, 4).empty());
  // Level and chests are compared separately: 55 beats 40 and is taken, while 2 does not beat 3
  // and is dropped.
  auto b = chest_rules::raise({.level = 40, .chests = 3}, 55, 2);
  EXPECT_EQ(b.level, 55);
  EXPECT_EQ(b.chests, 3);
}

}  // namespace
