/*
 * Keeps the cubes in one flat array of columns and moves them in two stages: the grid changes at
 * once, while each cube's x and y catch up frame by frame. shiftCube and dropNewCubes put a cube
 * into its cell and give it a target, and moveCubes then walks it there. Kinds are indexes into a
 * tile list that can be replaced, so reindex derives them again from the cube names. Swaps and the
 * resume fade finish in timers_, which advance only through advanceTimers and are dropped by
 * uninit. The view learns of new and leaving cubes through events_.
 */
#include "battle/board_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "platform/core/log.h"

namespace qm {

// A null random source becomes a generator with seed 1, so such boards repeat the same draws. A
// null events pointer becomes nullEvents_, which lets the other methods raise events without a
// check.
BoardGrid::BoardGrid(BoardConfig config, double contentHeight, std::shared_ptr<BoardRandom> random,
                     BoardEvents* events)
    : config_(config),
      c_(config.cellSize(contentHeight)),
      random_(random ? std::move(random) : std::make_shared<SeededRandom>(1)),
      events_(events ? events : &nullEvents_),
      grid_(static_cast<size_t>(std::max(0, config.columns * config.rows))) {}

void BoardGrid::log(const std::string& line) const { logWarn("board: " + line); }

void BoardGrid::takeOptions(std::shared_ptr<BoardOptions> options) {
  options_ = options ? std::move(options) : std::make_shared<BoardOptions>();
  resetIcons(options_->icons, options_->extraIcons);
  // Copies of the callbacks are kept, so assigning new ones to the options record later has no
  // effect on pause and resume.
  onPaused_ = options_->onPaused;
  onResumed_ = options_->onResumed;
  sword_ = options_->sword.empty() ? "fist" : options_->sword;
}

void BoardGrid::uninit() {
  alive_ = false;
  timers_.clear();
  // The timers that would have reset these two flags are gone, so they are reset here.
  resumeRunning_ = false;
  swapping_ = false;
}

bool BoardGrid::advanceTimers() {
  if (!alive_ || !inited_) return false;
  timers_.advance();
  // A timed step may have called uninit, so the flag is read again after the advance.
  return alive_;
}

// ---------------------------------------------------------------- kinds

int BoardGrid::canon(int idx) const {
  // A name listed twice counts as one kind, that of its first place: with the list a, b, a, index
  // 3 becomes 1. Indexes outside the list pass through unchanged.
  if (idx < 1 || idx > static_cast<int>(allIcons_.size())) return idx;
  return getIconIdx(allIcons_[idx - 1]);
}

int BoardGrid::getIconIdx(const std::string& name) const {
  auto it = std::find(allIcons_.begin(), allIcons_.end(), name);
  return it == allIcons_.end() ? -1 : static_cast<int>(it - allIcons_.begin()) + 1;
}

std::string BoardGrid::kindName(const CoreCube& cube) const {
  const int n = static_cast<int>(allIcons_.size());
  if (cube.cubeIdx >= 1 && cube.cubeIdx <= n) return allIcons_[cube.cubeIdx - 1];
  // Kinds of unlisted names are numbered after the list: with five listed names, index 6 is
  // foreign_[0].
  const int f = cube.cubeIdx - n - 1;
  if (f >= 0 && f < static_cast<int>(foreign_.size())) return foreign_[f];
  return cube.iconName;
}

void BoardGrid::resetIcons(std::vector<std::string> icons, std::vector<std::string> extraIcons) {
  icons_ = std::move(icons);
  extraIcons_ = std::move(extraIcons);
  // The normal icons come first, so the range 1..maxColor that drawKind uses leaves the extra
  // icons out.
  allIcons_ = icons_;
  allIcons_.insert(allIcons_.end(), extraIcons_.begin(), extraIcons_.end());
  reindex();
}

// Cubes keep their look across new lists, so their kind follows their name: a cube whose
// name is no longer listed becomes a kind of its own and joins only cubes that look alike.
void BoardGrid::reindex() {
  foreign_.clear();
  for (auto& cube : grid_) {
    if (!cube) continue;
    int idx = getIconIdx(cube->iconName);
    if (idx < 0) {
      auto it = std::find(foreign_.begin(), foreign_.end(), cube->iconName);
      // insert returns a fresh iterator; the old one may be invalid once the vector has grown.
      if (it == foreign_.end()) it = foreign_.insert(foreign_.end(), cube->iconName);
      idx = static_cast<int>(allIcons_.size() + (it - foreign_.begin())) + 1;
    }
    cube->cubeIdx = idx;
  }
}

int BoardGrid::drawKind(int ex1, int ex2, int ex3) {
  const int n = maxColor();
  // Without icons the result is 0, which makeCube turns into null.
  if (n <= 0) return 0;
  auto excluded = [&](int i) {
    const int k = canon(i);
    return (ex1 > 0 && k == ex1) || (ex2 > 0 && k == ex2) || (ex3 > 0 && k == ex3);
  };
  // The soft way redraws just once and the second draw stands even if excluded. With four distinct
  // kinds, one excluded and even draws, it still comes up 1 time in 16.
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

// ---------------------------------------------------------------- grid

const CubePtr& BoardGrid::getCubeByPos(int col, int row) const {
  // Callers ask for neighbours beyond the edge, and a returned reference needs an object that
  // outlives the call. Inside the grid the reference is the cell itself, so it reads empty once
  // the cube has left; copy the pointer to keep the cube.
  static const CubePtr none;
  return inGrid(col, row) ? cell(col, row) : none;
}

int BoardGrid::idxAt(int col, int row) const {
  const CubePtr& c = getCubeByPos(col, row);
  // Two empty cells both give -1 and so compare equal; callers looking for pairs must rule that
  // out first.
  return c ? c->cubeIdx : -1;
}

int BoardGrid::getCubesCount() const {
  return static_cast<int>(
      std::count_if(grid_.begin(), grid_.end(), [](const CubePtr& c) { return c != nullptr; }));
}

int BoardGrid::getTopY() const {
  int top = 0;
  forEachCube([&](CellPos p, const CubePtr&) { top = std::max(top, p.y); });
  return top;
}

void BoardGrid::forEachCube(const std::function<void(CellPos, const CubePtr&)>& fn) const {
  for (int col = 1; col <= config_.columns; ++col)
    for (int row = 1; row <= config_.rows; ++row)
      if (const CubePtr& c = cell(col, row)) fn({col, row}, c);
}

std::pair<double, double> BoardGrid::getDisplayPos(int col, int row) const {
  // The origin is the lower left corner and y grows downward: with c_ = 50, cell (1,1) is at
  // (25,-25) and (1,2) at (25,-75). Rounding down gives whole targets, matching the whole
  // positions moveCubes works with.
  return {std::floor((col - 1) * c_ + c_ / 2), std::floor(-row * c_ + c_ / 2)};
}

CellPos BoardGrid::getGridPos(double x, double y, double boardX, double boardY, double boardScale,
                              double contentHeight) const {
  // A scale of 0 counts as 1, which avoids a division by zero. With size 50, the board at 0,0 and
  // contentHeight 500, the point (120,470) gives column 3, row 1. floor sends x = -10 to column 0,
  // outside the grid, where a plain cast would give column 1.
  const double size = c_ * (boardScale == 0 ? 1 : boardScale);
  return {static_cast<int>(std::floor((x - boardX) / size)) + 1,
          static_cast<int>(std::floor((contentHeight - y + boardY) / size)) + 1};
}

CubePtr BoardGrid::makeCube(int idx) {
  if (idx < 1 || idx > static_cast<int>(allIcons_.size())) return nullptr;
  auto cube = std::make_shared<CoreCube>();
  cube->id = nextId_++;
  cube->cubeIdx = canon(idx);
  cube->iconName = allIcons_[idx - 1];
  return cube;
}

// Overwrites the cell without reporting a cube that stood there, so the caller must have emptied
// it or raised cubeLeft. The target tx, ty is left to the caller as well. The event comes last,
// when cell and position are already set.
void BoardGrid::placeNew(int col, int row, const CubePtr& cube, double x, double y,
                         CubeOrigin origin) {
  cell(col, row) = cube;
  cube->x = cube->orgX = x;
  cube->y = cube->orgY = y;
  events_->cubeMade(*cube, origin, col);
}

CubePtr BoardGrid::takeOut(int col, int row) {
  if (!inGrid(col, row)) return nullptr;
  CubePtr cube = std::move(cell(col, row));
  cell(col, row) = nullptr;
  return cube;
}

void BoardGrid::vanishCells(const CellList& cells) {
  // A cell listed twice is empty the second time, so each cube is reported once. Lists from
  // lineThrough can hold such repeats.
  for (CellPos p : cells)
    if (CubePtr cube = takeOut(p.x, p.y)) events_->cubeLeft(*cube, CubeExit::Vanish);
}

void BoardGrid::removeAllNow() {
  for (auto& c : grid_) {
    if (!c) continue;
    // The cell is emptied before the event, so a listener that looks at the grid no longer finds
    // the cube.
    CubePtr gone = std::move(c);
    c = nullptr;
    events_->cubeLeft(*gone, CubeExit::Now);
  }
}

void BoardGrid::setLayout(const std::vector<std::string>& rowsTopDown) {
  removeAllNow();
  const int n = static_cast<int>(rowsTopDown.size());
  for (int i = 0; i < n && i < config_.rows; ++i) {
    // The last text is row 1: of three texts, the first fills row 3.
    const int row = n - i;
    for (int col = 1; col <= config_.columns && col <= static_cast<int>(rowsTopDown[i].size());
         ++col) {
      const char ch = rowsTopDown[i][col - 1];
      if (ch < '1' || ch > '9') continue;
      CubePtr cube = makeCube(ch - '0');
      if (!cube) continue;
      auto [x, y] = getDisplayPos(col, row);
      cube->tx = x;
      cube->ty = y;
      placeNew(col, row, cube, x, y, CubeOrigin::StartBoard);
    }
  }
}

// ---------------------------------------------------------------- start board

void BoardGrid::startSounds() {
  // The delays run from 400 to 700 ms for the first sound up to 1200 to 1500 ms for the fifth.
  // They use the same random source as the tiles, so moving this call changes the board a seed
  // gives.
  for (int i = 1; i <= 5; ++i) events_->sound("cubeappear", i * 200 + random_->between(200, 500));
}

void BoardGrid::buildStartRows(int rows) {
  // Built bottom up, so only the pairs left of and below a cell can already hold cubes.
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= std::min(rows, config_.rows); ++row) {
      int across = -1, up = -1;
      // The test for > 0 keeps two empty cells, both -1, from counting as a pair.
      if (col > 2 && idxAt(col - 1, row) > 0 && idxAt(col - 1, row) == idxAt(col - 2, row))
        across = idxAt(col - 1, row);
      if (row > 2 && idxAt(col, row - 1) > 0 && idxAt(col, row - 1) == idxAt(col, row - 2))
        up = idxAt(col, row - 1);
      CubePtr cube = makeCube(drawKind(across, up));
      if (!cube) continue;
      auto [x, y] = getDisplayPos(col, row);
      placeNew(col, row, cube, x, y, CubeOrigin::StartBoard);
    }
  }
}

