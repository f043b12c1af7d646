/*
 * Tests the board in its well form, where rows are pushed in from below. A test lays out cubes,
 * then taps, regroups, clears or appends, runs frames where movement matters, and reads the board
 * together with the reports and events the fixture recorded. Columns count from the left and rows
 * from the bottom, both from 1, and digit 1 in a layout stands for the first kind, a.
 */
#include <gtest/gtest.h>

#include "battle/board_core.h"
#include "battle/board_fixture.h"

namespace qm {
namespace {

using test::BoardFixture;
using S = BoardCore;

// Takes rows from the bottom up and returns 11 from the top down, so index 0 goes to rows[10] and
// index 1 to rows[9]. At most 11 rows may be given; those not given stay empty.
std::vector<std::string> wellRows(std::vector<std::string> bottomUp) {
  std::vector<std::string> rows(11, "");
  for (size_t i = 0; i < bottomUp.size(); ++i) rows[10 - i] = bottomUp[i];
  return rows;
}

int pushedCubes(const test::RecordingEvents& e) {
  int n = 0;
  for (auto& [id, origin] : e.made) n += origin == CubeOrigin::Push;
  return n;
}

TEST(WellBoard, SingleTapClearsReportsOneAndPushesExactlyOneRow) {
  BoardFixture f(BoardConfig::well());
  f.layout(wellRows({"1234", "3412"}));
  // Row 2 reads 3412, so the 2 at column 4 has no equal neighbour: 1 is beside it and 4 below. One
  // of eight cubes goes, and the pushed row makes 7 + 4.
  f.tap(4, 2);
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].count, 1);
  EXPECT_FALSE(f.reports[0].byType.has_value());
  ASSERT_EQ(f.events.left.size(), 1u);
  EXPECT_EQ(f.events.left[0].second, CubeExit::OffScreen);
  ASSERT_GT(f.settle(), 0);
  // Extra frames after settling would bring out a second push.
  for (int i = 0; i < 30; ++i) f.board->enterFrame();
  EXPECT_EQ(pushedCubes(f.events), 4);
  EXPECT_EQ(f.board->getCubesCount(), 7 + 4);
  EXPECT_EQ(f.board->state(), S::STATE_NORMAL);
  EXPECT_EQ(f.noMoreTaps, 0);
}

TEST(WellBoard, FallIntoAStraightLineClearsTheWholeGroup) {
  BoardFixture f(BoardConfig::well());
  // Column 3's "a" falls into row 1: a a a across, joined by the "a" above column 1.
  f.layout(wellRows({"11.2", "1.1."}));
  f.board->regroup();
  // The loop stops at the first report, before a new row is pushed, so one cube, the 2, is left.
  for (int i = 0; i < 30 && f.reports.empty(); ++i) f.board->enterFrame();
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].name, "a");
  EXPECT_EQ(f.reports[0].count, 4);
  EXPECT_EQ(f.reports[0].byType, std::optional<bool>(true));
  EXPECT_EQ(f.board->getCubesCount(), 1);
}

TEST(WellBoard, FallIntoAnLWithoutALineStays) {
  BoardFixture f(BoardConfig::well());
  // Column 3 drops by one and its lower cube lands beside the 1 in column 2. Three cubes touch,
  // but no row or column has three in a line.
  f.layout(wellRows({".1.3", "..1.", "..1."}));
  f.board->regroup();
  f.settle();
  EXPECT_TRUE(f.reports.empty());
  EXPECT_EQ(f.board->getCubesByType("a").size(), 3u);
}

TEST(WellBoard, PushedRowsNeverLineUpThree) {
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    BoardFixture f(BoardConfig::well(), {"a", "b", "c"});
    *f.random = test::ScriptedRandom(seed);
    // Columns 1 and 2 hold a pair of one kind in rows 1-2, so the new cube must differ.
    f.layout(wellRows({"12", "12"}));
    ASSERT_TRUE(f.board->append());
    const auto k = [&](int c, int r) { return f.board->getCubeByPos(c, r)->cubeIdx; };
    EXPECT_NE(k(1, 1), 1) << seed;
    EXPECT_NE(k(2, 1), 2) << seed;
    for (int col = 1; col <= 2; ++col) EXPECT_FALSE(k(col, 1) == k(col + 1, 1) && k(col, 1) == k(col + 2, 1)) << seed;
  }
}

TEST(WellBoard, FullColumnEndsTheGameOnce) {
  BoardFixture f(BoardConfig::well());
  f.layout(wellRows({"1234", "2341", "3412", "4123", "1", "2", "3", "4", "1", "2"}));  // column 1: 10 cubes
  ASSERT_TRUE(f.board->append());
  EXPECT_TRUE(f.board->getCubeByPos(1, 11));
  EXPECT_EQ(f.board->state(), S::STATE_RISING);
  ASSERT_GT(f.settle(), 0);
  // Column 1 already fills all 11 rows, so this push has no room.
  f.board->regroup();  // the next settle pushes
  for (int i = 0; i < 20; ++i) f.board->enterFrame();
  EXPECT_EQ(f.gameOvers, 1);
  EXPECT_EQ(f.board->state(), S::STATE_GAMEOVER);
  f.tap(2, 1);
  EXPECT_TRUE(f.reports.empty());
}

TEST(WellBoard, EmptyWellGetsARowOfFourAndAbsentKindStillPushes) {
  BoardFixture f(BoardConfig::well());
  f.layout(wellRows({}));
  // Nothing is cleared, but a report with count 0 still comes and a row still rises.
  EXPECT_EQ(f.board->clearByType("a"), 0);
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].count, 0);
  for (int i = 0; i < 40; ++i) f.board->enterFrame();
  EXPECT_EQ(pushedCubes(f.events), 4);
  for (int col = 1; col <= 4; ++col) ASSERT_TRUE(f.board->getCubeByPos(col, 1));
  EXPECT_EQ(f.board->getCubeByPos(1, 1)->y, -39);
  EXPECT_EQ(f.board->state(), S::STATE_NORMAL);
}

TEST(WellBoard, AppendCallbackChoosesKindsAndBadIndicesAreIgnored) {
  BoardFixture f(BoardConfig::well(), {"a", "b", "c"}, {"chest"});
  f.layout(wellRows({}));
  // Kinds a, b and c are 1 to 3 and chest is 4. The other three answers name no kind, so the board
  // picks from 1 to 3 itself.
  std::vector<std::optional<int>> answers = {4, 99, std::nullopt, 0};
  size_t asked = 0;
  f.options->onAppendNewCube = [&]() -> std::optional<int> { return answers[asked++ % answers.size()]; };
  ASSERT_TRUE(f.board->append());
  EXPECT_EQ(asked, 4u);
  EXPECT_EQ(f.board->getCubeByPos(1, 1)->iconName, "chest");
  for (int col = 2; col <= 4; ++col) EXPECT_LE(f.board->getCubeByPos(col, 1)->cubeIdx, 3);
}

}  // namespace
}  // namespace qm
