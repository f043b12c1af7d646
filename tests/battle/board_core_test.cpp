/*
 * Runs the board without a scene, one enterFrame at a time, and checks its cycle of tap, clearing,
 * fall and refill. The fixture turns text rows into cubes, passes on taps and records reports,
 * shakes, sounds, fades and cubes made or removed. Layout rows are written from the top down, so
 * the last string is row 1; a digit picks a kind by its place in the list of names, and a dot or
 * missing character is an empty cell. Delays are counted in frames too, 60 to the second. An empty
 * cell is refilled as soon as a frame finds the board in its normal state, so exact counts must be
 * read before that.
 */
#include <gtest/gtest.h>

#include "battle/board_core.h"
#include "battle/board_fixture.h"

namespace qm {
namespace {

using test::BoardFixture;
using S = BoardCore;

TEST(BoardCycle, FallOfOneCellLandsOnTheEighthMotionFrame) {
  BoardFixture f;
  f.layout({"", "", "", "", "", "1", "."});  // column 1: a cube in row 2 over an empty row 1
  const CubePtr cube = f.board->getCubeByPos(1, 2);
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube->y, -135);
  f.board->regroup();
  // Rows are 90 apart, and each frame covers a third of the remaining way, but at least 5 and
  // never past the target. From 90 the steps are 30, 20, 13, 9, 6, 5, 5 and a last 2.
  const std::vector<double> expected = {-105, -85, -72, -63, -57, -52, -47, -45};
  for (double y : expected) {
    f.board->enterFrame();
    EXPECT_EQ(cube->y, y);
    EXPECT_EQ(f.board->state(), S::STATE_FALLING);
  }
  // Ninth frame: nothing moves, the fall completes and the second regroup pass runs.
  f.board->enterFrame();
  EXPECT_EQ(f.board->getCubeByPos(1, 1), cube);
  EXPECT_EQ(f.board->state(), S::STATE_FALLING);
  EXPECT_TRUE(f.board->touchedCubes().empty());
  // Completing the fall also makes the landing place the cube's new resting position.
  EXPECT_EQ(cube->orgY, -45);
}

TEST(BoardCycle, RefillFallsFromOneBoardHeightAndLandsOnTheThirteenthFrame) {
  BoardFixture f;
  f.layout({"1212121", "2121212", "1212121", "2121212", "1212121", "2121212", "1212121"});
  f.board->clear();
  ASSERT_EQ(f.board->getCubesCount(), 0);
  f.board->enterFrame();  // refill frame: all 49 placed 630 above and moved once
  ASSERT_EQ(f.board->getCubesCount(), 49);
  const CubePtr bottom = f.board->getCubeByPos(3, 1);
  EXPECT_EQ(bottom->ty, -45);
  // The first step is a third of 630, which is 210, so 420 remain after the refill frame.
  EXPECT_EQ(bottom->y, -45 - 420);
  // Starts at 2 because the refill frame has already moved the cubes once.
  for (int frame = 2; frame <= 13; ++frame) f.board->enterFrame();
  EXPECT_EQ(bottom->y, -45);
  EXPECT_EQ(f.board->state(), S::STATE_FALLING);
  // A refill's fall ends in the normal state one frame after landing; a fall started by regroup
  // takes two, because of its second pass.
  f.board->enterFrame();
  EXPECT_EQ(f.board->state(), S::STATE_NORMAL);
  size_t refills = 0;
  for (auto& [id, origin] : f.events.made) refills += origin == CubeOrigin::Refill;
  EXPECT_EQ(refills, 49u);
}

// The only two cubes of kind 1 lie at (1,1) and (2,1). The report comes while the board is still
// normal and full; removal and regroup follow within the same tap, so the board is already falling
// when the tap returns.
TEST(BoardCycle, TapReportsBeforeRemovalThenClearsAndRegroupsTwice) {
  BoardFixture f;
  f.layout({"3456345", "4563456", "5634563", "6345634", "3456345", "4563456", "1134563"});
  const int before = f.board->getCubesCount();
  f.tap(1, 1);
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].name, "a");
  EXPECT_EQ(f.reports[0].count, 2);
  EXPECT_FALSE(f.reports[0].byType.has_value());
  EXPECT_EQ(f.reports[0].stateDuring, S::STATE_NORMAL);
  EXPECT_EQ(f.reports[0].cubesDuring, before);
  EXPECT_EQ(f.board->lastState(), S::STATE_CLEARING);
  EXPECT_EQ(f.board->state(), S::STATE_FALLING);
  EXPECT_EQ(f.board->getCubesCount(), before - 2);

  // Follow the states frame by frame: fall, completion with a second regroup, normal, refill.
  std::vector<int> states;
  for (int i = 0; i < 40; ++i) {
    f.board->enterFrame();
    // Only changes are kept. The second regroup pass leaves no entry of its own, as the state
    // stays at falling throughout; the second falling entry is the refill.
    if (states.empty() || states.back() != f.board->state()) states.push_back(f.board->state());
  }
  const std::vector<int> expected = {S::STATE_FALLING, S::STATE_NORMAL, S::STATE_FALLING, S::STATE_NORMAL};
  EXPECT_EQ(states, expected);
  EXPECT_EQ(f.board->getCubesCount(), 49);
}

