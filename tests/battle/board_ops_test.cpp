/*
 * Checks the operations of the board core that can be called directly: clearing by kind, changing
 * and sealing tiles, bombs, replacing the icon lists, the getters, and the swap input as a
 * configuration choice. The tests lay out a small grid, call an operation and compare the grid,
 * the state and the recorded events and reports. Effects that take time are stepped frame by
 * frame, at 60 frames a second. Grids are written top row first, while cells count from (1, 1) at
 * the bottom left.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/board_core.h"
#include "battle/board_fixture.h"

namespace qm {
namespace {

using test::BoardFixture;
using S = BoardCore;

struct ClearByTypeCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores, as GoogleTest demands.
  const char* what;
  std::string name;
  // An upper bound, not a demand: asking for 5 where 2 exist removes 2. Without a value there is
  // no limit.
  std::optional<int> n;
  int expectRemoved;
};

class BoardClearByType : public ::testing::TestWithParam<ClearByTypeCase> {};

// Kinds: a b c sword; two sword cubes on the board.
TEST_P(BoardClearByType, RemovesReportsAfterwardsAndRegroups) {
  const ClearByTypeCase& c = GetParam();
  BoardFixture f(BoardConfig::battle(), {"a", "b", "c", "sword"});
  // The digits follow the icon list, so the bottom row reads a b sword a, with c and then sword
  // above column 1. That is six cubes with two swords and one b; a request for three b therefore
  // removes one.
  f.layout({"", "", "", "", "4", "3", "1241"});
  const int before = f.board->getCubesCount();
  EXPECT_EQ(f.board->clearByType(c.name, c.n), c.expectRemoved);
  // One report comes even when nothing was removed, as with the absent kind and the comma list,
  // and the state goes to FALLING then too.
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].name, c.name);
  EXPECT_EQ(f.reports[0].count, c.expectRemoved);
  EXPECT_EQ(f.reports[0].byType, std::optional<bool>(true));
  EXPECT_EQ(f.reports[0].cubesDuring, before - c.expectRemoved) << "reported after the removal";
  EXPECT_EQ(f.board->getCubesCount(), before - c.expectRemoved);
  EXPECT_EQ(f.board->state(), S::STATE_FALLING);
}

INSTANTIATE_TEST_SUITE_P(Board, BoardClearByType,
                         ::testing::Values(ClearByTypeCase{"more_asked_than_there", "sword", 5, 2},
                                           ClearByTypeCase{"no_count_takes_all", "sword", std::nullopt, 2},
                                           ClearByTypeCase{"count_limits", "sword", 1, 1},
                                           ClearByTypeCase{"none_on_board", "b", 3, 1},
                                           ClearByTypeCase{"absent_kind", "zzz", 4, 0},
                                           // A list of names finds cells but removes none: the report says so.
                                           ClearByTypeCase{"comma_list_removes_nothing", "a,sword", std::nullopt, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(BoardOps, ChangeUnsealsAndWobblesAndTellsWhetherItActed) {
  // Extra icons are numbered after the normal ones: a b c take 1 to 3, so skull is 4.
  BoardFixture f(BoardConfig::battle(), {"a", "b", "c"}, {"skull"});
  f.layout({"", "", "", "", "", "", "12"});
  f.board->sealAt(1, 1);
  // Kept as a value, so that it still names the first cube once the cell holds another.
  const auto old = f.board->getCubeByPos(1, 1);
  EXPECT_TRUE(f.board->change(1, 1, "skull"));
  const auto now = f.board->getCubeByPos(1, 1);
  ASSERT_TRUE(now);
  EXPECT_NE(now, old);
  EXPECT_FALSE(now->isSeal);
  EXPECT_EQ(now->iconName, "skull");
  EXPECT_EQ(now->cubeIdx, 4);
  EXPECT_FALSE(now->needMove);
  ASSERT_EQ(f.events.shakes.size(), 1u);
  EXPECT_EQ(f.events.shakes[0].low, 1.2);
  EXPECT_EQ(f.events.shakes[0].high, 1.5);
  // A change is a replacement: the old cube leaves and a new one takes the cell, instead of the
  // old one being altered.
  ASSERT_EQ(f.events.left.size(), 1u);
  EXPECT_EQ(f.events.left[0].second, CubeExit::Vanish);
  EXPECT_EQ(f.events.soundCount("change"), 1);

  EXPECT_FALSE(f.board->change(1, 1, "nope"));
  EXPECT_FALSE(f.board->change(3, 1, "a")) << "empty cell";
  EXPECT_FALSE(f.board->change(0, 9, "a")) << "outside";
  // The refused calls left both cubes and the state as they were.
  EXPECT_EQ(f.board->getCubesCount(), 2);
  EXPECT_EQ(f.board->state(), S::STATE_NORMAL);
}

TEST(BoardOps, GetCubesByTypeListsRepeatedNamesTwiceAndHalfWithoutNames) {
  BoardFixture f;
  f.layout({"1212121", "2121212", "1212121", "2121212", "1212121", "2121212", "1212121"});
  // A checkerboard of 49 cells: four rows with four 1s and three rows with three make 25, and the
  // 2s fill the other 24.
  EXPECT_EQ(f.board->getCubesByType("a").size(), 25u);
  auto twice = f.board->getCubesByType("a,a");
  // The results for the names are joined without dropping duplicates: 25 + 25 = 50 here and 25 +
  // 24 = 49 below.
  EXPECT_EQ(twice.size(), 50u);
  auto mixed = f.board->getCubesByType("a,b");
  EXPECT_EQ(mixed.size(), 49u);
  EXPECT_TRUE(f.board->getCubesByType("").empty());
  // No value differs from an empty string, which matches nothing: it gives around half of the 49
  // cells, so the bounds are wide.
  const auto half = f.board->getCubesByType(std::nullopt).size();
  EXPECT_GT(half, 10u);
  EXPECT_LT(half, 40u);
  // Shuffled: the scan order is not kept (the seed makes this stable).
  auto cells = f.board->getCubesByType("a");
  // Compares by column, then by row, the order of an unshuffled scan.
  EXPECT_FALSE(std::is_sorted(cells.begin(), cells.end(), [](CellPos l, CellPos r) {
    return l.x < r.x || (l.x == r.x && l.y < r.y);
  }));
}

TEST(BoardOps, BombWithBlastRemovesThreeRowsWhenTheFirstExplosionEnds) {
  BoardFixture f;
  f.layout({"3456345", "4563456", "5634563", "6345634", "3456345", "4563456", "3456345"});
  EXPECT_TRUE(f.board->bomb());
  EXPECT_EQ(f.board->state(), S::STATE_BOMBING);
  EXPECT_FALSE(f.board->bomb()) << "only from STATE_NORMAL";
  ASSERT_EQ(f.events.explosions.size(), 1u);
  // Up is negative, and -135 is -1.5 x 90, the middle of the three bottom rows that will go.
  EXPECT_EQ(f.events.explosions[0], std::make_pair(0.0, -135.0));
  // One frame short of the removal, all 49 cubes still stand.
  for (int i = 0; i < 35; ++i) f.board->enterFrame();
  EXPECT_EQ(f.board->getCubesCount(), 49);
  f.board->enterFrame();  // 36 frames = 600 ms
  EXPECT_EQ(f.board->getCubesCount(), 49 - 21);
  EXPECT_EQ(f.board->state(), S::STATE_FALLING);
  // This makes 46 frames in all. The blast of column 7 is due at 700 ms, frame 42, so the blasts
  // go on after the cubes are gone and the fall has begun.
  for (int i = 0; i < 10; ++i) f.board->enterFrame();
  // One explosion per column at 100 ms steps, each with its sound, plus the first.
  EXPECT_EQ(f.events.explosions.size(), 8u);
  EXPECT_EQ(f.events.explosions.back(), std::make_pair(7 * 90.0, -135.0));
  EXPECT_EQ(f.events.soundCount("bomb"), 8);
  // A bomb takes cubes without calling onItemClear.
  EXPECT_EQ(f.reports.size(), 0u);
}

TEST(BoardOps, WellBombTakesTwoRowsAtOnceAndNotWhileRising) {
  BoardFixture f(BoardConfig::well());
  // Four columns and eleven rows, with 16 cubes in the lowest four rows; the bomb takes two rows
  // of four and leaves 8.
  f.layout({"", "", "", "", "", "", "", "1234", "2341", "3412", "4123"});
  EXPECT_TRUE(f.board->bomb());
  // No frame is stepped between the call and this count, unlike the delayed blast of the battle
  // board.
  EXPECT_EQ(f.board->getCubesCount(), 8);
  EXPECT_TRUE(f.events.explosions.empty());
  EXPECT_EQ(f.events.soundCount("bomb"), 0);
  for (auto& [id, exit] : f.events.left) EXPECT_EQ(exit, CubeExit::OffScreen);
  // Settle the fall; the push starts a rise, during which bomb does nothing.
  while (f.board->state() != S::STATE_RISING) f.board->enterFrame();
  EXPECT_FALSE(f.board->bomb());
}

TEST(BoardOps, SealByIndexAndTwiceShowsOneIce) {
  BoardFixture f;
  f.layout({"", "", "", "", "", "1", "121"});
  // The argument is a kind index, so the three cubes of kind 1 are sealed and the 2 at (2, 1) is
  // not, which the last check relies on.
  f.board->seal(1);
  int sealed = 0;
  f.board->forEachCube([&](CellPos, const CubePtr& c) { sealed += c->isSeal; });
  EXPECT_EQ(sealed, 3);
  EXPECT_FALSE(f.board->sealAt(1, 1)) << "already sealed";
  EXPECT_FALSE(f.board->removeSealAt(2, 1)) << "not sealed";
}

TEST(BoardOps, ClearEmptiesWithoutReportAndBattleElementsFly) {
  BoardFixture f(BoardConfig::battle(), {"fire_s", "sword", "meat"});
  f.layout({"", "", "", "", "", "", "123"});
  f.board->clear();
  EXPECT_EQ(f.board->getCubesCount(), 0);
  EXPECT_TRUE(f.reports.empty());
  EXPECT_EQ(f.board->state(), S::STATE_NORMAL);
  // The exits are listed in the order the cubes went. The fire_s cube comes first and heads for
  // the spell bar, while sword and meat vanish.
  const std::vector<CubeExit> exits = {f.events.left[0].second, f.events.left[1].second, f.events.left[2].second};
  EXPECT_EQ(exits, (std::vector<CubeExit>{CubeExit::SpellBar, CubeExit::Vanish, CubeExit::Vanish}));
}

TEST(BoardOps, ResetIconsReindexesCubesByName) {
  // Old lists a b c; new lists c x y: the old "a" cubes must not join new "c"-index cubes,
  // and an old "c" cube joins new "c" cubes.
  BoardFixture f(BoardConfig::battle(), {"a", "b", "c"});
  // The two cubes are neighbours, so equal indices would join them into one group. The digit 3 is
  // the index of "c" in the old list.
  f.layout({"", "", "", "", "", "", "13"});
  f.board->resetIcons({"c", "x", "y"}, {});
  f.board->change(3, 1, "c");  // no cube there: nothing
  const auto& a = f.board->getCubeByPos(1, 1);
  const auto& c = f.board->getCubeByPos(2, 1);
  EXPECT_EQ(f.board->kindName(*a), "a");
  EXPECT_EQ(f.board->kindName(*c), "c");
  EXPECT_EQ(c->cubeIdx, 1);
  // Index 1 meant "a" and now means "c". The old cube has to give it up, otherwise the two cubes
  // would link.
  EXPECT_NE(a->cubeIdx, 1);
  EXPECT_EQ(f.board->getCubesByType("a").size(), 1u);
  EXPECT_EQ(f.board->getCubesByType("c").size(), 1u);
  EXPECT_EQ(f.board->getLinkedCubesPositions(1, 1)->size(), 1u);
  f.tap(1, 1);
  EXPECT_TRUE(f.reports.empty()) << "a lone old tile is a group of one";
}

TEST(BoardOps, ANameListedTwiceIsOneKind) {
  // "sword" in place of "fire_s" next to a "sword" already listed: one kind, which joins.
  BoardFixture f(BoardConfig::battle(), {"sword", "b", "sword"});
  f.layout({"", "", "", "", "", "", "13"});
  // The digit 3 points at the second "sword", yet the cube carries 1, the index of the first.
  EXPECT_EQ(f.board->getCubeByPos(2, 1)->cubeIdx, 1);
  EXPECT_EQ(f.board->getLinkedCubesPositions(1, 1)->size(), 2u);
  // New cubes must not get the repeated index either, or two tiles with the same name would not
  // link.
  for (int i = 0; i < 200; ++i) EXPECT_NE(f.board->drawKind(), 3);
}

TEST(BoardOps, GettersOfBothBoards) {
  BoardFixture battle;
  BoardFixture well(BoardConfig::well());
  EXPECT_EQ(battle.board->getWidth(), 7 * 90);
  EXPECT_EQ(well.board->getWidth(), 4 * 78);
  EXPECT_EQ(battle.board->getCenterX(), 4);
  // With an even number of columns the left one of the two middle columns counts as the centre.
  EXPECT_EQ(well.board->getCenterX(), 2);
  battle.layout({"", "", "", "", "1", "", "1"});
  // The highest occupied row counts, even with a gap below it.
  EXPECT_EQ(battle.board->getTopY(), 3);
  EXPECT_EQ(battle.board->getCubesCount(), 2);
  // A touch at the bottom-left screen corner of an unscaled board at (0, 0) is cell 1, 1;
  // half scale halves the cells.
  EXPECT_EQ(battle.board->getGridPos(10, 1130, 0, 0, 1, 1136), (CellPos{1, 1}));
  // x 100 lies in the second column of 90, and y is 1136 - 1040 = 96 above the bottom, in the
  // second row. At half scale the cells are 45 wide, so 100 and 96 both fall in the third.
  EXPECT_EQ(battle.board->getGridPos(100, 1040, 0, 0, 1, 1136), (CellPos{2, 2}));
  EXPECT_EQ(battle.board->getGridPos(100, 1040, 0, 0, 0.5, 1136), (CellPos{3, 3}));
}

TEST(BoardOps, ColumnCompactionClosesAnEmptyColumn) {
  BoardConfig config = BoardConfig::battle();
  config.columnCompaction = true;
  // Refill is off, since new cubes would fill the grid and hide the result of the compaction.
  config.idleRefill = false;
  BoardFixture f(config);
  f.layout({"", "", "", "", "", "", "1.23"});
  f.board->regroup();
  for (int i = 0; i < 60; ++i) f.board->enterFrame();
  EXPECT_EQ(f.grid().back(), "123....");
  // The centre of column 2 is 1.5 x 90 = 135. The cube started in column 3 at 225, so it has
  // finished its slide as well as changed its cell.
  EXPECT_EQ(f.board->getCubeByPos(2, 1)->x, 135);
  EXPECT_EQ(f.board->state(), S::STATE_NORMAL);
}

BoardConfig swapConfig() {
  BoardConfig c = BoardConfig::battle();
  c.swapInput = true;
  return c;
}

TEST(BoardSwapInput, DragIntoALineClearsItAndAFruitlessSwapGoesBack) {
  BoardFixture f(swapConfig());
  // Row 1: 1 1 2 1 — moving the last 1 left makes three.
  f.layout({"3456345", "4563456", "5634563", "6345634", "3456345", "4563456", "1121563"});
  f.board->touch(BoardTouch::Began, {4, 1});
  // The move onto the neighbour is enough to start the swap; no Ended follows.
  f.board->touch(BoardTouch::Moved, {3, 1});
  for (int i = 0; i < 12; ++i) f.board->enterFrame();
  // The bottom row became 1 1 1 2 and lost its three 1s; the first tile of the row above, a 4, has
  // dropped into the corner.
  EXPECT_EQ(f.board->getCubeByPos(1, 1)->cubeIdx, 4) << "the line left and the column fell";
  EXPECT_TRUE(f.reports.empty()) << "swap lines are not reported";
  // Exits of the kind Now are passed over, so the check covers the cubes that left in some other
  // way.
  for (auto& [id, exit] : f.events.left)
    if (exit != CubeExit::Now) EXPECT_EQ(exit, CubeExit::Vanish);

  BoardFixture g(swapConfig());
  g.layout({"3456345", "4563456", "5634563", "6345634", "3456345", "4563456", "3456345"});
  const int a = g.board->getCubeByPos(1, 1)->cubeIdx, b = g.board->getCubeByPos(1, 2)->cubeIdx;
  g.board->touch(BoardTouch::Began, {1, 1});
  g.board->touch(BoardTouch::Moved, {1, 2});
  for (int i = 0; i < 12; ++i) g.board->enterFrame();
  EXPECT_EQ(g.board->getCubeByPos(1, 1)->cubeIdx, b);
  // Twelve more frames, 24 in all, and the pair is back where it began.
  for (int i = 0; i < 12; ++i) g.board->enterFrame();
  EXPECT_EQ(g.board->getCubeByPos(1, 1)->cubeIdx, a);
  EXPECT_EQ(g.board->getCubeByPos(1, 2)->cubeIdx, b);
}

TEST(BoardSwapInput, TapSelectsShowsTheAimAndTapTwoAwayDropsIt) {
  BoardFixture f(swapConfig());
  f.layout({"3456345", "4563456", "5634563", "6345634", "3456345", "4563456", "3456345"});
  f.tap(3, 3);
  ASSERT_TRUE(f.board->selectedCell());
  EXPECT_EQ(f.events.aimShows, 1);
  // Same column but two rows up, so the tap is no swap and only ends the selection.
  f.tap(3, 5);
  EXPECT_FALSE(f.board->selectedCell());
  EXPECT_GE(f.events.aimHides, 1);
}

}  // namespace
}  // namespace qm
