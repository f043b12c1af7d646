// Behaviours both shipped boards keep off: swap input and column compaction.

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
    for (int row = 1; row <= config_.rows; ++row) shiftCube({col + 1, row}, {col, row});
  }
}

// ---------------------------------------------------------------- swap input

void BoardCore::swap(CellPos a, CellPos b, std::function<void(CellPos, CellPos)> done) {
  swapCells(a, b, std::move(done), true);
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
    if (auto line = TM_checkAndClear(p); line && line->size() >= 3)
      gathered.insert(gathered.end(), line->begin(), line->end());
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
    if (pairIn({p.x - 2, y}, {p.x - 1, y}) || pairIn({p.x - 1, y}, {p.x + 1, y}) ||
        pairIn({p.x + 1, y}, {p.x + 2, y}))
      return true;
  }
  // Left or right: the same in the target column.
  for (int dx : {1, -1}) {
    const int x = p.x + dx;
    if (!inGrid(x, p.y)) continue;
    if (pairIn({x, p.y - 2}, {x, p.y - 1}) || pairIn({x, p.y - 1}, {x, p.y + 1}) ||
        pairIn({x, p.y + 1}, {x, p.y + 2}))
      return true;
  }
  return false;
}

}  // namespace qm