TEST(BoardCycle, SecondRegroupPassFollowsEveryFallThatMovedACube) {
  BoardFixture f;
  f.layout({"", "", "", "", "", "1", "."});
  f.board->regroup();
  int frames = 0;
  // The limit of 100 turns a board that never settles into a failed check instead of an endless
  // loop.
  while (f.board->state() != S::STATE_NORMAL && frames < 100) {
    f.board->enterFrame();
    ++frames;
  }
  // 8 motion frames, completion with a second pass in the 9th, settled in the 10th.
  EXPECT_EQ(frames, 10);
}

// `what` serves as the test's name, so it must be unique and fit for an identifier, and it also
// selects the expected number of sounds.
struct RefusedTap {
  const char* what;
  std::vector<std::string> layout;
  CellPos at;
  int shakes;
};

class BoardRefusedTaps : public ::testing::TestWithParam<RefusedTap> {};

// "brick" is fourth in the names, so digit 4 lays bricks: three in a column are a large enough
// group and are still refused. The lone cube is refused for its size. Either way each cube of the
// group shakes once and the grid stays as it was.
TEST_P(BoardRefusedTaps, ShakeWithoutReport) {
  const RefusedTap& c = GetParam();
  BoardFixture f(BoardConfig::battle(), {"a", "b", "c", "brick", "e", "f"});
  f.layout(c.layout);
  const auto gridBefore = f.grid();
  f.tap(c.at.x, c.at.y);
  EXPECT_TRUE(f.reports.empty());
  EXPECT_EQ(f.board->state(), S::STATE_NORMAL);
  EXPECT_EQ(f.grid(), gridBefore);
  ASSERT_EQ(static_cast<int>(f.events.shakes.size()), c.shakes);
  for (auto& s : f.events.shakes) EXPECT_FALSE(s.loop);
  // A brick group sounds once; a too-small group sounds once per cube.
  EXPECT_EQ(f.events.soundCount("shake"), std::string(c.what) == "brick" ? 1 : c.shakes);
}

