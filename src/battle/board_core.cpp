/*
 * Drives the board as a state machine advanced once per frame. A tap in the normal state removes a
 * group and starts a fall; motion runs until nothing moves, and the completed states then decide
 * between another fall, a new row, closing columns or rest. Stages run in a fixed order and read
 * the state left by the one before, so several changes can happen in one frame. Callbacks into the
 * scene may end the board, which is why alive_ is tested after them.
 */
#include "battle/board_core.h"

namespace qm {

BoardCore::BoardCore(BoardConfig config, double contentHeight, std::shared_ptr<BoardRandom> random,
                     BoardEvents* events)
    : BoardGrid(config, contentHeight, std::move(random), events), rightEdge_(config.columns) {}

void BoardCore::init(std::shared_ptr<BoardOptions> options) {
  if (!options) log("init without options; the board stays empty");
  takeOptions(std::move(options));
  rightEdge_ = config_.columns;
  onNoMoreTap_ = options_->onNoMoreTap;
  if (maxColor() < 3) log("fewer than three tile kinds; the start board may hold lines");
  setState(STATE_READY);
  reset();
  // Set last, so touches are ignored until the start board stands.
  inited_ = true;
}

// ---------------------------------------------------------------- leaving

bool BoardCore::isElement(const CoreCube& cube) const {
  // A sword tile is judged by the image in sword_, so a sword shown as fire_s counts as an
  // element.
  const std::string& image = cube.iconName == "sword" ? sword_ : cube.iconName;
  return image == "fire_s" || image == "water_s" || image == "air_s" || image == "earth_s";
}

void BoardCore::leave(const CubePtr& cube, bool forceVanish) {
  CubeExit exit;
  // Forced vanishing and swap boards come first and override the configured flight.
  if (forceVanish || config_.swapInput)
    exit = CubeExit::Vanish;
  else if (config_.discardFlight == DiscardFlight::OffScreen)
    exit = CubeExit::OffScreen;
  else
    exit = isElement(*cube) ? CubeExit::SpellBar : CubeExit::Vanish;
  events_->cubeLeft(*cube, exit);
}

void BoardCore::discardAt(int col, int row, bool forceVanish) {
  // The cube is taken out before its leaving is reported; an empty cell reports nothing.
  if (CubePtr cube = takeOut(col, row)) leave(cube, forceVanish);
}

// ---------------------------------------------------------------- start board

void BoardCore::reset() {
  startSounds();
  rightEdge_ = config_.columns;
  clear();
  buildStartRows(config_.startRows);
  setState(STATE_READY);
}

// ---------------------------------------------------------------- the cycle

void BoardCore::enterFrame() {
  if (!advanceTimers()) return;
  // Stage 2: the idle refill.
  if (state_ == STATE_NORMAL && config_.idleRefill) {
    if (config_.swapInput) swapRefillLines();
    // fill returns a list only when cubes were added, so the search for a move runs once per
    // refill and not on every idle frame.
    if (auto filled = fill()) {
      if (config_.swapInput) {
        lastRefill_ = *filled;
      } else if (!checkMoveAvaliabled()) {
        noMoveShake();
        if (onNoMoreTap_) onNoMoreTap_();
        if (!alive_) return;
      }
    }
  }
  // Stage 3: motion.
  if (state_ == STATE_FALLING || state_ == STATE_RISING || state_ == STATE_SHIFTING) motion();
  // Stage 4..7.
  if (state_ == STATE_FALLCOMPLETED) fallCompleted();
  // The game-over state must survive the rest of the frame, and a board ended by a callback must
  // not be touched.
  if (!alive_ || state_ == STATE_GAMEOVER) return;
  if (state_ == STATE_RISECOMPLETED) setState(STATE_NORMAL);
  if (state_ == STATE_CHECKBLANKCOLUMN) checkBlankColumn();
  // Comes after the column check on purpose: the next look for a blank column waits until the next
  // frame.
  if (state_ == STATE_SHIFTCOMPLETED) setState(STATE_CHECKBLANKCOLUMN);
}

void BoardCore::motion() {
  // Kept because the state is overwritten below, and the completed state depends on which motion
  // has just run out.
  const int began = state_;
  switch (moveCubes(began == STATE_SHIFTING ? 20 : 5, true, config_.columnCompaction)) {
    case Step::Down:
      return setState(STATE_FALLING);
    case Step::Up:
      return setState(STATE_RISING);
    case Step::Left:
      return setState(STATE_SHIFTING);
    case Step::None:
      break;
  }
  setState(began == STATE_FALLING  ? STATE_FALLCOMPLETED
           : began == STATE_RISING ? STATE_RISECOMPLETED
                                   : STATE_SHIFTCOMPLETED);
}

// Sets the falling state first, so motion runs on later frames until the packed columns have
// settled.
void BoardCore::regroup() {
  setState(STATE_FALLING);
  packColumns(touchedCubes_);
}

void BoardCore::fallCompleted() {
  if (!touchedCubes_.empty()) {
    if (config_.autoLineClear) lineClear();
    if (!alive_) return;
    regroup();
  }
  // After a regroup the state is falling again, so the row push and column check wait for a fall
  // that leaves no touched cubes.
  if (state_ != STATE_FALLCOMPLETED) return;
  setState(STATE_NORMAL);
  if (config_.rowPush && !append()) {
    setState(STATE_GAMEOVER);
    if (options_ && options_->onGameOver) options_->onGameOver();
    // Leaving here keeps the column check from overwriting the game-over state.
    return;
  }
  if (config_.columnCompaction) setState(STATE_CHECKBLANKCOLUMN);
}

std::optional<CellList> BoardCore::fill() {
  CellList filled;
  dropNewCubes(filled);
  if (filled.empty()) return std::nullopt;
  // Every new cube sets the state, so lastState follows as it always has.
  for (size_t i = 0; i < filled.size(); ++i) setState(STATE_FALLING);
  return filled;
}

// Swap boards mark cubes as they search and report whether any was newly marked. Tap boards change
// nothing and stop at the first group of minGroup or more.
bool BoardCore::checkMoveAvaliabled() {
  if (config_.swapInput) {
    bool marked = false;
    // Every cube not marked movable is marked anew; any marking counts as a move.
    forEachCube([&](CellPos p, const CubePtr& cube) {
      if (cube->moveabled.value_or(false)) return;
      cube->moveabled = markMoveable(p);
      marked = true;
    });
    return marked;
  }
  const std::string& brick = options_ ? options_->brick : std::string();
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= config_.rows; ++row) {
      if (!cell(col, row)) continue;
      auto group = getLinkedCubesPositions(col, row);
      if (!group) continue;
      // Brick groups only shake when tapped, so they do not count as a move.
      if (!brick.empty() && kindName(*cell(col, row)) == brick) continue;
      if (static_cast<int>(group->size()) >= config_.minGroup) return true;
    }
  }
  return false;
}

