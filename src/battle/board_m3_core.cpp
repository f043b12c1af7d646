/*
 * Runs the swap board as a state machine whose transitions do the work on entry. A touch becomes a
 * swap, a line found in onSwapFinished starts a timed clear, and STATE_CLEARED packs the columns.
 * enterFrame then moves the cubes until they land, when the moved cells are checked for new lines.
 * lastMovedCubes_ carries those cells from regroup or fill to the landing step.
 */
#include "battle/board_m3_core.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

const char* stateName(int s) {
  static const char* names[] = {"STATE_READY",   "STATE_NORMAL",  "STATE_CLEARING",
                                "STATE_CLEARED", "STATE_FALLING", "STATE_FALLCOMPLETED",
                                "STATE_PAUSED",  "STATE_GAMEOVER"};
  return s >= 0 && s < 8 ? names[s] : "?";
}

}  // namespace

BoardM3Core::BoardM3Core(double contentHeight, std::shared_ptr<BoardRandom> random,
                         BoardEvents* events)
    : BoardGrid(BoardConfig::swapMatch(), contentHeight, std::move(random), events) {
  static_assert(BoardConfig::swapMatch().columns == kColumns &&
                BoardConfig::swapMatch().rows == kRows);
}

void BoardM3Core::init(std::shared_ptr<BoardOptions> options) {
  takeOptions(std::move(options));
  // No state has the value -1, so the setState below cannot be taken for a repeat and ignored.
  state_ = -1;
  setState(STATE_READY);
  reset();
  inited_ = true;
}

// state_ changes before the entry step, which may call setState again: a call with STATE_CLEARED
// returns with the board already in STATE_FALLING or STATE_NORMAL.
bool BoardM3Core::setState(int n) {
  if (n == state_) return false;
  state_ = n;
  if (std::getenv("QM_BOARD_TRACE")) std::fprintf(stderr, "board m3: %s\n", stateName(n));
  if (n == STATE_CLEARED) {
    regroup();
  } else if (n == STATE_FALLCOMPLETED) {
    CellList found;
    for (CellPos p : CellList(lastMovedCubes_)) TM_checkAndClear(found, p);
    if (found.size() >= 3) {
      setState(STATE_CLEARING);
      TM_Clear(found);
    } else {
      // With no line left the gaps are refilled; new cells fall and are checked in turn, and the
      // cascade ends when fill adds none.
      setState(fill() ? STATE_FALLING : STATE_NORMAL);
    }
  }
  return true;
}

void BoardM3Core::reset() {
  startSounds();
  clear();
  buildStartRows(kRows);
  setState(STATE_READY);
}

bool BoardM3Core::fill() {
  dropNewCubes(lastMovedCubes_);
  return !lastMovedCubes_.empty();
}

bool BoardM3Core::regroup() {
  packColumns(touchedCubes_);
  lastMovedCubes_ = touchedCubes_;
  const bool moved = !touchedCubes_.empty();
  if (moved)
    setState(STATE_FALLING);
  else
    setState(fill() ? STATE_FALLING : STATE_NORMAL);
  return moved;
}

void BoardM3Core::enterFrame() {
  if (!advanceTimers() || state_ != STATE_FALLING) return;
  // While cubes still go down this sets the state it already has, which does nothing; the first
  // other result runs the landing step.
  setState(moveCubes(5, false, false) == Step::Down ? STATE_FALLING : STATE_FALLCOMPLETED);
}

bool BoardM3Core::TM_checkAndClear(CellList& found, CellPos p) const {
  auto line = lineThrough(p);
  if (!line) return false;
  found.insert(found.end(), line->begin(), line->end());
  return true;
}

void BoardM3Core::TM_Clear(const CellList& found) {
  vanishCells(found);
  timers_.after(kClearMs, [this] { setState(STATE_CLEARED); });
}

void BoardM3Core::swap(CellPos a, CellPos b, std::function<void(CellPos, CellPos)> done) {
  swapCells(a, b, std::move(done), false);
}

void BoardM3Core::onSwapFinished(CellPos a, CellPos b) {
  CellList found;
  TM_checkAndClear(found, a);
  TM_checkAndClear(found, b);
  if (found.size() >= 3) {
    setState(STATE_CLEARING);
    TM_Clear(found);
    return;
  }
  // No callback this time: onSwapFinished would find no line again and swap the pair back and
  // forth without end.
  swap(a, b, nullptr);
  setState(STATE_NORMAL);
}

void BoardM3Core::touch(BoardTouch phase, CellPos at) {
  if (!alive_ || !inited_ || state_ != STATE_NORMAL || isPaused()) return;
  swapGesture(phase, at, true, [this](CellPos a, CellPos b) {
    swap(a, b, [this](CellPos x, CellPos y) { onSwapFinished(x, y); });
  });
}

CellList BoardM3Core::getCubesByType(const std::optional<std::string>& name) {
  CellList cells;
  if (name) {
    forEachCube([&](CellPos p, const CubePtr& cube) {
      if (cube->iconName == *name) cells.push_back(p);
    });
  } else {
    cells = halfTheCubes();
  }
  // The shuffle lets clearByType cut the list to its count and still take a random choice.
  shuffleCells(cells);
  return cells;
}

int BoardM3Core::clearByType(const std::string& name, std::optional<int> count) {
  CellList cells = getCubesByType(name);
  // With 4 matching cubes a count of 10 takes 4 and a count of -1 takes 0; no count takes all 4.
  const int take = count ? std::clamp(*count, 0, static_cast<int>(cells.size()))
                         : static_cast<int>(cells.size());
  cells.resize(static_cast<size_t>(take));
  vanishCells(cells);
  if (options_ && options_->onItemClear) options_->onItemClear(name, take, true);
  if (alive_) regroup();
  return take;
}

}  // namespace qm
