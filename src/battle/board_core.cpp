#include "battle/board_core.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace qm {

BoardCore::BoardCore(BoardConfig config, double contentHeight, std::shared_ptr<BoardRandom> random,
                     BoardEvents* events)
    : config_(config),
      c_(config.cellSize(contentHeight)),
      random_(random ? std::move(random) : std::make_shared<SeededRandom>(1)),
      events_(events ? events : &nullEvents_),
      grid_(static_cast<size_t>(std::max(0, config.columns * config.rows))),
      rightEdge_(config.columns) {}

void BoardCore::log(const std::string& line) const { logWarn("board: " + line); }

void BoardCore::init(std::shared_ptr<BoardOptions> options) {
  if (!options) {
    log("init without options; the board stays empty");
    options = std::make_shared<BoardOptions>();
  }
  options_ = std::move(options);
  resetIcons(options_->icons, options_->extraIcons);
  rightEdge_ = config_.columns;
  onNoMoreTap_ = options_->onNoMoreTap;
  onPaused_ = options_->onPaused;
  onResumed_ = options_->onResumed;
  sword_ = options_->sword.empty() ? "fist" : options_->sword;
  if (maxColor() < 3) log("fewer than three tile kinds; the start board may hold lines");
  setState(STATE_READY);
  reset();
  inited_ = true;
}

void BoardCore::uninit() {
  alive_ = false;
  timers_.clear();
  resumeRunning_ = false;
  swapping_ = false;
}

// ---------------------------------------------------------------- kinds

int BoardCore::canon(int idx) const {
  if (idx < 1 || idx > static_cast<int>(allIcons_.size())) return idx;
  return getIconIdx(allIcons_[idx - 1]);
}

int BoardCore::getIconIdx(const std::string& name) const {
  auto it = std::find(allIcons_.begin(), allIcons_.end(), name);
  return it == allIcons_.end() ? -1 : static_cast<int>(it - allIcons_.begin()) + 1;
}

std::string BoardCore::kindName(const CoreCube& cube) const {
  const int n = static_cast<int>(allIcons_.size());
  if (cube.cubeIdx >= 1 && cube.cubeIdx <= n) return allIcons_[cube.cubeIdx - 1];
  const int f = cube.cubeIdx - n - 1;
  if (f >= 0 && f < static_cast<int>(foreign_.size())) return foreign_[f];
  return cube.iconName;
}

void BoardCore::resetIcons(std::vector<std::string> icons, std::vector<std::string> extraIcons) {
  icons_ = std::move(icons);
  extraIcons_ = std::move(extraIcons);
  allIcons_ = icons_;
  allIcons_.insert(allIcons_.end(), extraIcons_.begin(), extraIcons_.end());
  reindex();
}

// Cubes keep their look across new lists, so their kind follows their name: a cube whose
// name is no longer listed becomes a kind of its own and joins only cubes that look alike.
void BoardCore::reindex() {
  foreign_.clear();
  for (auto& cube : grid_) {
    if (!cube) continue;
    int idx = getIconIdx(cube->iconName);
    if (idx < 0) {
      auto it = std::find(foreign_.begin(), foreign_.end(), cube->iconName);
      if (it == foreign_.end()) it = foreign_.insert(foreign_.end(), cube->iconName);
      idx = static_cast<int>(allIcons_.size() + (it - foreign_.begin())) + 1;
    }
    cube->cubeIdx = idx;
  }
}

int BoardCore::drawKind(int ex1, int ex2, int ex3) {
  const int n = maxColor();
  if (n <= 0) return 0;
  auto excluded = [&](int i) {
    const int k = canon(i);
    return (ex1 > 0 && k == ex1) || (ex2 > 0 && k == ex2) || (ex3 > 0 && k == ex3);
  };
  if (config_.softExclusion) {
    int d = random_->between(1, n);
    if (excluded(d)) d = random_->between(1, n);
    return canon(d);
  }
  // Draw among the allowed kinds only, so the draw always ends.
  std::vector<int> allowed;
  for (int i = 1; i <= n; ++i)
    if (!excluded(i)) allowed.push_back(i);
  if (allowed.empty()) {
    if (!warnedExcluded_) log("every tile kind is excluded; drawing from all");
    warnedExcluded_ = true;
    return canon(random_->between(1, n));
  }
  return canon(allowed[random_->between(1, static_cast<int>(allowed.size())) - 1]);
}

bool BoardCore::isElement(const CoreCube& cube) const {
  const std::string& image = cube.iconName == "sword" ? sword_ : cube.iconName;
  return image == "fire_s" || image == "water_s" || image == "air_s" || image == "earth_s";
}

// ---------------------------------------------------------------- grid

const CubePtr& BoardCore::getCubeByPos(int col, int row) const {
  static const CubePtr none;
  return inGrid(col, row) ? cell(col, row) : none;
}

int BoardCore::idxAt(int col, int row) const {
  const CubePtr& c = getCubeByPos(col, row);
  return c ? c->cubeIdx : -1;
}

