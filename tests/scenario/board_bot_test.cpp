// A battle-sized board in a scene of the real game, played by a bot that always taps the
// largest group, through the real touch path, with the real tiles.
#include <gtest/gtest.h>

#include <cmath>

#include "app_layers.h"
#include "battle/gameengine.h"
#include "platform/core/engine.h"
#include "platform/scene/scene.h"
#include "support/test_app.h"

namespace {

using qm::Board;
using qm::BoardCore;
using qm::CellPos;

// The scene: the board's parent has its origin at the bottom-left corner of the screen.
class BoardTestScene final : public qm::Scene {
 public:
  static inline Board* current = nullptr;
  static inline int clears = 0;
  void onCreate(const qm::SceneEvent&) override {
    const auto size = qm::Engine::current().contentSize();
    auto layer = qm::Group::create(view());
    layer->y = size.height;
    board_ = Board::create(qm::BoardConfig::battle());
    board_->x = (size.width - board_->getWidth()) / 2;
    board_->y = -160;
    layer->insert(board_);
    auto options = std::make_shared<qm::BoardOptions>();
    options->icons = {"fire_s", "water_s", "air_s", "earth_s", "meat", "coin"};
    options->brick = "brick";
    options->onItemClear = [](const std::string&, int, std::optional<bool>) { ++clears; };
    board_->init(options);
    board_->start();
    current = board_.get();
  }
  void onDestroy(const qm::SceneEvent&) override {
    board_->uninit();
    current = nullptr;
  }

 private:
  qm::BoardPtr board_;
};

// Cubes in the grid stand in their column; at rest they stand on their cell's centre.
int cubesOutsideTheirCell(Board& board, bool atRest) {
  int bad = 0;
  const BoardCore& core = board.core();
  core.forEachCube([&](CellPos p, const qm::CubePtr&) {
    auto cube = board.cubeAt(p.x, p.y);
    auto [x, y] = core.getDisplayPos(p.x, p.y);
    if (!cube || std::fabs(cube->x - x) > 1.01) ++bad;
    else if (atRest && std::fabs(cube->y - y) > 1e-6) ++bad;
  });
  return bad;
}

bool settled(Board& board) {
  const BoardCore& core = board.core();
  if (core.state() != BoardCore::STATE_NORMAL || core.getCubesCount() != 49) return false;
  bool moving = false;
  core.forEachCube([&](CellPos, const qm::CubePtr& c) { moving = moving || c->needMove; });
  return !moving;
}

TEST(BoardScenario, BotPlaysThirtyClearsAndEveryCubeStaysInItsCell) {
  TestApp app({.firstScene = "scn_boardtest", .before = [](qm::Engine& engine, const TempDir&) {
                 App::Options unused;
                 registerLayers(engine, unused);
                 engine.scenes().registerScene("scn_boardtest", [] { return std::make_unique<BoardTestScene>(); });
               }});
  qm::Engine& engine = app.engine();
  engine.step(2);
  ASSERT_NE(BoardTestScene::current, nullptr);
  Board& board = *BoardTestScene::current;
  BoardTestScene::clears = 0;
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
      ASSERT_EQ(cubesOutsideTheirCell(board, false), 0) << "clear " << clear << " frame " << waited;
    } while ((!settled(board) || waited++ < 3) && waited < 600);
    ASSERT_TRUE(settled(board)) << "clear " << clear;
    engine.step(40);  // wobbles and entrances end
    EXPECT_EQ(cubesOutsideTheirCell(board, true), 0) << "clear " << clear;
    if (clear == 1) {
      const auto shot = app.dir().path() / "board_after_clear.png";
      ASSERT_TRUE(engine.saveScreen(shot.string()));
      EXPECT_GT(std::filesystem::file_size(shot), 5000u);
      if (const char* keep = std::getenv("QM_KEEP_SHOTS")) {
        std::filesystem::copy_file(startShot, std::filesystem::path(keep) / "board_start.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "board_after_clear.png",
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }
  EXPECT_EQ(BoardTestScene::clears, 30 - noMove);
  engine.step(120);
  EXPECT_EQ(board.leavingCount(), 0u) << "every tile that left has removed itself";
}

}  // namespace