INSTANTIATE_TEST_SUITE_P(Board, BoardRefusedTaps,
                         ::testing::Values(RefusedTap{"single", {"", "", "", "", "", "2", "1"}, {1, 1}, 1},
                                           RefusedTap{"brick", {"", "", "", "", "4", "4", "41"}, {1, 1}, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

// The pair at the bottom would be cleared on a normal board, so what holds the tap back is first
// the falling state and then the pause.
TEST(BoardCycle, TapsIgnoredOutsideNormalAndWhilePaused) {
  BoardFixture f;
  f.layout({"", "", "", "", "", "", "11"});
  f.board->regroup();  // STATE_FALLING
  f.tap(1, 1);
  EXPECT_TRUE(f.reports.empty());
  f.settle();
  f.board->pause();
  f.tap(1, 1);
  EXPECT_TRUE(f.reports.empty());
}

TEST(BoardCycle, OnlyTheReleaseCellCounts) {
  BoardFixture f;
  f.layout({"", "", "", "", "", "", "11.2"});
  f.board->touch(BoardTouch::Began, {1, 1});
  f.board->touch(BoardTouch::Ended, {3, 1});  // empty cell
  f.board->touch(BoardTouch::Ended, {9, 9});  // outside
  EXPECT_TRUE(f.reports.empty());
  // The press falls on a lone cube of another kind; releasing over the pair still clears it, so
  // the pressed cell has no say.
  f.board->touch(BoardTouch::Began, {4, 1});
  f.board->touch(BoardTouch::Ended, {2, 1});
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].count, 2);
}

TEST(BoardCycle, NoMoveAfterRefillShakesAllAndCallsOnNoMoreTapOnce) {
  // Two kinds in a checkerboard: after any refill of one cell with a kind that has no
  // equal neighbour there is no group. Refill draws are scripted to keep the pattern.
  BoardFixture f(BoardConfig::battle(), {"a", "b", "c"});
  f.layout({"1212121", "2121212", "1212121", "2121212", "1212121", "2121212", "121212."});
  f.random->queue = {3};  // the refill draws kind c into the corner
  // Refill and move check share this frame, so the shakes start before the new cube has landed.
  // They loop, unlike those of a refused tap.
  f.board->enterFrame();
  EXPECT_EQ(f.noMoreTaps, 1);
  ASSERT_EQ(f.events.shakes.size(), 49u);
  for (auto& s : f.events.shakes) EXPECT_TRUE(s.loop);
  f.settle();
  f.board->enterFrame();
  EXPECT_EQ(f.noMoreTaps, 1) << "a refill that fills nothing runs no check";
}

// The two cubes of kind 3 in the bottom row are the only pair, and the corner's third one touches
// neither. Sealing one leaves no move; lifting the seal brings the move back without any cube
// having changed.
TEST(BoardCycle, SealedPairsAreNoMove) {
  BoardFixture f(BoardConfig::battle(), {"a", "b", "c"});
  f.layout({"1212121", "2121212", "1212121", "2121212", "1212121", "2121212", "331212."});
  f.board->sealAt(1, 1);
  f.random->queue = {3};
  f.board->enterFrame();
  EXPECT_EQ(f.noMoreTaps, 1);
  f.board->removeSealAt(1, 1);
  EXPECT_TRUE(f.board->checkMoveAvaliabled());
}

TEST(BoardCycle, StartBoardHoldsNoLineOfThree) {
  // The fixture has already built a board, so init runs again once the seed is in place. Many
  // seeds are tried because a single board could be free of lines by luck.
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    BoardFixture f;
    *f.random = test::ScriptedRandom(seed);
    f.board->init(f.options);
    ASSERT_EQ(f.board->getCubesCount(), 49);
    for (int col = 1; col <= 7; ++col) {
      for (int row = 1; row <= 7; ++row) {
        const int k = f.board->getCubeByPos(col, row)->cubeIdx;
        // -1 stands for a cell outside the board and equals no kind. Looking right and up is
        // enough, as every line is met from its left or lowest cell.
        auto at = [&](int c, int r) { return f.board->getCubeByPos(c, r) ? f.board->getCubeByPos(c, r)->cubeIdx : -1; };
        ASSERT_FALSE(at(col + 1, row) == k && at(col + 2, row) == k) << "seed " << seed;
        ASSERT_FALSE(at(col, row + 1) == k && at(col, row + 2) == k) << "seed " << seed;
      }
    }
  }
}