int BoardCore::getCubesCount() const {
  return static_cast<int>(std::count_if(grid_.begin(), grid_.end(), [](const CubePtr& c) { return c != nullptr; }));
}

int BoardCore::getTopY() const {
  int top = 0;
  forEachCube([&](CellPos p, const CubePtr&) { top = std::max(top, p.y); });
  return top;
}

void BoardCore::forEachCube(const std::function<void(CellPos, const CubePtr&)>& fn) const {
  for (int col = 1; col <= config_.columns; ++col)
    for (int row = 1; row <= config_.rows; ++row)
      if (const CubePtr& c = cell(col, row)) fn({col, row}, c);
}

std::pair<double, double> BoardCore::getDisplayPos(int col, int row) const {
  return {std::floor((col - 1) * c_ + c_ / 2), std::floor(-row * c_ + c_ / 2)};
}

CellPos BoardCore::getGridPos(double x, double y, double boardX, double boardY, double boardScale,
                              double contentHeight) const {
  const double size = c_ * (boardScale == 0 ? 1 : boardScale);
  return {static_cast<int>(std::floor((x - boardX) / size)) + 1,
          static_cast<int>(std::floor((contentHeight - y + boardY) / size)) + 1};
}

CubePtr BoardCore::makeCube(int idx) {
  if (idx < 1 || idx > static_cast<int>(allIcons_.size())) return nullptr;
  auto cube = std::make_shared<CoreCube>();
  cube->id = nextId_++;
  cube->cubeIdx = canon(idx);
  cube->iconName = allIcons_[idx - 1];
  return cube;
}

void BoardCore::placeNew(int col, int row, const CubePtr& cube, double x, double y, CubeOrigin origin) {
  cell(col, row) = cube;
  cube->x = cube->orgX = x;
  cube->y = cube->orgY = y;
  events_->cubeMade(*cube, origin, col);
}

void BoardCore::leave(const CubePtr& cube, bool forceVanish) {
  CubeExit exit;
  if (forceVanish || config_.swapInput)
    exit = CubeExit::Vanish;
  else if (config_.discardFlight == DiscardFlight::OffScreen)
    exit = CubeExit::OffScreen;
  else
    exit = isElement(*cube) ? CubeExit::SpellBar : CubeExit::Vanish;
  events_->cubeLeft(*cube, exit);
}

void BoardCore::discardAt(int col, int row, bool forceVanish) {
  if (!inGrid(col, row)) return;
  CubePtr cube = std::move(cell(col, row));
  cell(col, row) = nullptr;
  if (cube) leave(cube, forceVanish);
}

// ---------------------------------------------------------------- start board

void BoardCore::reset() {
  for (int i = 1; i <= 5; ++i) events_->sound("cubeappear", i * 200 + random_->between(200, 500));
  rightEdge_ = config_.columns;
  clear();
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= std::min(config_.startRows, config_.rows); ++row) {
      int across = -1, up = -1;
      if (col > 2 && idxAt(col - 1, row) > 0 && idxAt(col - 1, row) == idxAt(col - 2, row)) across = idxAt(col - 1, row);
      if (row > 2 && idxAt(col, row - 1) > 0 && idxAt(col, row - 1) == idxAt(col, row - 2)) up = idxAt(col, row - 1);
      CubePtr cube = makeCube(drawKind(across, up));
      if (!cube) continue;
      auto [x, y] = getDisplayPos(col, row);
      placeNew(col, row, cube, x, y, CubeOrigin::StartBoard);
    }
  }
  setState(STATE_READY);
}

// ---------------------------------------------------------------- the cycle

void BoardCore::enterFrame() {
  if (!alive_ || !inited_) return;
  timers_.advance();
  if (!alive_) return;
  // Stage 2: the idle refill.
  if (state_ == STATE_NORMAL && config_.idleRefill) {
    if (config_.swapInput) swapRefillLines();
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
  if (!alive_ || state_ == STATE_GAMEOVER) return;
  if (state_ == STATE_RISECOMPLETED) setState(STATE_NORMAL);
  if (state_ == STATE_CHECKBLANKCOLUMN) checkBlankColumn();
  if (state_ == STATE_SHIFTCOMPLETED) setState(STATE_CHECKBLANKCOLUMN);
}

void BoardCore::motion() {
  const int began = state_;
  const double m = began == STATE_SHIFTING ? 20 : 5;
  int outcome = began == STATE_FALLING ? STATE_FALLCOMPLETED
                : began == STATE_RISING ? STATE_RISECOMPLETED
                                        : STATE_SHIFTCOMPLETED;
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= config_.rows; ++row) {
      CoreCube* cube = cell(col, row).get();
      if (!cube) continue;
      cube->x = std::floor(cube->x);
      cube->y = std::floor(cube->y);
      if (!cube->needMove) continue;
      const double dy = std::fabs(cube->ty - cube->y);
      if (cube->y != cube->ty && cube->ty > cube->y) {
        cube->y = std::floor(cube->y + std::max(m, dy / 3));
        if (cube->y >= cube->ty) cube->y = cube->orgY = cube->ty, cube->orgX = cube->x;
        outcome = STATE_FALLING;
      } else if (cube->y != cube->ty) {
        cube->y = std::floor(cube->y - std::max(m, dy / 3));
        if (cube->y <= cube->ty) cube->y = cube->orgY = cube->ty, cube->orgX = cube->x;
        outcome = STATE_RISING;
      } else if (cube->x != cube->tx && config_.columnCompaction) {
        cube->x = std::floor(cube->x - std::max(m, std::fabs(cube->tx - cube->x) / 3));
        if (cube->x <= cube->tx) cube->x = cube->orgX = cube->tx, cube->orgY = cube->y;
        outcome = STATE_SHIFTING;
      } else {
        cube->needMove = false;
      }
    }
  }
  setState(outcome);
}