// ---------------------------------------------------------------- motion

BoardGrid::Step BoardGrid::moveCubes(double least, bool rises, bool shifts) {
  Step last = Step::None;
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= config_.rows; ++row) {
      CoreCube* cube = cell(col, row).get();
      if (!cube) continue;
      cube->x = std::floor(cube->x);
      cube->y = std::floor(cube->y);
      if (!cube->needMove) continue;
      const double dy = std::fabs(cube->ty - cube->y);
      if (cube->y != cube->ty && cube->ty > cube->y) {
        cube->y = std::floor(cube->y + std::max(least, dy / 3));
        if (cube->y >= cube->ty) cube->y = cube->orgY = cube->ty, cube->orgX = cube->x;
        last = Step::Down;
      } else if (rises && cube->y != cube->ty) {
        cube->y = std::floor(cube->y - std::max(least, dy / 3));
        if (cube->y <= cube->ty) cube->y = cube->orgY = cube->ty, cube->orgX = cube->x;
        last = Step::Up;
      } else if (shifts && cube->x != cube->tx) {
        cube->x = std::floor(cube->x - std::max(least, std::fabs(cube->tx - cube->x) / 3));
        if (cube->x <= cube->tx) cube->x = cube->orgX = cube->tx, cube->orgY = cube->y;
        last = Step::Left;
      } else {
        // Reached on the pass after the landing, so the frame in which a cube lands still reports
        // a step.
        cube->needMove = false;
      }
    }
  }
  return last;
}