TEST(BoardCycle, ExclusionDrawEndsWithTooFewKinds) {
  // One kind: every cell beyond the second is excluded; the draw must still end.
  BoardFixture f(BoardConfig::battle(), {"a"});
  // Reaching this line shows that the fill came to an end; cells where each kind is excluded still
  // get a cube.
  EXPECT_EQ(f.board->getCubesCount(), 49);
}

// An empty `group` expects no value at all, which differs from a group of one: a lone cube is a
// valid result here, and it is the tap that refuses it as too small.
struct GroupCase {
  const char* what;
  std::vector<std::string> layout;
  CellPos at;
  std::vector<CellPos> sealed;
  std::vector<CellPos> group;  // in search order; empty: no group
};

class BoardGroupSearch : public ::testing::TestWithParam<GroupCase> {};

// The comparison is by order as well as content, so a search that finds the same cells in another
// order fails.
TEST_P(BoardGroupSearch, FindsSideNeighboursDepthFirst) {
  const GroupCase& c = GetParam();
  BoardFixture f;
  f.layout(c.layout);
  for (CellPos p : c.sealed) f.board->sealAt(p.x, p.y);
  auto group = f.board->getLinkedCubesPositions(c.at.x, c.at.y);
  if (c.group.empty()) {
    EXPECT_FALSE(group.has_value());
  } else {
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(*group, c.group);
  }
}

// In the depth-first case the search goes from (1,1) up to (1,2) and from there right to (2,2),
// before it returns to (2,1) and takes (3,1) last. A seal stops the search at that cube, and one
// on the starting cube leaves no group.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardGroupSearch,
    ::testing::Values(
        GroupCase{"diagonal_does_not_join", {"", "", "", "", "", ".1", "1."}, {1, 1}, {}, {{1, 1}}},
        // From (2,1): left (1,1), then from there up (1,2); back at (2,1): right (3,1), up (2,2).
        GroupCase{"depth_first_order", {"", "", "", "", "", "11", "111"}, {2, 1}, {}, {{2, 1}, {1, 1}, {1, 2}, {2, 2}, {3, 1}}},
        GroupCase{"sealed_cube_breaks_the_chain", {"", "", "", "", "", "", "111"}, {1, 1}, {{2, 1}}, {{1, 1}}},
        GroupCase{"sealed_start_has_no_group", {"", "", "", "", "", "", "11"}, {1, 1}, {{1, 1}}, {}},
        GroupCase{"empty_cell", {"", "", "", "", "", "", ".1"}, {1, 1}, {}, {}},
        GroupCase{"outside", {"", "", "", "", "", "", "11"}, {0, 1}, {}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// Four cubes of one kind touch, but the seal on (3,1) leaves (1,1), (2,1) and (1,2) for the count
// and the removal.
TEST(BoardCycle, TapCountExcludesSealedCubes) {
  BoardFixture f;
  f.layout({"", "", "", "", "", "1", "111"});
  f.board->sealAt(3, 1);
  f.tap(1, 1);
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].count, 3);
  EXPECT_TRUE(f.board->getCubeByPos(3, 1)) << "the sealed cube stays";
}

TEST(BoardCycle, PauseAndResumeFade) {
  BoardFixture f;
  f.layout({"", "", "", "", "", "", "11"});
  f.board->pause();
  EXPECT_TRUE(f.board->isPaused());
  EXPECT_EQ(f.paused, 1);
  f.board->resume();
  f.board->resume();  // ignored while the resume fade runs
  // One fade down for the pause and one up for the resume; a second resume that took effect would
  // add a third entry.
  ASSERT_EQ(f.events.fades, (std::vector<double>{0.5, 1}));
  // After 17 frames, about 283 ms, the board must still be paused: resume only starts the fade,
  // and the pause ends with it.
  for (int i = 0; i < 17; ++i) f.board->enterFrame();
  EXPECT_TRUE(f.board->isPaused());
  f.board->enterFrame();  // 18 frames = 300 ms
  EXPECT_FALSE(f.board->isPaused());
  EXPECT_EQ(f.resumed, 1);
}

