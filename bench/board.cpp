// Board rules alone: frames of a board that a bot keeps busy, and the searches a frame
// or a tap runs (group search, no-move check).
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/board_core.h"
#include "battle/board_m3_core.h"
#include "battle/gameengine.h"
#include "core/transitionSP.h"
#include "platform/core/engine.h"
#include "platform/display/shape.h"

namespace {

using qm::BoardConfig;
using qm::BoardCore;
using qm::CellPos;

// Gives a new object at each call, so the callback that BM_WellBoardFrames adds stays with its own
// board.
std::shared_ptr<qm::BoardOptions> options() {
  auto o = std::make_shared<qm::BoardOptions>();
  o->icons = {"fire_s", "water_s", "air_s", "earth_s", "sword", "meat"};
  o->brick = "brick";
  return o;
}

// Taps the largest group whenever the board is settled.
bool tapLargest(BoardCore& board) {
  if (board.state() != BoardCore::STATE_NORMAL) return false;
  CellPos best{};
  size_t size = 0;
  // Every cube is asked for its group, so a group of five is found five times. Only a strictly
  // larger one replaces the best, so the first of equal groups wins.
  board.forEachCube([&](CellPos p, const qm::CubePtr&) {
    if (auto g = board.getLinkedCubesPositions(p.x, p.y); g && g->size() > size) size = g->size(), best = p;
  });
  // A lone cube is no move. With no group of two or more the board is left alone, and the caller
  // checks whether it is stuck.
  if (size < 2) return false;
  board.touch(qm::BoardTouch::Began, best);
  board.touch(qm::BoardTouch::Ended, best);
  return true;
}

void BM_BattleBoardFrames(benchmark::State& state) {
  BoardCore board(BoardConfig::battle(), 1136, std::make_shared<qm::SeededRandom>(3));
  auto o = options();
  board.init(o);
  board.start();
  int64_t frames = 0;
  for (auto _ : state) {
    tapLargest(board);
    board.enterFrame();
    // 49 cubes fill the 7 by 7 board, so the move check runs only when no cell is empty. Clearing
    // a stuck board gives the bot groups to tap again.
    if (board.getCubesCount() == 49 && !board.checkMoveAvaliabled()) board.clear();
    ++frames;
  }
  // kIsRate divides the count by the measured time, which turns it into frames a second.
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleBoardFrames);

void BM_WellBoardFrames(benchmark::State& state) {
  BoardCore board(BoardConfig::well(), 1136, std::make_shared<qm::SeededRandom>(3));
  auto o = options();
  // Starts a new game from within the frame that ended the old one. Capturing o by reference
  // matters: a copy of the shared pointer inside its own callback would keep the options alive for
  // ever.
  o->onGameOver = [&] { board.init(o), board.start(); };
  board.init(o);
  board.start();
  int64_t frames = 0;
  for (auto _ : state) {
    if (board.state() == BoardCore::STATE_NORMAL) {
      // Taps the same corner on every settled frame without looking for a group.
      board.touch(qm::BoardTouch::Began, {1, 1});
      board.touch(qm::BoardTouch::Ended, {1, 1});
    }
    board.enterFrame();
    ++frames;
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WellBoardFrames);

void BM_SwapBoardCascade(benchmark::State& state) {
  qm::BoardM3Core board(1136, std::make_shared<qm::SeededRandom>(5));
  board.init(options());
  board.start();
  int64_t frames = 0;
  for (auto _ : state) {
    // Removes one kind of cube each time the board settles, which sets off the next fall.
    if (board.state() == qm::BoardM3Core::STATE_NORMAL) board.clearByType("meat");
    board.enterFrame();
    ++frames;
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SwapBoardCascade);

// Solving: the no-move check over a full board with no group (the worst case: every
// cell is searched).
void BM_NoMoveCheckWorstCase(benchmark::State& state) {
  BoardCore board(BoardConfig::battle(), 1136, std::make_shared<qm::SeededRandom>(1));
  board.init(options());
  // A chequerboard: the neighbours above, below, left and right of each cell carry the other
  // digit, so no two equal cells touch.
  board.setLayout({"1212121", "2121212", "1212121", "2121212", "1212121", "2121212", "1212121"});
  for (auto _ : state) benchmark::DoNotOptimize(board.checkMoveAvaliabled());
}
BENCHMARK(BM_NoMoveCheckWorstCase);

void BM_GroupSearchWholeBoard(benchmark::State& state) {
  BoardCore board(BoardConfig::battle(), 1136, std::make_shared<qm::SeededRandom>(1));
  board.init(options());
  board.setLayout({"1111111", "1111111", "1111111", "1111111", "1111111", "1111111", "1111111"});
  // With one digit everywhere, the group found from the middle is all 49 cells. DoNotOptimize
  // keeps the compiler from dropping a call whose result is unused.
  for (auto _ : state) benchmark::DoNotOptimize(board.getLinkedCubesPositions(4, 4));
}
BENCHMARK(BM_GroupSearchWholeBoard);

// The same bot on a board with its view: one engine frame (tweens, chains, flights, the rules
// and the cubes' positions), drawing excluded as in headless play.
void BM_BattleBoardFrameWithView(benchmark::State& state) {
  qm::Engine engine({.headless = true, .windowWidth = 640, .windowHeight = 1136});
  transitionSP chains(engine.tweens());
  // Binds a pointer to a local object, so it has to be unbound before this function returns.
  transitionSP::bind(&chains);
  auto layer = qm::Group::create(engine.stage());
  layer->y = 1136;
  qm::BoardDeps deps;
  // Drawn shapes take the place of pictures, so no image file is loaded for the cubes.
  deps.itemImage = [](const std::string&) -> qm::DisplayPtr { return qm::Shape::rect(22, 22); };
  deps.image = [](const std::string&) -> qm::DisplayPtr { return qm::Shape::rect(10, 10); };
  deps.random = std::make_shared<qm::SeededRandom>(3);
  auto board = qm::Board::create(BoardConfig::battle(), deps);
  layer->insert(board);
  board->init(options());
  board->start();
  int64_t frames = 0;
  for (auto _ : state) {
    tapLargest(board->core());
    // The engine's step moves the board on here; enterFrame is not called by hand as in the
    // benchmarks above.
    engine.step(1);
    if (board->core().getCubesCount() == 49 && !board->core().checkMoveAvaliabled()) board->clear();
    ++frames;
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  // The board is shut down while chains is still bound, and the binding is removed only
  // afterwards.
  board->uninit();
  transitionSP::bind(nullptr);
}
BENCHMARK(BM_BattleBoardFrameWithView);

}  // namespace

BENCHMARK_MAIN();
