/*
 * Tests the swap board on its 7 by 7 grid: two neighbouring tiles change places after a drag or
 * two taps, and go back when no line forms. M3Fixture builds a board from layout rows, starts it
 * and drops the events of the start; the tests then send touches, step frames and read kinds,
 * state and events. Time is counted in frames at 60 a second, so 12 frames are the 200 ms of one
 * swap.
 */
#include <gtest/gtest.h>

#include "battle/board_fixture.h"
#include "battle/board_m3_core.h"

namespace qm {
namespace {

using M3 = BoardM3Core;

// Kinds a..f are 1..6. Layouts use a background with no lines at all.
struct M3Fixture {
  std::shared_ptr<test::ScriptedRandom> random = std::make_shared<test::ScriptedRandom>();
  test::RecordingEvents events;
  std::shared_ptr<BoardOptions> options = std::make_shared<BoardOptions>();
  std::unique_ptr<M3> board;
  int reports = 0;

  explicit M3Fixture(const std::vector<std::string>& rows) {
    options->icons = {"a", "b", "c", "d", "e", "f"};
    options->onItemClear = [this](const std::string&, int, std::optional<bool>) { ++reports; };
    board = std::make_unique<M3>(1136, random, &events);
    board->init(options);
    board->setLayout(rows);
    board->start();
    // Emptied by assignment, so the pointer given to the core stays valid and the recorded events
    // count from the first touch on.
    events = test::RecordingEvents{};
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) board->enterFrame();
  }
  void drag(CellPos from, CellPos to) {
    board->touch(BoardTouch::Began, from);
    board->touch(BoardTouch::Moved, to);
    board->touch(BoardTouch::Ended, to);
  }
  void tap(CellPos p) {
    board->touch(BoardTouch::Began, p);
    board->touch(BoardTouch::Ended, p);
  }
  [[nodiscard]] int kind(int c, int r) const {
    const CubePtr& cube = board->getCubeByPos(c, r);
    // 0 stands for an empty cell, as the kinds start at 1.
    return cube ? cube->cubeIdx : 0;
  }
  // Runs until settled; returns frames or -1.
  int settle() {
    for (int i = 1; i <= 2000; ++i) {
      board->enterFrame();
      // 49 is the full 7 by 7 grid; a board with a gap keeps stepping.
      if (board->state() == M3::STATE_NORMAL && board->getCubesCount() == 49) return i;
    }
    return -1;
  }
};

// No line anywhere: rows cycle through four kinds with an offset.
const std::vector<std::string> kQuiet = {"3456345", "4563456", "5634563", "6345634", "3456345", "4563456", "5634563"};

std::vector<std::string> with(std::vector<std::string> rows, int col, int row, char k) {
  // Rows are listed top first, so board row 1 is index 6 and row 7 is index 0; columns count from
  // 1. The rows come in by value, which leaves kQuiet unchanged and lets calls nest.
  rows[7 - row][col - 1] = k;
  return rows;
}

TEST(SwapBoard, SwapWithoutLineGoesBackAfterFourHundredMs) {
  M3Fixture f(kQuiet);
  const int a = f.kind(1, 1), b = f.kind(2, 1);
  f.drag({1, 1}, {2, 1});
  f.frames(12);  // 200 ms
  EXPECT_EQ(f.kind(1, 1), b);
  EXPECT_EQ(f.kind(2, 1), a);
  // The state is NORMAL although the way back is yet to come, so the state alone does not show
  // that a swap is under way.
  EXPECT_EQ(f.board->state(), M3::STATE_NORMAL);
  f.frames(12);
  EXPECT_EQ(f.kind(1, 1), a);
  EXPECT_EQ(f.kind(2, 1), b);
  EXPECT_EQ(f.board->getCubesCount(), 49);
}

TEST(SwapBoard, RunOfFiveThroughTheSwappedCellClearsWhole) {
  // Row 1: 1 1 x 1 1, with a 1 above x: swapping x up brings the 1 into the middle.
  auto rows = with(with(with(with(kQuiet, 1, 1, '1'), 2, 1, '1'), 4, 1, '1'), 5, 1, '1');
  rows = with(rows, 3, 2, '1');
  M3Fixture f(rows);
  f.drag({3, 2}, {3, 1});
  // The swap ends within these 12 frames and the line goes with it. While the board is CLEARING
  // nothing falls, so the five cells can be seen empty.
  f.frames(12);
  EXPECT_EQ(f.board->state(), M3::STATE_CLEARING);
  for (int col = 1; col <= 5; ++col) EXPECT_EQ(f.kind(col, 1), 0) << col;
  EXPECT_EQ(f.reports, 0) << "swap matches are never reported";
  f.frames(24);  // 400 ms later the board regroups
  EXPECT_NE(f.board->state(), M3::STATE_CLEARING);
}

TEST(SwapBoard, RunOfFourWithTheSwappedCellAtItsEndLosesThree) {
  // Row 1 after the swap: 1 1 1 1 from column 1; the swapped cell is column 1.
  auto rows = with(with(with(kQuiet, 2, 1, '1'), 3, 1, '1'), 4, 1, '1');
  // Columns 2 to 4 hold 1 1 1 from the layout on, and another 1 waits above column 1. After the
  // drag the run has four tiles, but only the swapped cell and the two next to it go.
  rows = with(rows, 1, 2, '1');
  M3Fixture f(rows);
  f.drag({1, 2}, {1, 1});
  f.frames(12);
  EXPECT_EQ(f.kind(1, 1), 0);
  EXPECT_EQ(f.kind(2, 1), 0);
  EXPECT_EQ(f.kind(3, 1), 0);
  EXPECT_EQ(f.kind(4, 1), 1) << "the fourth tile stays";
}

TEST(SwapBoard, CascadesUntilNoLineFormsAndSettlesFull) {
  auto rows = with(with(with(kQuiet, 2, 1, '1'), 3, 1, '1'), 1, 2, '1');
  M3Fixture f(rows);
  f.drag({1, 2}, {1, 1});
  EXPECT_GT(f.settle(), 0);
  // Settled: no line anywhere.
  CellList found;
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 7; ++r) EXPECT_FALSE(f.board->TM_checkAndClear(found, {c, r})) << c << "," << r;
}