void BoardGrid::headFor(CoreCube& cube, int col, int row) {
  cube.needMove = true;
  std::tie(cube.tx, cube.ty) = getDisplayPos(col, row);
}

// Both cells must lie in the grid and differ: the source is cleared last, so equal cells would
// lose the cube. A cube still standing in `to` is dropped without an event, hence callers pass an
// empty target.
void BoardGrid::shiftCube(CellPos from, CellPos to) {
  CubePtr& dst = cell(to.x, to.y);
  dst = std::move(cell(from.x, from.y));
  cell(from.x, from.y) = nullptr;
  if (dst) headFor(*dst, to.x, to.y);
}

void BoardGrid::packColumns(CellList& moved) {
  moved.clear();
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= config_.rows; ++row) {
      if (cell(col, row)) continue;
      // Takes the nearest cube above, which keeps the order in the column. With cubes in rows 2
      // and 4 only, row 1 takes the first and row 2 then takes the second.
      for (int above = row + 1; above <= config_.rows; ++above) {
        if (!cell(col, above)) continue;
        shiftCube({col, above}, {col, row});
        moved.push_back({col, row});
        break;
      }
    }
  }
}

void BoardGrid::dropNewCubes(CellList& filled) {
  filled.clear();
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= config_.rows; ++row) {
      if (cell(col, row)) continue;
      CubePtr cube = makeCube(drawKind());
      // No cube means there are no icons to draw from, which holds for the remaining cells too.
      if (!cube) return;
      headFor(*cube, col, row);
      // Starting a full board height up keeps the spacing between new cubes: on eight rows, the
      // one for row 3 starts where row 11 would be.
      auto [x, y] = getDisplayPos(col, row + config_.rows);
      placeNew(col, row, cube, x, y, CubeOrigin::Refill);
      filled.push_back({col, row});
    }
  }
}