TEST(BoardCycle, PauseDuringResumeFadeCancelsTheResume) {
  BoardFixture f;
  f.layout({"", "", "", "", "", "", "11"});
  f.board->pause();
  f.board->resume();
  for (int i = 0; i < 10; ++i) f.board->enterFrame();
  f.board->pause();
  // With the 10 frames before the second pause this makes 40, well past the 18 a resume needs, so
  // a timer left running would show.
  for (int i = 0; i < 30; ++i) f.board->enterFrame();
  EXPECT_TRUE(f.board->isPaused());
  EXPECT_EQ(f.resumed, 0);
}

// A pause holds back taps, not motion: the cube drops into row 1 and the remaining cells are
// filled.
TEST(BoardCycle, PausedBoardStillFallsAndRefills) {
  BoardFixture f;
  f.layout({"", "", "", "", "", "1", "."});
  f.board->pause();
  f.board->regroup();
  f.settle();
  EXPECT_EQ(f.board->getCubesCount(), 49);
}

TEST(BoardCycle, UninitStopsMotionTimersAndCallbacks) {
  BoardFixture f;
  f.layout({"3456345", "4563456", "5634563", "6345634", "3456345", "4563456", "3456345"});
  // bomb only schedules its blast, so uninit comes while that removal is still waiting. The 120
  // frames, two seconds, give any timer left alive the chance to fire.
  ASSERT_TRUE(f.board->bomb());
  f.board->resume();
  f.board->uninit();
  const auto gridBefore = f.grid();
  for (int i = 0; i < 120; ++i) f.board->enterFrame();
  EXPECT_EQ(f.grid(), gridBefore);
  EXPECT_EQ(f.resumed, 0);
  EXPECT_TRUE(f.events.left.empty()) << "the pending blast never removed its rows";
  f.tap(1, 1);
  EXPECT_TRUE(f.reports.empty());
}

TEST(BoardCycle, SceneMayEmptyAGroupCellInsideTheReport) {
  BoardFixture f;
  f.layout({"", "", "", "", "", "", "111"});
  // The callback runs between finding the group and removing it, so the removal has to cope with a
  // cell emptied meanwhile. Three departures, not four, show that no cube is counted twice.
  f.options->onItemClear = [&](const std::string&, int, std::optional<bool>) {
    f.board->discardAt(2, 1, true);  // the scene takes one tile itself
  };
  f.tap(1, 1);
  EXPECT_EQ(f.board->getCubesCount(), 0);
  EXPECT_EQ(f.events.left.size(), 3u);
}

// The magic goes by kind and not by contact: (1,3) and the sealed (4,1) are not linked to the
// tapped pair, yet both count. The report and the reset of the flag come at once, while the cubes
// stay until the aim ends.
TEST(BoardCycle, ClearMagicTakesEveryCubeOfTheKindAfterItsAim) {
  BoardFixture f(BoardConfig::battle(), {"a", "b", "c"});
  f.layout({"", "", "", "", "1", "2", "11.1"});
  f.board->sealAt(4, 1);
  f.board->useClearMagic = true;
  f.tap(1, 1);
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].count, 4) << "sealed ones included";
  EXPECT_FALSE(f.board->useClearMagic);
  EXPECT_EQ(f.board->state(), S::STATE_CLEARING);
  EXPECT_EQ(f.board->getCubesCount(), 5);
  for (int i = 0; i < 59; ++i) f.board->enterFrame();
  EXPECT_EQ(f.board->getCubesCount(), 5);
  f.board->enterFrame();  // 60 frames = 1000 ms
  // The cube of kind 2 is what remains of the five; the board has not been refilled yet in this
  // frame.
  EXPECT_EQ(f.board->getCubesCount(), 1);
  EXPECT_EQ(f.events.soundCount("clearmagic"), 1);
}

}  // namespace
}  // namespace qm
