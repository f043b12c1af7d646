// Behaviours both shipped boards keep off: swap input and column compaction.
#include <algorithm>
#include <cstdlib>

#include "battle/board_core.h"

namespace qm {

void BoardCore::checkBlankColumn() {
  auto columnEmpty = [this](int col) {
    for (int row = 1; row <= config_.rows; ++row)
      if (cell(col, row)) return false;
    return true;
  };
  // Empty columns at the right edge only move the edge in; otherwise an emptied last
  // column would stop every later compaction.
  while (rightEdge_ > 1 && columnEmpty(rightEdge_)) --rightEdge_;
  int empty = 0;
  for (int col = rightEdge_ - 1; col >= 1 && !empty; --col)
    if (columnEmpty(col)) empty = col;
  if (!empty) {
    setState(STATE_NORMAL);
    return;
  }
  --rightEdge_;
  setState(STATE_SHIFTING);
  for (int col = empty; col <= rightEdge_; ++col) {
    for (int row = 1; row <= config_.rows; ++row) {
      CubePtr& to = cell(col, row);
      to = std::move(cell(col + 1, row));
      cell(col + 1, row) = nullptr;
      if (!to) continue;
      auto [x, y] = getDisplayPos(col, row);
      to->needMove = true;
      to->tx = x;
      to->ty = y;
    }
  }
}

// ---------------------------------------------------------------- swap input

namespace {

// One step from `from` toward `to` along a shared row or column; nothing when diagonal or equal.
std::optional<CellPos> stepToward(CellPos from, CellPos to) {
  if (from == to) return std::nullopt;
  if (from.y == to.y) return CellPos{from.x + (to.x < from.x ? -1 : 1), from.y};
  if (from.x == to.x) return CellPos{from.x, from.y + (to.y < from.y ? -1 : 1)};
  return std::nullopt;
}

}  // namespace

void BoardCore::swapTouch(BoardTouch phase, CellPos at) {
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
      pressCell_.reset();
      selected_.reset();
      swap(press, *target, [this](CellPos a, CellPos b) { onSwapFinished(a, b); });
    }
    return;
  }
  pressCell_.reset();
  if (!selected_) {
    if ((at.x == press.x || at.y == press.y) && getCubeByPos(at.x, at.y)) {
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
  if (auto target = stepToward(sel, at)) {
    selected_.reset();
    events_->aimHide();
    swap(sel, *target, [this](CellPos a, CellPos b) { onSwapFinished(a, b); });
  }
}

void BoardCore::swap(CellPos a, CellPos b, std::function<void(CellPos, CellPos)> done) {
  const CubePtr& ca = getCubeByPos(a.x, a.y);
  const CubePtr& cb = getCubeByPos(b.x, b.y);
  if (!ca || !cb) return;
  swapping_ = true;
  events_->cubeSlide(*ca, cb->x, cb->y, kSwapMs);
  events_->cubeSlide(*cb, ca->x, ca->y, kSwapMs);
  timers_.after(kSwapMs, [this, a, b, done = std::move(done)] {
    swapping_ = false;
    // Exchange what stands in the cells now: a scene may have changed one meanwhile.
    CubePtr oldA = getCubeByPos(a.x, a.y), oldB = getCubeByPos(b.x, b.y);
    if (!oldA || !oldB) return;
    auto remake = [this](const CubePtr& from, CellPos at) {
      int idx = from->cubeIdx;
      if (idx > static_cast<int>(allIcons_.size())) idx = getIconIdx(from->iconName);
      CubePtr cube = makeCube(idx);
      if (!cube) cube = std::make_shared<CoreCube>(*from), cube->id = nextId_++;
      cube->moveabled = from->moveabled;
      auto [x, y] = getDisplayPos(at.x, at.y);
      cube->tx = x;
      cube->ty = y;
      return std::make_pair(cube, std::make_pair(x, y));
    };
    auto [newA, posA] = remake(oldB, a);
    auto [newB, posB] = remake(oldA, b);
    events_->cubeLeft(*oldA, CubeExit::Now);
    events_->cubeLeft(*oldB, CubeExit::Now);
    cell(a.x, a.y) = nullptr;
    cell(b.x, b.y) = nullptr;
    placeNew(a.x, a.y, newA, posA.first, posA.second, CubeOrigin::Swap);
    placeNew(b.x, b.y, newB, posB.first, posB.second, CubeOrigin::Swap);
    if (done) done(a, b);
  });
}

std::optional<CellList> BoardCore::TM_checkAndClear(CellPos p) const {
  const CubePtr& centre = getCubeByPos(p.x, p.y);
  if (!centre) return std::nullopt;
  const int k = centre->cubeIdx;
  const CellPos pairs[6][2] = {{{p.x - 1, p.y}, {p.x + 1, p.y}}, {{p.x, p.y - 1}, {p.x, p.y + 1}},
                               {{p.x - 1, p.y}, {p.x - 2, p.y}}, {{p.x + 1, p.y}, {p.x + 2, p.y}},
                               {{p.x, p.y - 1}, {p.x, p.y - 2}}, {{p.x, p.y + 1}, {p.x, p.y + 2}}};
  CellList found;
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

void BoardCore::TM_Clear(const CellList& cells) {
  for (CellPos p : cells) discardAt(p.x, p.y, true);
}

void BoardCore::onSwapFinished(CellPos a, CellPos b) {
  bool removed = false;
  for (CellPos p : {a, b}) {
    auto line = TM_checkAndClear(p);
    if (line && line->size() >= 3) {
      TM_Clear(*line);
      removed = true;
    }
  }
  regroup();
  if (!removed) swap(a, b, nullptr);
}

void BoardCore::swapRefillLines() {
  if (lastRefill_.empty()) return;
  CellList gathered;
  forEachCube([&](CellPos p, const CubePtr&) {
    if (auto line = TM_checkAndClear(p); line && line->size() >= 3) gathered.insert(gathered.end(), line->begin(), line->end());
  });
  if (gathered.size() > 3) TM_Clear(gathered);
  lastRefill_.clear();
}

bool BoardCore::markMoveable(CellPos p) {
  const int k = idxAt(p.x, p.y);
  auto pairIn = [&](CellPos a, CellPos b) { return idxAt(a.x, a.y) == k && idxAt(b.x, b.y) == k; };
  // Up or down: two of its kind side by side in the target row.
  for (int dy : {1, -1}) {
    const int y = p.y + dy;
    if (!inGrid(p.x, y)) continue;
    if (pairIn({p.x - 2, y}, {p.x - 1, y}) || pairIn({p.x - 1, y}, {p.x + 1, y}) || pairIn({p.x + 1, y}, {p.x + 2, y}))
      return true;
  }
  // Left or right: the same in the target column.
  for (int dx : {1, -1}) {
    const int x = p.x + dx;
    if (!inGrid(x, p.y)) continue;
    if (pairIn({x, p.y - 2}, {x, p.y - 1}) || pairIn({x, p.y - 1}, {x, p.y + 1}) || pairIn({x, p.y + 1}, {x, p.y + 2}))
      return true;
  }
  return false;
}

}  // namespace qm
