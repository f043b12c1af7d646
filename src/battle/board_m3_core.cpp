#include "battle/board_m3_core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

std::optional<CellPos> stepToward(CellPos from, CellPos to) {
  if (from == to) return std::nullopt;
  if (from.y == to.y) return CellPos{from.x + (to.x < from.x ? -1 : 1), from.y};
  if (from.x == to.x) return CellPos{from.x, from.y + (to.y < from.y ? -1 : 1)};
  return std::nullopt;
}

const char* stateName(int s) {
  static const char* names[] = {"STATE_READY",   "STATE_NORMAL",        "STATE_CLEARING", "STATE_CLEARED",
                                "STATE_FALLING", "STATE_FALLCOMPLETED", "STATE_PAUSED",   "STATE_GAMEOVER"};
  return s >= 0 && s < 8 ? names[s] : "?";
}

}  // namespace

BoardM3Core::BoardM3Core(double contentHeight, std::shared_ptr<BoardRandom> random, BoardEvents* events)
    : c_(90 * contentHeight / 1136),
      random_(random ? std::move(random) : std::make_shared<SeededRandom>(1)),
      events_(events ? events : &nullEvents_),
      grid_(kColumns * kRows) {}

void BoardM3Core::init(std::shared_ptr<BoardOptions> options) {
  options_ = options ? std::move(options) : std::make_shared<BoardOptions>();
  resetIcons(options_->icons, options_->extraIcons);
  onPaused_ = options_->onPaused;
  onResumed_ = options_->onResumed;
  sword_ = options_->sword.empty() ? "fist" : options_->sword;
  state_ = -1;
  setState(STATE_READY);
  reset();
  inited_ = true;
}

void BoardM3Core::uninit() {
  alive_ = false;
  timers_.clear();
}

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
      setState(fill() ? STATE_FALLING : STATE_NORMAL);
    }
  }
  return true;
}

void BoardM3Core::resetIcons(std::vector<std::string> icons, std::vector<std::string> extraIcons) {
  icons_ = std::move(icons);
  extraIcons_ = std::move(extraIcons);
  allIcons_ = icons_;
  allIcons_.insert(allIcons_.end(), extraIcons_.begin(), extraIcons_.end());
  // Kinds follow the cubes' names, so tiles that look different never match.
  std::vector<std::string> foreign;
  for (auto& cube : grid_) {
    if (!cube) continue;
    int idx = getIconIdx(cube->iconName);
    if (idx < 0) {
      auto it = std::find(foreign.begin(), foreign.end(), cube->iconName);
      if (it == foreign.end()) it = foreign.insert(foreign.end(), cube->iconName);
      idx = static_cast<int>(allIcons_.size() + (it - foreign.begin())) + 1;
    }
    cube->cubeIdx = idx;
  }
}

int BoardM3Core::getIconIdx(const std::string& name) const {
  auto it = std::find(allIcons_.begin(), allIcons_.end(), name);
  return it == allIcons_.end() ? -1 : static_cast<int>(it - allIcons_.begin()) + 1;
}

const CubePtr& BoardM3Core::getCubeByPos(int col, int row) const {
  static const CubePtr none;
  return inGrid(col, row) ? grid_[(col - 1) * kRows + (row - 1)] : none;
}

int BoardM3Core::idxAt(int col, int row) const {
  const CubePtr& c = getCubeByPos(col, row);
  return c ? c->cubeIdx : -1;
}

int BoardM3Core::getCubesCount() const {
  return static_cast<int>(std::count_if(grid_.begin(), grid_.end(), [](const CubePtr& c) { return c != nullptr; }));
}

void BoardM3Core::forEachCube(const std::function<void(CellPos, const CubePtr&)>& fn) const {
  for (int col = 1; col <= kColumns; ++col)
    for (int row = 1; row <= kRows; ++row)
      if (const CubePtr& c = getCubeByPos(col, row)) fn({col, row}, c);
}

std::pair<double, double> BoardM3Core::getDisplayPos(int col, int row) const {
  return {std::floor((col - 1) * c_ + c_ / 2), std::floor(-row * c_ + c_ / 2)};
}

CellPos BoardM3Core::getGridPos(double x, double y, double boardX, double boardY, double contentHeight) const {
  return {static_cast<int>(std::floor((x - boardX) / c_)) + 1,
          static_cast<int>(std::floor((contentHeight - y + boardY) / c_)) + 1};
}

