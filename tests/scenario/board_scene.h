#pragma once

// A board alone in a scene of the real game, with the real tiles, for bots that play it through
// the real touch path:
//
//   BoardGame game({.make = [] { return qm::Board::create(); }, .icons = {"meat", "coin"}});
//   qm::Board& board = *BoardScene::current;

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_layers.h"
#include "battle/gameengine.h"
#include "platform/core/engine.h"
#include "platform/scene/scene.h"
#include "support/test_app.h"

// The board's parent has its origin at the bottom-left corner of the screen, as in a battle.
class BoardScene final : public qm::Scene {
 public:
  struct Setup {
    std::function<qm::BoardPtr()> make;
    std::vector<std::string> icons;
    std::string brick;
  };
  static inline qm::Board* current = nullptr;
  // How many clears the board reported.
  static inline int clears = 0;

  explicit BoardScene(Setup setup) : setup_(std::move(setup)) {}
  void onCreate(const qm::SceneEvent&) override {
    const auto size = qm::Engine::current().contentSize();
    auto layer = qm::Group::create(view());
    layer->y = size.height;
    board_ = setup_.make();
    board_->x = (size.width - board_->getWidth()) / 2;
    board_->y = -160;
    layer->insert(board_);
    auto options = std::make_shared<qm::BoardOptions>();
    options->icons = setup_.icons;
    options->brick = setup_.brick;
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
  Setup setup_;
  qm::BoardPtr board_;
};

// The real game started on a BoardScene; its board stands once the constructor returns.
struct BoardGame {
  explicit BoardGame(BoardScene::Setup setup)
      : app({.firstScene = "scn_board", .before = [setup](qm::Engine& engine, const TempDir&) {
               App::Options unused;
               registerLayers(engine, unused);
               engine.scenes().registerScene(
                   "scn_board", [setup] { return std::make_unique<BoardScene>(setup); });
             }}) {
    app.engine().step(2);
  }
  TestApp app;
};

// Cubes in the grid stand in their column while they fall; at rest, on their cell's centre.
inline int cubesOffTheirCell(const qm::Board& board, bool atRest) {
  int bad = 0;
  board.forEachCube([&](qm::CellPos p, const qm::CubePtr&) {
    auto cube = board.cubeAt(p.x, p.y);
    auto [x, y] = board.getDisplayPos(p.x, p.y);
    if (!cube || std::fabs(cube->x - x) > 1.01)
      ++bad;
    else if (atRest && std::fabs(cube->y - y) > 1e-6)
      ++bad;
  });
  return bad;
}

// Copies a screenshot to $QM_KEEP_SHOTS, where that is set, to be looked at.
inline void keepShot(const std::filesystem::path& shot) {
  if (const char* keep = std::getenv("QM_KEEP_SHOTS"))
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                               std::filesystem::copy_options::overwrite_existing);
}
