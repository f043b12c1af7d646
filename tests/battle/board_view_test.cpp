/*
 * Checks the drawn board against its core in a headless engine: touches reach the right cell,
 * tiles rest at their cell's centre, and tiles that left the grid remove themselves. ViewFixture
 * wires engine, stage, board and stub images together; taps go in at screen positions and time
 * passes through engine.step(), so a test taps, steps and then compares. The core changes its grid
 * ahead of the tiles, which may still slide or fade, so several tests step on before they measure.
 * The aim cursor is tested by itself at the end, without and with its layout file.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/board_fixture.h"
#include "battle/gameengine.h"
#include "battle/obj_aim.h"
#include <fstream>

#include "core/transitionSP.h"
#include "support/tui_fixture.h"
#include "platform/core/engine.h"
#include "platform/display/shape.h"

namespace qm {
namespace {

// A headless 640 x 1136 engine and a board whose tiles are plain squares.
struct ViewFixture {
  Engine engine{{.headless = true, .windowWidth = 640, .windowHeight = 1136}};
  transitionSP chains{engine.tweens()};
  // The comma drops whatever bind() returns and stores true, which lets the call run as a member
  // initialiser. Members are built in declaration order, so chains exists by now and is bound
  // before the layer and the board are made.
  bool bound = (transitionSP::bind(&chains), true);
  GroupPtr layer = Group::create(engine.stage());
  std::shared_ptr<test::ScriptedRandom> random = std::make_shared<test::ScriptedRandom>(11);
  std::shared_ptr<BoardOptions> options = std::make_shared<BoardOptions>();
  BoardPtr board;
  std::vector<std::string> sounds;
  int reports = 0;

  explicit ViewFixture(BoardConfig config = BoardConfig::battle(), bool swapMatch = false) {
    BoardDeps deps;
    deps.itemImage = [](const std::string&) -> DisplayPtr { return Shape::rect(22, 22); };
    // Rays larger than the tiles, as in the game's art.
    deps.image = [](const std::string& name) -> DisplayPtr {
      return name == "images/ray.png" ? Shape::rect(40, 40) : Shape::rect(10, 10);
    };
    deps.playSound = [this](const std::string& id, int, bool) { sounds.push_back(id); };
    deps.random = random;
    options->icons = {"fire_s", "water_s", "sword", "meat"};
    options->onItemClear = [this](const std::string&, int, std::optional<bool>) { ++reports; };
    // With swapMatch set, the config argument is not used.
    board = swapMatch ? Board::createSwapMatch(deps) : Board::create(config, deps);
    layer->y = 1136;  // the board's parent has its origin at the bottom-left of the screen
    // Centres the board: 640 - 7 x 90 leaves 10, half of it on each side.
    board->x = 5;
    layer->insert(board);
    board->init(options);
    board->start();
  }

  // Every cube in the grid is drawn at its cell's centre, at rest.
  [[nodiscard]] int cubesOffTheirCell() const {
    int off = 0;
    const BoardCore& core = board->core();
    core.forEachCube([&](CellPos p, const CubePtr&) {
      auto cube = board->cubeAt(p.x, p.y);
      auto [x, y] = core.getDisplayPos(p.x, p.y);
      // A cell that the core fills but the view has no tile for counts as off too.
      if (!cube || std::fabs(cube->x - x) > 1.01 || std::fabs(cube->y - y) > 1e-6) ++off;
    });
    return off;
  }

  [[nodiscard]] std::optional<CellPos> largestGroup() const {
    std::optional<CellPos> best;
    // Starting at 1 leaves out lone tiles, so the result is empty when no group of two or more
    // exists. On equal sizes the first one found stays.
    size_t size = 1;
    board->core().forEachCube([&](CellPos p, const CubePtr&) {
      auto g = board->core().getLinkedCubesPositions(p.x, p.y);
      if (g && g->size() > size) size = g->size(), best = p;
    });
    return best;
  }
};

TEST(BoardView, TouchOnTheScreenFindsTheCellUnderIt) {
  ViewFixture f;
  // Cell (2, 1) spans x 95..185 and y 1046..1136 on the screen.
  EXPECT_EQ(f.board->cellAt(100, 1130), (CellPos{2, 1}));
  // x 94 is one short of column 2, and y 1040 is 96 above the bottom, in the second row.
  EXPECT_EQ(f.board->cellAt(94, 1040), (CellPos{1, 2}));
  f.board->setScale(0.5);
  // Cells are now 45 wide, so column 2 starts at 5 + 45 = 50 and x 51 lies just inside it.
  EXPECT_EQ(f.board->cellAt(5 + 46, 1136 - 1), (CellPos{2, 1}));
}

TEST(BoardView, TappedGroupLeavesAndNoCubeIsOffItsCellAtRest) {
  ViewFixture f;
  // Two seconds for the starting board to come to rest.
  f.engine.step(120);
  for (int clears = 0; clears < 5; ++clears) {
    auto at = f.largestGroup();
    ASSERT_TRUE(at);
    auto [x, y] = f.board->core().getDisplayPos(at->x, at->y);
    // Cell centres are in the board's own coordinates, while the engine takes taps in those of the
    // stage.
    const Point p = f.board->localToContent({x, y});
    f.engine.tap(p.x, p.y);
    f.engine.step(3);
    ASSERT_EQ(f.reports, clears + 1);
    for (int i = 0; i < 90; ++i) {
      f.engine.step(1);
      // This only says that the core is done: normal state and a full grid. The 40 frames after
      // the loop let the drawn tiles catch up.
      if (f.board->core().state() == BoardCore::STATE_NORMAL && f.board->core().getCubesCount() == 49) break;
    }
    f.engine.step(40);
    EXPECT_EQ(f.cubesOffTheirCell(), 0);
  }
  f.engine.step(120);
  EXPECT_EQ(f.board->leavingCount(), 0u) << "every leaving tile removed itself";
}

TEST(BoardView, WellTapsPushRowsThatRiseIntoTheirCells) {
  ViewFixture f(BoardConfig::well());
  f.engine.step(120);
  const double c = f.board->cellSize();
  for (int taps = 0; taps < 4; ++taps) {
    // Up is negative on the board, so the centre of the bottom row is half a cell below zero in y.
    const Point p = f.board->localToContent({c / 2, -c / 2});  // column 1, row 1
    f.engine.tap(p.x, p.y);
    // Waits for the report as well as the state, because the board is also NORMAL before the tap
    // has taken effect.
    for (int i = 0; i < 240 && !(f.board->core().state() == BoardCore::STATE_NORMAL && f.reports == taps + 1); ++i)
      f.engine.step(1);
    f.engine.step(60);
    ASSERT_EQ(f.board->core().state(), BoardCore::STATE_NORMAL);
    EXPECT_EQ(f.cubesOffTheirCell(), 0) << "tap " << taps;
  }
  EXPECT_GE(f.reports, 4);
  f.engine.step(90);
  EXPECT_EQ(f.board->leavingCount(), 0u) << "tiles fell off the screen and removed themselves";
}

TEST(BoardView, UninitStopsTilesThatAlreadyLeftTheGrid) {
  ViewFixture f;
  // Two fire_s and two water_s cubes, so the two calls below send off four tiles.
  f.board->core().setLayout({"", "", "", "", "", "", "1122"});
  f.board->core().clearByType("fire_s");
  f.board->core().clearByType("water_s");
  ASSERT_EQ(f.board->leavingCount(), 4u);
  const int before = f.board->numChildren();
  f.board->uninit();
  EXPECT_EQ(f.board->leavingCount(), 0u);
  // Leaving tiles are still children of the board although the grid has let them go; uninit() has
  // to take them off as well.
  EXPECT_EQ(f.board->numChildren(), before - 4);
  const size_t tweens = f.engine.tweens().size();
  f.engine.step(5);
  // A tile that was not stopped could go on to start further tweens, which would raise the count.
  EXPECT_LE(f.engine.tweens().size(), tweens);
  f.board->uninit();  // twice is harmless
}

TEST(BoardView, SwordRaysStayInsideTheirOwnCell) {
  // Reaching into the next cells a ray would tint their tiles.
  ViewFixture f;
  int swords = 0;
  const BoardCore& core = f.board->core();
  core.forEachCube([&](CellPos p, const CubePtr&) {
    auto cube = f.board->cubeAt(p.x, p.y);
    if (!cube || cube->iconName != "sword") return;
    ++swords;
    // A failed ASSERT returns from the lambda only, so the remaining cubes are still checked.
    ASSERT_GE(cube->inner->children().size(), 2u);
    // The ray is the first child. Its stub image is 40 wide against 22 for the item, so its drawn
    // bounds have to be held within the tile's background.
    const Bounds ray = cube->inner->children().front()->contentBounds();
    const Bounds tile = cube->bg->contentBounds();
    EXPECT_GE(ray.xMin, tile.xMin - 0.5);
    EXPECT_LE(ray.xMax, tile.xMax + 0.5);
    EXPECT_GE(ray.yMin, tile.yMin - 0.5);
    EXPECT_LE(ray.yMax, tile.yMax + 0.5);
  });
  // Without a single sword on the board the checks above would pass untested.
  EXPECT_GT(swords, 0);
}

TEST(BoardView, PauseFadesTheBoardAndResumeBringsItBack) {
  ViewFixture f;
  f.board->pause();
  f.engine.step(20);
  EXPECT_NEAR(f.board->alpha, 0.5, 1e-6);
  f.board->resume();
  f.engine.step(20);
  EXPECT_NEAR(f.board->alpha, 1, 1e-6);
  EXPECT_FALSE(f.board->isPaused());
}

TEST(SwapBoardView, TapTapSwapsThroughTheCursorAndTheLineVanishes) {
  ViewFixture f(BoardConfig::swapMatch(), true);
  BoardM3Core& core = *f.board->m3();
  // 1 fire, 2 water, 3 sword, 4 meat; swapping (1,1) with (1,2) makes 4-4-4 along the bottom.
  core.setLayout({"1234123", "3412341", "1234123", "3412341", "1234123", "4412341", "2441234"});
  f.engine.step(60);
  auto at = [&](int col, int row) {
    auto [x, y] = f.board->getDisplayPos(col, row);
    return f.board->localToContent({x, y});
  };
  auto sword = f.board->cubeAt(3, 7);
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->imageName, "sword") << "the plain tile, not the weapon";
  EXPECT_EQ(sword->inner->children().size(), 2u) << "tile and touch rectangle, no ray";

  const auto a = at(1, 1), b = at(1, 2);
  // Tap positions were worked out before the swap; cells stay put while tiles move.
  f.engine.tap(a.x, a.y);
  f.engine.step(3);
  ASSERT_EQ(core.selectedCell(), (CellPos{1, 1}));
  EXPECT_TRUE(f.board->aim().isVisible);
  EXPECT_NEAR(f.board->aim().x, f.board->cubeAt(1, 1)->x, 1e-6);
  // Held before the swap, since cubeAt(1, 1) may give another tile once the pair has changed
  // places.
  const auto moving = f.board->cubeAt(1, 1);
  f.engine.tap(b.x, b.y);
  f.engine.step(4);
  EXPECT_FALSE(f.board->aim().isVisible);
  EXPECT_LT(moving->y, f.board->getDisplayPos(1, 1).second - 1) << "the tile slides up toward its neighbour";
  f.engine.step(12);  // the 200 ms swap ends and the line clears
  EXPECT_EQ(core.state(), BoardM3Core::STATE_CLEARING);
  // 49 less the line of three: the gaps stay open while the board is CLEARING.
  EXPECT_EQ(core.getCubesCount(), 46);
  EXPECT_EQ(f.board->leavingCount(), 3u) << "the three tiles vanish";
  // The core can be back to normal while tiles still fade, so the loop waits for both.
  for (int i = 0; i < 600 && (core.state() != BoardM3Core::STATE_NORMAL || f.board->leavingCount() > 0); ++i)
    f.engine.step(1);
  EXPECT_EQ(core.state(), BoardM3Core::STATE_NORMAL);
  EXPECT_EQ(core.getCubesCount(), 49);
  int off = 0;
  core.forEachCube([&](CellPos p, const CubePtr&) {
    auto cube = f.board->cubeAt(p.x, p.y);
    auto [x, y] = core.getDisplayPos(p.x, p.y);
    if (!cube || std::fabs(cube->x - x) > 1e-6 || std::fabs(cube->y - y) > 1e-6) ++off;
  });
  EXPECT_EQ(off, 0);
  EXPECT_EQ(f.reports, 0) << "swap matches are not reported";

  f.board->pause();
  f.engine.step(30);
  EXPECT_NEAR(f.board->alpha, 0.5, 1e-6);
  // The same cell was selected by a tap earlier, so the pause is what makes the difference.
  f.engine.tap(a.x, a.y);
  f.engine.step(3);
  EXPECT_FALSE(core.selectedCell()) << "a paused board swallows touches";
}

TEST(AimCursor, BreathesOutTenUnitsAndBackInTwentyFrames) {
  auto aim = AimCursor::create(90);
  auto tl = aim->corner("tl"), br = aim->corner("br");
  ASSERT_TRUE(tl && br && aim->corner("tr") && aim->corner("bl"));
  // Resting places are read from the cursor, so the test checks the movement and not the size of
  // the frame.
  const double tlx = tl->x, tly = tl->y, brx = br->x, bry = br->y;
  for (int i = 0; i < 10; ++i) aim->enterFrame();
  EXPECT_EQ(aim->offset(), 10);
  // One unit a frame, outwards: top-left loses 10 in x and y, bottom-right gains 10.
  EXPECT_EQ(tl->x, tlx - 10);
  EXPECT_EQ(tl->y, tly - 10);
  EXPECT_EQ(br->x, brx + 10);
  EXPECT_EQ(br->y, bry + 10);
  for (int i = 0; i < 10; ++i) aim->enterFrame();
  EXPECT_EQ(aim->offset(), 0);
  EXPECT_EQ(tl->x, tlx);
  // Frame 21 starts the next breath, so the cycle repeats without a rest at zero.
  aim->enterFrame();
  EXPECT_EQ(aim->offset(), 1);
}

class AimLayout : public test::TuiFixture {};

TEST_F(AimLayout, TheGameLayoutHoldsTheFourCornersAndBreathes) {
  std::ifstream in(std::string(QM_RES_DIR) + "/obj_aim.tui");
  ASSERT_TRUE(in) << "res/obj_aim.tui";
  // Stored under the file's name before the cursor is created, because create() looks for its
  // layout then.
  layouts["obj_aim.tui"] = nlohmann::json::parse(in);
  auto aim = AimCursor::create(90);
  ASSERT_TRUE(aim->tui()) << "built from the layout";
  // Half of the 90 unit cell to the left and half downwards.
  EXPECT_EQ(aim->tui()->x, -45);
  EXPECT_EQ(aim->tui()->y, 45);
  auto tl = aim->corner("tl"), br = aim->corner("br");
  ASSERT_TRUE(tl && br);
  EXPECT_LT(tl->x, br->x);
  EXPECT_LT(tl->y, br->y) << "top-left above bottom-right on screen";
  const double x0 = tl->x;
  for (int i = 0; i < 10; ++i) aim->enterFrame();
  EXPECT_EQ(tl->x, x0 - 10);
  for (int i = 0; i < 10; ++i) aim->enterFrame();
  EXPECT_EQ(tl->x, x0);
}

}  // namespace
}  // namespace qm