void BoardCore::noMoveShake() {
  forEachCube([&](CellPos, const CubePtr& cube) { events_->cubeShake(*cube, true, 1, 1.1); });
}

// Returns nothing for an empty or sealed start cell. With clear magic on, the group is every cube
// of the same cubeIdx, touching or not; otherwise it is the connected patch, start cell first.
std::optional<CellList> BoardCore::getLinkedCubesPositions(int col, int row) const {
  const CubePtr& start = getCubeByPos(col, row);
  if (!start || start->isSeal) return std::nullopt;
  CellList group;
  if (useClearMagic) {
    forEachCube([&](CellPos p, const CubePtr& c) {
      if (c->cubeIdx == start->cubeIdx) group.push_back(p);
    });
    return group;
  }
  const int idx = start->cubeIdx;
  std::vector<char> seen(static_cast<size_t>(config_.columns * config_.rows), 0);
  // Cells are numbered column by column from 0: with 7 rows, column 2 row 3 is 1 * 7 + 2 = 9.
  auto index = [&](CellPos p) { return static_cast<size_t>((p.x - 1) * config_.rows + (p.y - 1)); };
  // Depth-first, neighbours tried left, right, below, above; a joined cell is walked at once.
  std::function<void(CellPos)> walk = [&](CellPos p) {
    const CellPos next[4] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
    for (CellPos n : next) {
      if (!inGrid(n.x, n.y) || seen[index(n)]) continue;
      const CubePtr& c = cell(n.x, n.y);
      if (!c || c->isSeal || c->cubeIdx != idx) continue;
      // Marked before walking on, so no cell is listed twice and the recursion ends.
      seen[index(n)] = 1;
      group.push_back(n);
      walk(n);
    }
  };
  group.push_back({col, row});
  seen[index({col, row})] = 1;
  walk({col, row});
  return group;
}

// ---------------------------------------------------------------- touch

void BoardCore::touch(BoardTouch phase, CellPos cell) {
  // Taps count only on a settled board; during a fall or a clear they are dropped, not queued.
  if (!alive_ || !inited_ || isPaused() || state_ != STATE_NORMAL) return;
  if (config_.swapInput)
    return swapGesture(phase, cell, false, [this](CellPos a, CellPos b) {
      swap(a, b, [this](CellPos x, CellPos y) { onSwapFinished(x, y); });
    });
  if (phase == BoardTouch::Began) return refreshCubes();
  if (phase == BoardTouch::Ended) tapEnded(cell);
}

void BoardCore::tapEnded(CellPos at) {
  // Remembered here because the flag is switched off before the removal. A tap on an empty cell, a
  // brick or too small a group returns earlier and leaves the magic unspent.
  const bool magic = useClearMagic;
  if (!magic) refreshCubes();
  auto group = getLinkedCubesPositions(at.x, at.y);
  if (!group) return;
  // A copy of the pointer keeps the cube alive even if the scene's report changes the cell.
  const CubePtr released = cell(at.x, at.y);
  const std::string& brick = options_->brick;
  if (!brick.empty() && kindName(*released) == brick) {
    for (CellPos p : *group) events_->cubeShake(*cell(p.x, p.y), false, 1, 1.1);
    events_->sound("shake", random_->between(1, 200));
    return;
  }
  if (config_.minGroupEnforced && static_cast<int>(group->size()) < config_.minGroup) {
    for (CellPos p : *group) {
      events_->cubeShake(*cell(p.x, p.y), false, 1, 1.1);
      events_->sound("shake", random_->between(1, 200));
    }
    return;
  }
  if (options_->onItemClear)
    options_->onItemClear(released->iconName, static_cast<int>(group->size()), std::nullopt);
  if (!alive_) return;
  // Blocks further taps, also while the magic's delay runs; the regroup after the removal moves
  // the state on.
  setState(STATE_CLEARING);
  useClearMagic = false;
  if (magic) {
    events_->sound("clearready", 0);
    events_->clearMagicAim(at);
    // The group is copied into the timer because the local list is gone when it fires.
    timers_.after(kClearMagicMs, [this, g = *group] {
      events_->sound("clearmagic", 0);
      removeGroup(g);
    });
    return;
  }
  removeGroup(*group);
}

void BoardCore::removeGroup(const CellList& group) {
  // The scene may have changed cells inside its report; an emptied cell is skipped.
  for (CellPos p : group) discardAt(p.x, p.y, false);
  // Runs once after all cells are emptied, so the columns are packed together and not tile by
  // tile.
  regroup();
}

}  // namespace qm