CubePtr BoardM3Core::makeCube(int idx) {
  if (idx < 1 || idx > static_cast<int>(allIcons_.size())) return nullptr;
  auto cube = std::make_shared<CoreCube>();
  cube->id = nextId_++;
  cube->cubeIdx = getIconIdx(allIcons_[idx - 1]);
  cube->iconName = allIcons_[idx - 1];
  return cube;
}

void BoardM3Core::place(int col, int row, const CubePtr& cube, double x, double y, CubeOrigin origin) {
  cell(col, row) = cube;
  cube->x = cube->orgX = x;
  cube->y = cube->orgY = y;
  events_->cubeMade(*cube, origin, col);
}

int BoardM3Core::drawKind(int ex1, int ex2, int ex3) {
  const int n = maxColor();
  if (n <= 0) return 0;
  std::vector<int> allowed;
  for (int i = 1; i <= n; ++i) {
    const int k = getIconIdx(icons_[i - 1]);
    if (k != ex1 && k != ex2 && k != ex3) allowed.push_back(k);
  }
  if (allowed.empty()) return getIconIdx(icons_[random_->between(1, n) - 1]);
  return allowed[random_->between(1, static_cast<int>(allowed.size())) - 1];
}

void BoardM3Core::reset() {
  for (int i = 1; i <= 5; ++i) events_->sound("cubeappear", i * 200 + random_->between(200, 500));
  clear();
  auto pairKind = [&](CellPos a, CellPos b) {
    const int k = idxAt(a.x, a.y);
    return k > 0 && k == idxAt(b.x, b.y) ? k : -1;
  };
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      const int left = pairKind({col - 1, row}, {col - 2, row});
      const int above = pairKind({col, row + 1}, {col, row + 2});
      const int below = pairKind({col, row - 1}, {col, row - 2});
      CubePtr cube = makeCube(drawKind(left, above, below));
      if (!cube) continue;
      auto [x, y] = getDisplayPos(col, row);
      place(col, row, cube, x, y, CubeOrigin::StartBoard);
    }
  }
  setState(STATE_READY);
}

void BoardM3Core::clear() {
  for (auto& cube : grid_) {
    if (!cube) continue;
    CubePtr gone = std::move(cube);
    cube = nullptr;
    events_->cubeLeft(*gone, CubeExit::Now);
  }
}

bool BoardM3Core::fill() {
  lastMovedCubes_.clear();
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      if (cell(col, row)) continue;
      CubePtr cube = makeCube(drawKind(-1, -1, -1));
      if (!cube) return !lastMovedCubes_.empty();
      auto [x, y] = getDisplayPos(col, kRows + row);
      auto [tx, ty] = getDisplayPos(col, row);
      cube->needMove = true;
      cube->tx = tx;
      cube->ty = ty;
      place(col, row, cube, x, y, CubeOrigin::Refill);
      lastMovedCubes_.push_back({col, row});
    }
  }
  return !lastMovedCubes_.empty();
}

bool BoardM3Core::regroup() {
  touchedCubes_.clear();
  lastMovedCubes_.clear();
  bool moved = false;
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      if (cell(col, row)) continue;
      for (int above = row + 1; above <= kRows; ++above) {
        if (!cell(col, above)) continue;
        CubePtr& to = cell(col, row);
        to = std::move(cell(col, above));
        cell(col, above) = nullptr;
        auto [x, y] = getDisplayPos(col, row);
        to->needMove = true;
        to->tx = x;
        to->ty = y;
        touchedCubes_.push_back({col, row});
        lastMovedCubes_.push_back({col, row});
        if (!moved) setState(STATE_FALLING);
        moved = true;
        break;
      }
    }
  }
  if (!moved) setState(fill() ? STATE_FALLING : STATE_NORMAL);
  return moved;
}

