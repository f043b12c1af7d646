/*
 * Checks the rules behind the dungeon hub without any screen: when a dungeon looks locked or
 * refuses a tap, its percentage, the state of its floors, the dungeon to pop open and the
 * achievements due at a level. What has been cleared reaches the rules as a predicate, built here
 * from a plain set of dungeon and floor pairs.
 */
#include <gtest/gtest.h>

#include <set>

#include "screens/hub_rules.h"

namespace {

using json = nlohmann::json;

// The set is moved into the returned function, which stays valid after the argument is gone.
hub::Cleared clearedOf(std::set<std::pair<int, int>> floors) {
  return [floors = std::move(floors)](int d, int f) { return floors.count({d, f}) > 0; };
}

// One row of the lock table: unlock is the level the dungeon asks for, level the one reached.
struct LockCase {
  const char* what;
  int dungeon, unlock, level;
  std::set<std::pair<int, int>> cleared;
  bool looksLocked, tapRefused;
};

class DungeonLock : public ::testing::TestWithParam<LockCase> {};

// Reaching the level opens both. Below it, the look needs floor 9 of the dungeon before and the
// tap needs floor 3, so the two can disagree either way.
TEST_P(DungeonLock, LookAndTapFollowTheirOwnFloor) {
  const auto& c = GetParam();
  const auto cleared = clearedOf(c.cleared);
  EXPECT_EQ(hub::looksLocked(c.dungeon, c.unlock, c.level, cleared), c.looksLocked) << c.what;
  EXPECT_EQ(hub::tapRefused(c.dungeon, c.unlock, c.level, cleared), c.tapRefused) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DungeonLock,
    ::testing::Values(
        LockCase{"level reached", 2, 5, 5, {}, false, false},
        LockCase{"below the level, nothing cleared", 2, 5, 4, {}, true, true},
        LockCase{"previous floor 3 opens the tap, not the look", 2, 5, 1, {{1, 3}}, true, false},
        LockCase{"previous floor 9 opens both", 2, 5, 1, {{1, 3}, {1, 9}}, false, false},
        LockCase{"floor 9 alone opens the look but not the tap", 3, 9, 1, {{2, 9}}, false, true},
        LockCase{"another dungeon's floors do not count", 3, 9, 1, {{1, 3}, {1, 9}}, true, true},
        LockCase{"dungeon 1 counts its own floors", 1, 3, 1, {{1, 3}}, true, false}));

TEST(HubRules, PercentIsWholeNinthsRoundedDown) {
  EXPECT_EQ(hub::percent(4, clearedOf({})), 0);
  EXPECT_EQ(hub::percent(4, clearedOf({{4, 1}})), 11);
  // Three floors of dungeon 4 give 300 / 9, cut to 33; the floor of dungeon 3 is not counted.
  EXPECT_EQ(hub::percent(4, clearedOf({{4, 1}, {4, 2}, {4, 9}, {3, 4}})), 33);
  std::set<std::pair<int, int>> all;
  for (int f = 1; f <= 9; ++f) all.insert({10, f});
  EXPECT_EQ(hub::percent(10, clearedOf(all)), 100);
}

// Floor 7 is cleared but not open, since 6 is not cleared; focus goes to floors that are open and
// not yet cleared, here 5 and 8.
TEST(HubRules, FloorsOpenOneAfterAnother) {
  const auto cleared = clearedOf({{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 7}});
  for (int f = 1; f <= 9; ++f) {
    const auto s = hub::floorState(5, f, cleared);
    EXPECT_EQ(s.cleared, f <= 4 || f == 7) << f;
    EXPECT_EQ(s.open, f <= 5 || f == 8) << f << ": open once the floor before is cleared";
    EXPECT_EQ(s.focused, f == 5 || f == 8) << f;
  }
  // Floor 1 has no floor before it and is open from the start.
  const auto fresh = hub::floorState(5, 1, clearedOf({}));
  EXPECT_TRUE(fresh.open && fresh.focused && !fresh.cleared);
}

// Missing, zero, negative, non-numeric and too large values all give -1; 2.0 is accepted as 2.
TEST(HubRules, PopIdxOpensOnlyAPositiveDungeon) {
  const std::pair<json, int> cases[] = {
      {json::object(), -1},         {json(nullptr), -1},          {{{"popIdx", 4}}, 4},
      {{{"popIdx", 0}}, -1},        {{{"popIdx", -3}}, -1},       {{{"popIdx", "4"}}, -1},
      {{{"popIdx", 1e300}}, -1},    {{{"popIdx", 2.0}}, 2}};
  for (const auto& [params, want] : cases) EXPECT_EQ(hub::popIdxOf(params), want) << params.dump();
}

// The list is cumulative: a higher level keeps the earlier entries, and level 1 earns none.
TEST(HubRules, LevelAchievementsByThreshold) {
  EXPECT_EQ(hub::levelAchievements(1), std::vector<int>{});
  EXPECT_EQ(hub::levelAchievements(2), std::vector<int>{12});
  EXPECT_EQ(hub::levelAchievements(25), (std::vector<int>{12, 13, 14}));
  EXPECT_EQ(hub::levelAchievements(60), (std::vector<int>{12, 13, 14, 15, 16}));
}

}  // namespace