// ---------------------------------------------------------------- lines and scene operations

std::optional<CellList> BoardGrid::lineThrough(CellPos p) const {
  const int k = idxAt(p.x, p.y);
  // Without this exit an empty cell would match its empty neighbours.
  if (k < 0) return std::nullopt;
  const CellPos pairs[6][2] = {{{p.x - 1, p.y}, {p.x + 1, p.y}}, {{p.x, p.y - 1}, {p.x, p.y + 1}},
                               {{p.x - 1, p.y}, {p.x - 2, p.y}}, {{p.x + 1, p.y}, {p.x + 2, p.y}},
                               {{p.x, p.y - 1}, {p.x, p.y - 2}}, {{p.x, p.y + 1}, {p.x, p.y + 2}}};
  CellList found;
  // Overlapping pairs repeat cells: in the middle of five alike in a row, three pairs match and
  // the list has seven entries. Its size is therefore no count of distinct cubes.
  for (const auto& pair : pairs) {
    if (idxAt(pair[0].x, pair[0].y) == k && idxAt(pair[1].x, pair[1].y) == k) {
      found.push_back(pair[0]);
      found.push_back(pair[1]);
    }
  }
  if (found.size() < 2) return std::nullopt;
  found.push_back(p);
  return found;
}

CellList BoardGrid::halfTheCubes() {
  CellList cells;
  forEachCube([&](CellPos p, const CubePtr&) {
    if (random_->between(1, 1000) > 500) cells.push_back(p);
  });
  return cells;
}

void BoardGrid::shuffleCells(CellList& cells) {
  // Each element swaps with one at a uniformly random position.
  const int n = static_cast<int>(cells.size());
  for (int i = 0; i < n; ++i) std::swap(cells[i], cells[random_->between(1, n) - 1]);
}

bool BoardGrid::change(int col, int row, const std::string& name) {
  const int idx = getIconIdx(name);
  // Everything is checked before the old cube leaves, so a refused change leaves the cell as it
  // was. A name found in the list also ensures that makeCube succeeds below.
  if (idx < 0 || !getCubeByPos(col, row)) return false;
  vanishCells({{col, row}});
  CubePtr cube = makeCube(idx);
  auto [x, y] = getDisplayPos(col, row);
  cube->tx = x;
  cube->ty = y;
  placeNew(col, row, cube, x, y, CubeOrigin::Change);
  events_->cubeShake(*cube, false, 1.2, 1.5);
  events_->soundOnce("change");
  return true;
}

void BoardGrid::refreshCubes() {
  forEachCube([&](CellPos, const CubePtr& cube) {
    // Merged cubes were placed by refreshMerge and keep that position.
    if (cube->isMerged) return;
    cube->x = cube->orgX;
    cube->y = cube->orgY;
    events_->cubeRest(*cube);
  });
}

// ---------------------------------------------------------------- swap

namespace {

// One step from `from` toward `to` along a shared row or column; nothing when diagonal or equal.
std::optional<CellPos> stepToward(CellPos from, CellPos to) {
  if (from == to) return std::nullopt;
  // One step only, however far the finger went: from (2,3) to (5,3) gives (3,3).
  if (from.y == to.y) return CellPos{from.x + (to.x < from.x ? -1 : 1), from.y};
  if (from.x == to.x) return CellPos{from.x, from.y + (to.y < from.y ? -1 : 1)};
  return std::nullopt;
}

}  // namespace