void BoardM3Core::enterFrame() {
  if (!alive_ || !inited_) return;
  timers_.advance();
  if (!alive_ || state_ != STATE_FALLING) return;
  int next = STATE_FALLCOMPLETED;
  forEachCube([&](CellPos, const CubePtr& cube) {
    cube->x = std::floor(cube->x);
    cube->y = std::floor(cube->y);
    if (!cube->needMove) return;
    if (cube->y != cube->ty && cube->ty > cube->y) {
      cube->y = std::floor(cube->y + std::max(5.0, std::fabs(cube->ty - cube->y) / 3));
      if (cube->y >= cube->ty) cube->y = cube->orgY = cube->ty, cube->orgX = cube->x;
      next = STATE_FALLING;
    } else {
      cube->needMove = false;
    }
  });
  setState(next);
}

bool BoardM3Core::TM_checkAndClear(CellList& found, CellPos p) const {
  const int k = idxAt(p.x, p.y);
  if (k < 0) return false;
  const CellPos pairs[6][2] = {{{p.x - 1, p.y}, {p.x + 1, p.y}}, {{p.x, p.y - 1}, {p.x, p.y + 1}},
                               {{p.x - 1, p.y}, {p.x - 2, p.y}}, {{p.x + 1, p.y}, {p.x + 2, p.y}},
                               {{p.x, p.y - 1}, {p.x, p.y - 2}}, {{p.x, p.y + 1}, {p.x, p.y + 2}}};
  CellList added;
  for (const auto& pair : pairs) {
    if (idxAt(pair[0].x, pair[0].y) == k && idxAt(pair[1].x, pair[1].y) == k) {
      added.push_back(pair[0]);
      added.push_back(pair[1]);
    }
  }
  if (added.size() < 2) return false;
  added.push_back(p);
  found.insert(found.end(), added.begin(), added.end());
  return true;
}

void BoardM3Core::TM_Clear(const CellList& found) {
  for (CellPos p : found) {
    if (!getCubeByPos(p.x, p.y)) continue;
    CubePtr gone = std::move(cell(p.x, p.y));
    cell(p.x, p.y) = nullptr;
    events_->cubeLeft(*gone, CubeExit::Vanish);
  }
  timers_.after(kClearMs, [this] { setState(STATE_CLEARED); });
}

void BoardM3Core::swap(CellPos a, CellPos b, std::function<void(CellPos, CellPos)> done) {
  const CubePtr& ca = getCubeByPos(a.x, a.y);
  const CubePtr& cb = getCubeByPos(b.x, b.y);
  if (!ca || !cb) return;
  swapping_ = true;
  events_->cubeSlide(*ca, cb->x, cb->y, kSwapMs);
  events_->cubeSlide(*cb, ca->x, ca->y, kSwapMs);
  timers_.after(kSwapMs, [this, a, b, done = std::move(done)] {
    swapping_ = false;
    CubePtr oldA = getCubeByPos(a.x, a.y), oldB = getCubeByPos(b.x, b.y);
    if (!oldA || !oldB) return;
    CubePtr newA = makeCube(getIconIdx(oldB->iconName));
    CubePtr newB = makeCube(getIconIdx(oldA->iconName));
    if (!newA || !newB) return;
    events_->cubeLeft(*oldA, CubeExit::Now);
    events_->cubeLeft(*oldB, CubeExit::Now);
    auto [ax, ay] = getDisplayPos(a.x, a.y);
    auto [bx, by] = getDisplayPos(b.x, b.y);
    newA->tx = ax, newA->ty = ay;
    newB->tx = bx, newB->ty = by;
    place(a.x, a.y, newA, ax, ay, CubeOrigin::Swap);
    place(b.x, b.y, newB, bx, by, CubeOrigin::Swap);
    if (done) done(a, b);
  });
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
  swap(a, b, nullptr);
  setState(STATE_NORMAL);
}

void BoardM3Core::touch(BoardTouch phase, CellPos at) {
  // One swap at a time: a second swap over moving cubes would leave a stray tile.
  if (!alive_ || !inited_ || state_ != STATE_NORMAL || isPaused_ || swapping_) return;
  if (phase == BoardTouch::Began) {
    beginPt_ = at;
    events_->aimHide();
    return;
  }
  if (!beginPt_) return;
  const CellPos begin = *beginPt_;
  if (phase == BoardTouch::Moved) {
    if (auto target = stepToward(begin, at)) {
      currentCubePt_.reset();
      beginPt_.reset();
      swap(begin, *target, [this](CellPos a, CellPos b) { onSwapFinished(a, b); });
    }
    return;
  }
  beginPt_.reset();
  if (!currentCubePt_) {
    if ((at.x == begin.x || at.y == begin.y) && inGrid(at.x, at.y)) {
      currentCubePt_ = at;
      events_->aimShow(at);
    }
    return;
  }
  const CellPos sel = *currentCubePt_;
  if (std::abs(at.x - sel.x) > 1 || std::abs(at.y - sel.y) > 1) {
    currentCubePt_.reset();
    events_->aimHide();
    return;
  }
  if (auto target = stepToward(sel, at)) {
    currentCubePt_.reset();
    events_->aimHide();
    swap(sel, *target, [this](CellPos a, CellPos b) { onSwapFinished(a, b); });
  }
}

