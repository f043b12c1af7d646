// The swap-and-match board in a scene of the real game with the real tiles, played by
// drags through the real touch path.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "battle/cube.h"
#include "battle/gameengine_m3.h"
#include "board_scene.h"

namespace {

using qm::Board;
using qm::BoardM3Core;
using qm::CellPos;
constexpr int N = BoardM3Core::kColumns;

using Kinds = std::array<std::array<int, N + 1>, N + 1>;  // [col][row], 0 empty

Kinds kinds(const Board& board) {
  Kinds k{};
  board.forEachCube([&](CellPos p, const qm::CubePtr& c) { k[p.x][p.y] = c->cubeIdx; });
  return k;
}

// Whether a line of three like tiles runs through (c, r).
bool lineThrough(const Kinds& k, int c, int r) {
  const int v = k[c][r];
  if (v == 0) return false;
  auto at = [&](int x, int y) { return x >= 1 && x <= N && y >= 1 && y <= N ? k[x][y] : 0; };
  for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
    int run = 1;
    for (int s = 1; at(c + s * dx, r + s * dy) == v; ++s) ++run;
    for (int s = 1; at(c - s * dx, r - s * dy) == v; ++s) ++run;
    if (run >= 3) return true;
  }
  return false;
}

bool anyLine(const Kinds& k) {
  for (int c = 1; c <= N; ++c)
    for (int r = 1; r <= N; ++r)
      if (lineThrough(k, c, r)) return true;
  return false;
}

// The first neighbour swap that makes (or, with wantLine false, makes no) line.
std::optional<std::pair<CellPos, CellPos>> findSwap(const Kinds& k, bool wantLine) {
  for (int c = 1; c <= N; ++c)
    for (int r = 1; r <= N; ++r)
      for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
        const int c2 = c + dc, r2 = r + dr;
        if (c2 > N || r2 > N || k[c][r] == k[c2][r2]) continue;
        Kinds s = k;
        std::swap(s[c][r], s[c2][r2]);
        if ((lineThrough(s, c, r) || lineThrough(s, c2, r2)) == wantLine) return std::pair{CellPos{c, r}, CellPos{c2, r2}};
      }
  return std::nullopt;
}

int cubeChildren(const Board& board) {
  int n = 0;
  for (auto& c : board.children()) n += std::dynamic_pointer_cast<qm::Cube>(c) != nullptr;
  return n;
}

bool settled(const Board& board) {
  const BoardM3Core& core = *board.m3();
  if (core.state() != BoardM3Core::STATE_NORMAL || core.getCubesCount() != N * N) return false;
  bool moving = false;
  board.forEachCube([&](CellPos, const qm::CubePtr& c) { moving = moving || c->needMove; });
  return !moving;
}

qm::Point contentOf(const Board& board, CellPos p) {
  auto [x, y] = board.getDisplayPos(p.x, p.y);
  return board.localToContent({x, y});
}

TEST(SwapBoardScenario, DragSwapsClearLinesAndEveryCubeEndsOnItsCell) {
  BoardGame game({.make = [] { return qm::gameengine_m3::create(); },
                  .icons = {"fire_s", "water_s", "air_s", "earth_s", "meat"}});
  TestApp& app = game.app;
  qm::Engine& engine = app.engine();
  ASSERT_NE(BoardScene::current, nullptr);
  Board& board = *BoardScene::current;
  BoardScene::clears = 0;
  engine.step(60);  // the start board appears
  ASSERT_TRUE(settled(board));
  EXPECT_FALSE(anyLine(kinds(board))) << "the start board holds no line";
  EXPECT_EQ(cubesOffTheirCell(board, true), 0);
  const auto startShot = app.dir().path() / "swap_board_start.png";
  ASSERT_TRUE(engine.saveScreen(startShot.string()));
  keepShot(startShot);

  // A swap that makes no line goes there and back and leaves the board as it was.
  {
    const Kinds before = kinds(board);
    auto swap = findSwap(before, false);
    ASSERT_TRUE(swap);
    const auto a = contentOf(board, swap->first), b = contentOf(board, swap->second);
    engine.drag(a.x, a.y, b.x, b.y, 4);
    engine.step(40);  // 200 ms there, 200 ms back
    EXPECT_TRUE(settled(board));
    EXPECT_EQ(kinds(board), before);
    EXPECT_EQ(cubesOffTheirCell(board, true), 0);
  }

  // Swaps that make lines: the lines clear, tiles fall and refill, cascades run out.
  for (int move = 1; move <= 12; ++move) {
    const Kinds before = kinds(board);
    auto swap = findSwap(before, true);
    if (!swap) {  // no move left: this board never says so, a fresh board takes its place
      board.clear();
      board.regroup();
    } else {
      const auto a = contentOf(board, swap->first), b = contentOf(board, swap->second);
      engine.drag(a.x, a.y, b.x, b.y, 4);
    }
    bool cleared = false;
    int waited = 0;
    do {
      engine.step(1);
      const int state = board.m3()->state();
      cleared = cleared || state == BoardM3Core::STATE_CLEARING;
      if (state == BoardM3Core::STATE_FALLING || state == BoardM3Core::STATE_CLEARING) {
        ASSERT_EQ(cubesOffTheirCell(board, false), 0) << "move " << move << " frame " << waited;
      }
    } while ((!settled(board) || waited++ < 25) && waited < 600);  // the drag and the 200 ms swap run in STATE_NORMAL
    ASSERT_TRUE(settled(board)) << "move " << move;
    if (swap) {
      EXPECT_TRUE(cleared) << "move " << move;
    }
    engine.step(30);  // vanishes end
    EXPECT_EQ(cubesOffTheirCell(board, true), 0) << "move " << move;
    EXPECT_FALSE(anyLine(kinds(board))) << "move " << move << ": a line was left standing";
    EXPECT_EQ(cubeChildren(board), N * N) << "move " << move << ": no stray tile";
    if (move == 1) {
      const auto shot = app.dir().path() / "swap_board_after_clear.png";
      ASSERT_TRUE(engine.saveScreen(shot.string()));
      EXPECT_GT(std::filesystem::file_size(shot), 5000u);
      keepShot(shot);
    }
  }
  EXPECT_EQ(BoardScene::clears, 0) << "swap matches are never reported";
  EXPECT_EQ(board.leavingCount(), 0u);
}

}  // namespace
