// A battle-sized board in a scene of the real game, played by a bot that always taps the
// largest group, through the real touch path, with the real tiles.
#include <gtest/gtest.h>

#include "board_scene.h"

namespace {

using qm::Board;
using qm::BoardCore;
using qm::CellPos;

bool settled(Board& board) {
  const BoardCore& core = board.core();
  if (core.state() != BoardCore::STATE_NORMAL || core.getCubesCount() != 49) return false;
  bool moving = false;
  core.forEachCube([&](CellPos, const qm::CubePtr& c) { moving = moving || c->needMove; });
  return !moving;
}

TEST(BoardScenario, BotPlaysThirtyClearsAndEveryCubeStaysInItsCell) {
  BoardGame game({.make = [] { return Board::create(qm::BoardConfig::battle()); },
                  .icons = {"fire_s", "water_s", "air_s", "earth_s", "meat", "coin"},
                  .brick = "brick"});
  TestApp& app = game.app;
  qm::Engine& engine = app.engine();
  ASSERT_NE(BoardScene::current, nullptr);
  Board& board = *BoardScene::current;
  BoardScene::clears = 0;
  engine.step(120);  // the start board appears
  const auto startShot = app.dir().path() / "board_start.png";
  ASSERT_TRUE(engine.saveScreen(startShot.string()));
  EXPECT_GT(std::filesystem::file_size(startShot), 5000u);

  int frames = 0, noMove = 0;
  for (int clear = 1; clear <= 30; ++clear) {
    // The largest group; a board without one is replaced, as the battle would end.
    std::optional<CellPos> best;
    size_t size = 1;
    board.core().forEachCube([&](CellPos p, const qm::CubePtr&) {
      auto g = board.core().getLinkedCubesPositions(p.x, p.y);
      if (g && g->size() > size && board.core().kindName(*board.core().getCubeByPos(p.x, p.y)) != "brick")
        size = g->size(), best = p;
    });
    if (!best) {
      ++noMove;
      board.clear();
    } else {
      auto [lx, ly] = board.core().getDisplayPos(best->x, best->y);
      const qm::Point at = board.localToContent({lx, ly});
      engine.tap(at.x, at.y);
    }
    int waited = 0;
    do {
      engine.step(1);
      ++frames;
      ASSERT_EQ(cubesOffTheirCell(board, false), 0) << "clear " << clear << " frame " << waited;
    } while ((!settled(board) || waited++ < 3) && waited < 600);
    ASSERT_TRUE(settled(board)) << "clear " << clear;
    engine.step(40);  // wobbles and entrances end
    EXPECT_EQ(cubesOffTheirCell(board, true), 0) << "clear " << clear;
    if (clear == 1) {
      const auto shot = app.dir().path() / "board_after_clear.png";
      ASSERT_TRUE(engine.saveScreen(shot.string()));
      EXPECT_GT(std::filesystem::file_size(shot), 5000u);
      keepShot(startShot);
      keepShot(shot);
    }
  }
  EXPECT_EQ(BoardScene::clears, 30 - noMove);
  engine.step(120);
  EXPECT_EQ(board.leavingCount(), 0u) << "every tile that left has removed itself";
}

}  // namespace