void BoardGrid::swapGesture(BoardTouch phase, CellPos at, bool selectEmpty,
                            const std::function<void(CellPos, CellPos)>& swap) {
  // One swap at a time: a second one over moving cubes would leave a stray tile.
  if (swapping_) return;
  if (phase == BoardTouch::Began) {
    pressCell_ = at;
    events_->aimHide();
    return;
  }
  if (!pressCell_) return;
  const CellPos press = *pressCell_;
  if (phase == BoardTouch::Moved) {
    if (auto target = stepToward(press, at)) {
      // Forgetting the press before the swap makes the rest of this drag do nothing, so one drag
      // swaps once.
      pressCell_.reset();
      selected_.reset();
      swap(press, *target);
    }
    return;
  }
  pressCell_.reset();
  if (!selected_) {
    const bool selectable = selectEmpty ? inGrid(at.x, at.y) : getCubeByPos(at.x, at.y) != nullptr;
    if ((at.x == press.x || at.y == press.y) && selectable) {
      selected_ = at;
      events_->aimShow(at);
    }
    return;
  }
  const CellPos sel = *selected_;
  if (std::abs(at.x - sel.x) > 1 || std::abs(at.y - sel.y) > 1) {
    selected_.reset();
    events_->aimHide();
    return;
  }
  // A second tap on the selected cell or diagonally next to it yields no step, and the selection
  // stays.
  if (auto target = stepToward(sel, at)) {
    selected_.reset();
    events_->aimHide();
    swap(sel, *target);
  }
}

void BoardGrid::swapCells(CellPos a, CellPos b, std::function<void(CellPos, CellPos)> done,
                          bool keepUnlisted) {
  const CubePtr& ca = getCubeByPos(a.x, a.y);
  const CubePtr& cb = getCubeByPos(b.x, b.y);
  if (!ca || !cb) return;
  // Blocks swapGesture until the timer fires. The grid itself stays unchanged during the slide;
  // only the view is told to move the cubes.
  swapping_ = true;
  events_->cubeSlide(*ca, cb->x, cb->y, kSwapMs);
  events_->cubeSlide(*cb, ca->x, ca->y, kSwapMs);
  timers_.after(kSwapMs, [this, a, b, keepUnlisted, done = std::move(done)] {
    // Cleared before the early returns below, which would otherwise leave the gesture blocked.
    swapping_ = false;
    // Exchange what stands in the cells now: a scene may have changed one meanwhile.
    CubePtr oldA = getCubeByPos(a.x, a.y), oldB = getCubeByPos(b.x, b.y);
    if (!oldA || !oldB) return;
    auto remake = [&](const CubePtr& from, CellPos at) {
      CubePtr cube = makeCube(getIconIdx(from->iconName));
      // An unlisted name has index -1 and makeCube gives null; the copy keeps look and kind but
      // needs an id of its own.
      if (!cube && keepUnlisted) cube = std::make_shared<CoreCube>(*from), cube->id = nextId_++;
      if (!cube) return cube;
      cube->moveabled = from->moveabled;
      std::tie(cube->tx, cube->ty) = getDisplayPos(at.x, at.y);
      return cube;
    };
    CubePtr newA = remake(oldB, a);
    CubePtr newB = remake(oldA, b);
    // Both replacements must exist before either old cube leaves, so a stopped swap leaves the
    // grid untouched.
    if (!newA || !newB) return;
    events_->cubeLeft(*oldA, CubeExit::Now);
    events_->cubeLeft(*oldB, CubeExit::Now);
    placeNew(a.x, a.y, newA, newA->tx, newA->ty, CubeOrigin::Swap);
    placeNew(b.x, b.y, newB, newB->tx, newB->ty, CubeOrigin::Swap);
    // Runs last, so the callback can look for lines with both new cubes in place. Swapping back
    // passes no callback, which ends the exchange there.
    if (done) done(a, b);
  });
}

// ---------------------------------------------------------------- pause

void BoardGrid::pause() {
  if (onPaused_) onPaused_();
  isPaused_ = true;
  // A pending resume would otherwise end this new pause when its fade runs out.
  if (resumeRunning_) timers_.cancel(resumeTimer_);
  resumeRunning_ = false;
  events_->fade(0.5, kFadeMs);
}

void BoardGrid::resume() {
  if (resumeRunning_ || !alive_) return;
  resumeRunning_ = true;
  events_->fade(1, kFadeMs);
  // The board counts as paused until the fade ends. Since that end is itself a timed step,
  // advanceTimers has to keep running during a pause.
  resumeTimer_ = timers_.after(kFadeMs, [this] {
    resumeRunning_ = false;
    isPaused_ = false;
    if (onResumed_) onResumed_();
  });
}

}  // namespace qm