bool BoardM3Core::change(int col, int row, const std::string& name) {
  const int idx = getIconIdx(name);
  if (idx < 0 || !getCubeByPos(col, row)) return false;
  CubePtr gone = std::move(cell(col, row));
  cell(col, row) = nullptr;
  events_->cubeLeft(*gone, CubeExit::Vanish);
  CubePtr cube = makeCube(idx);
  auto [x, y] = getDisplayPos(col, row);
  cube->tx = x;
  cube->ty = y;
  place(col, row, cube, x, y, CubeOrigin::Change);
  events_->cubeShake(*cube, false, 1.2, 1.5);
  events_->soundOnce("change");
  return true;
}

CellList BoardM3Core::getCubesByType(const std::optional<std::string>& name) {
  CellList cells;
  forEachCube([&](CellPos p, const CubePtr& cube) {
    if (name ? cube->iconName == *name : random_->between(1, 1000) > 500)
      cells.push_back(p);
  });
  const int n = static_cast<int>(cells.size());
  for (int i = 0; i < n; ++i) std::swap(cells[i], cells[random_->between(1, n) - 1]);
  return cells;
}

int BoardM3Core::clearByType(const std::string& name, std::optional<int> count) {
  CellList cells = getCubesByType(name);
  const int take = count ? std::clamp(*count, 0, static_cast<int>(cells.size())) : static_cast<int>(cells.size());
  for (int i = 0; i < take; ++i) {
    CubePtr gone = std::move(cell(cells[i].x, cells[i].y));
    cell(cells[i].x, cells[i].y) = nullptr;
    events_->cubeLeft(*gone, CubeExit::Vanish);
  }
  if (options_ && options_->onItemClear) options_->onItemClear(name, take, true);
  if (alive_) regroup();
  return take;
}

void BoardM3Core::refreshCubes() {
  forEachCube([&](CellPos, const CubePtr& cube) {
    cube->x = cube->orgX;
    cube->y = cube->orgY;
    events_->cubeRest(*cube);
  });
}

void BoardM3Core::pause() {
  if (onPaused_) onPaused_();
  isPaused_ = true;
  if (resumeRunning_) timers_.cancel(resumeTimer_);
  resumeRunning_ = false;
  events_->fade(0.5, kFadeMs);
}

void BoardM3Core::resume() {
  if (resumeRunning_ || !alive_) return;
  resumeRunning_ = true;
  events_->fade(1, kFadeMs);
  resumeTimer_ = timers_.after(kFadeMs, [this] {
    resumeRunning_ = false;
    isPaused_ = false;
    if (onResumed_) onResumed_();
  });
}

void BoardM3Core::setLayout(const std::vector<std::string>& rowsTopDown) {
  for (auto& c : grid_) {
    if (!c) continue;
    CubePtr gone = std::move(c);
    c = nullptr;
    events_->cubeLeft(*gone, CubeExit::Now);
  }
  const int n = static_cast<int>(rowsTopDown.size());
  for (int i = 0; i < n && i < kRows; ++i) {
    const int row = n - i;
    for (int col = 1; col <= kColumns && col <= static_cast<int>(rowsTopDown[i].size()); ++col) {
      const char ch = rowsTopDown[i][col - 1];
      if (ch < '1' || ch > '9') continue;
      CubePtr cube = makeCube(ch - '0');
      if (!cube) continue;
      auto [x, y] = getDisplayPos(col, row);
      cube->tx = x;
      cube->ty = y;
      place(col, row, cube, x, y, CubeOrigin::StartBoard);
    }
  }
}

}  // namespace qm