void BoardCore::regroup() {
  setState(STATE_FALLING);
  touchedCubes_.clear();
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= config_.rows; ++row) {
      if (cell(col, row)) continue;
      for (int above = row + 1; above <= config_.rows; ++above) {
        if (!cell(col, above)) continue;
        CubePtr& target = cell(col, row);
        target = std::move(cell(col, above));
        cell(col, above) = nullptr;
        auto [x, y] = getDisplayPos(col, row);
        target->needMove = true;
        target->tx = x;
        target->ty = y;
        touchedCubes_.push_back({col, row});
        break;
      }
    }
  }
}

void BoardCore::fallCompleted() {
  if (!touchedCubes_.empty()) {
    if (config_.autoLineClear) lineClear();
    if (!alive_) return;
    regroup();
  }
  if (state_ != STATE_FALLCOMPLETED) return;
  setState(STATE_NORMAL);
  if (config_.rowPush && !append()) {
    setState(STATE_GAMEOVER);
    if (options_ && options_->onGameOver) options_->onGameOver();
    return;
  }
  if (config_.columnCompaction) setState(STATE_CHECKBLANKCOLUMN);
}

std::optional<CellList> BoardCore::fill() {
  CellList filled;
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= config_.rows; ++row) {
      if (cell(col, row)) continue;
      CubePtr cube = makeCube(drawKind());
      if (!cube) return std::nullopt;
      auto [x, y] = getDisplayPos(col, row + config_.rows);
      auto [tx, ty] = getDisplayPos(col, row);
      cube->needMove = true;
      cube->tx = tx;
      cube->ty = ty;
      placeNew(col, row, cube, x, y, CubeOrigin::Refill);
      setState(STATE_FALLING);
      filled.push_back({col, row});
    }
  }
  if (filled.empty()) return std::nullopt;
  return filled;
}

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
      if (!brick.empty() && kindName(*cell(col, row)) == brick) continue;
      if (static_cast<int>(group->size()) >= config_.minGroup) return true;
    }
  }
  return false;
}

void BoardCore::noMoveShake() {
  forEachCube([&](CellPos, const CubePtr& cube) { events_->cubeShake(*cube, true, 1, 1.1); });
}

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
  std::vector<char> seen(grid_.size(), 0);
  auto index = [&](CellPos p) { return static_cast<size_t>((p.x - 1) * config_.rows + (p.y - 1)); };
  // Depth-first, neighbours tried left, right, below, above; a joined cell is walked at once.
  std::function<void(CellPos)> walk = [&](CellPos p) {
    const CellPos next[4] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
    for (CellPos n : next) {
      if (!inGrid(n.x, n.y) || seen[index(n)]) continue;
      const CubePtr& c = cell(n.x, n.y);
      if (!c || c->isSeal || c->cubeIdx != idx) continue;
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
  if (!alive_ || !inited_ || isPaused_ || state_ != STATE_NORMAL) return;
  if (config_.swapInput) return swapTouch(phase, cell);
  if (phase == BoardTouch::Began) return refreshCubes();
  if (phase == BoardTouch::Ended) tapEnded(cell);
}

void BoardCore::tapEnded(CellPos at) {
  const bool magic = useClearMagic;
  if (!magic) refreshCubes();
  auto group = getLinkedCubesPositions(at.x, at.y);
  if (!group) return;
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
  if (options_->onItemClear) options_->onItemClear(released->iconName, static_cast<int>(group->size()), std::nullopt);
  if (!alive_) return;
  setState(STATE_CLEARING);
  useClearMagic = false;
  if (magic) {
    events_->sound("clearready", 0);
    events_->clearMagicAim(at);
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
  regroup();
}

// ---------------------------------------------------------------- pause

void BoardCore::pause() {
  if (onPaused_) onPaused_();
  isPaused_ = true;
  if (resumeRunning_) timers_.cancel(resumeTimer_);
  resumeRunning_ = false;
  events_->fade(0.5, kFadeMs);
}

void BoardCore::resume() {
  if (resumeRunning_ || !alive_) return;
  resumeRunning_ = true;
  events_->fade(1, kFadeMs);
  resumeTimer_ = timers_.after(kFadeMs, [this] {
    resumeRunning_ = false;
    isPaused_ = false;
    if (onResumed_) onResumed_();
  });
}

}  // namespace qm