TEST(SwapBoard, DiagonalDragSwapsNothing) {
  M3Fixture f(kQuiet);
  // The cells touch only at a corner, so they are no neighbours; 30 frames are more than the 24 of
  // a swap and its return.
  f.drag({1, 1}, {2, 2});
  f.frames(30);
  EXPECT_TRUE(f.events.left.empty());
}

TEST(SwapBoard, TapTapSwapsNeighboursAndTwoAwayDropsTheSelection) {
  M3Fixture f(kQuiet);
  f.tap({3, 3});
  ASSERT_TRUE(f.board->selectedCell());
  EXPECT_EQ(f.events.aimShows, 1);
  // Two columns away is no neighbour: the old selection goes and the tapped cell is not selected
  // in its place.
  f.tap({5, 3});
  EXPECT_FALSE(f.board->selectedCell());
  f.tap({3, 3});
  const int a = f.kind(3, 3), b = f.kind(3, 4);
  f.tap({3, 4});
  EXPECT_FALSE(f.board->selectedCell());
  f.frames(12);
  EXPECT_EQ(f.kind(3, 3), b);
  EXPECT_EQ(f.kind(3, 4), a);
}

TEST(SwapBoard, TouchesWaitForARunningSwap) {
  M3Fixture f(kQuiet);
  const auto before = f.kind(2, 1);
  f.drag({1, 1}, {2, 1});
  // Half of the 12 frames, so the first pair is still moving when the second drag comes.
  f.frames(6);
  f.drag({2, 1}, {3, 1});  // over a moving cube: refused
  f.frames(30);
  EXPECT_EQ(f.kind(2, 1), before);
  EXPECT_EQ(f.board->getCubesCount(), 49);
  EXPECT_EQ(f.events.left.size(), 4u) << "two cubes replaced by the swap, two by the swap back";
}

TEST(SwapBoard, ClearByTypeReportsOnceAndChangeTellsWhetherItActed) {
  M3Fixture f(kQuiet);
  // kQuiet holds twelve tiles of "c", so the limit of 3 decides the count, and the three share one
  // report.
  EXPECT_EQ(f.board->clearByType("c", 3), 3);
  EXPECT_EQ(f.reports, 1);
  EXPECT_FALSE(f.board->change(1, 1, "zzz"));
  // Cell (1, 1) holds an "e" on the bottom row, so the clearing above neither took it nor moved
  // it.
  EXPECT_TRUE(f.board->change(1, 1, "f"));
  EXPECT_EQ(f.board->getCubeByPos(1, 1)->iconName, "f");
}

TEST(SwapBoard, StartBoardHasNoLines) {
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    auto random = std::make_shared<test::ScriptedRandom>(seed);
    auto options = std::make_shared<BoardOptions>();
    // Four kinds on 49 cells make chance lines likely, which gives the check something to catch;
    // no layout is set, so it runs on the board's own cubes.
    options->icons = {"a", "b", "c", "d"};
    M3 board(1136, random);
    board.init(options);
    CellList found;
    for (int c = 1; c <= 7; ++c)
      for (int r = 1; r <= 7; ++r) ASSERT_FALSE(board.TM_checkAndClear(found, {c, r})) << seed;
  }
}

}  // namespace
}  // namespace qm
