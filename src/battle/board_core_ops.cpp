// The operations scenes call on a board.
#include <algorithm>
#include <sstream>

#include "battle/board_core.h"

namespace qm {

CellList BoardCore::getCubesByType(const std::optional<std::string>& names) {
  if (!names) {
    CellList cells = halfTheCubes();
    shuffleCells(cells);
    return cells;
  }
  std::vector<std::string> wanted;
  std::stringstream in(*names);
  for (std::string part; std::getline(in, part, ',');) wanted.push_back(part);
  CellList cells;
  forEachCube([&](CellPos p, const CubePtr& cube) {
    const std::string kind = kindName(*cube);
    for (const auto& w : wanted)
      if (w == kind) cells.push_back(p);
  });
  shuffleCells(cells);
  return cells;
}

// Because the cells arrive shuffled, a limit of n removes random cubes of the kind; n = 5 with
// three cubes takes three, and a negative n takes none.
int BoardCore::clearByType(const std::string& name, std::optional<int> n) {
  CellList cells = getCubesByType(name);
  const int take =
      n ? std::clamp(*n, 0, static_cast<int>(cells.size())) : static_cast<int>(cells.size());
  int removed = 0;
  for (int i = 0; i < take; ++i) {
    const CubePtr& cube = getCubeByPos(cells[i].x, cells[i].y);
    // getCubesByType splits its argument at commas, so the name "a,b" gathers cells of both kinds,
    // but neither equals the whole name and the count stays 0.
    if (!cube || kindName(*cube) != name) continue;
    discardAt(cells[i].x, cells[i].y, false);
    ++removed;
  }
  if (options_ && options_->onItemClear) options_->onItemClear(name, removed, true);
  // The callback may have called uninit, and a stopped board must not regroup.
  if (!alive_) return removed;
  regroup();
  return removed;
}

bool BoardCore::bomb() {
  if (state_ != STATE_NORMAL || !alive_) return false;
  setState(STATE_BOMBING);
  auto removeRows = [this] {
    for (int col = 1; col <= config_.columns; ++col)
      for (int row = 1; row <= std::min(config_.bombRows, config_.rows); ++row)
        discardAt(col, row, false);
    regroup();
  };
  if (!config_.bombBlast) {
    removeRows();
    return true;
  }
  // Centre height of the second row from the bottom: -2 * c_ + c_ / 2.
  const double y = -1.5 * c_;
  events_->explosion(0, y, 3);
  // The rows leave at 600 ms while the column blasts come 100 ms apart, so those from column 7 on
  // follow the removal. A call to uninit before then drops the timers and no row is removed.
  timers_.after(kExplosionMs, [this, removeRows] {
    events_->sound("bomb", 0);
    removeRows();
  });
  for (int i = 1; i <= config_.columns; ++i) {
    timers_.after(100.0 * i, [this, i, y] {
      events_->sound("bomb", 0);
      events_->explosion(i * c_, y, 3);
    });
  }
  return true;
}

void BoardCore::seal(int index) {
  forEachCube([&](CellPos p, const CubePtr& cube) {
    if (cube->cubeIdx == index) sealAt(p.x, p.y);
  });
}

bool BoardCore::sealAt(int col, int row) {
  const CubePtr& cube = getCubeByPos(col, row);
  if (!cube || cube->isSeal) return false;
  cube->isSeal = true;
  events_->cubeSealChanged(*cube);
  return true;
}

bool BoardCore::removeSealAt(int col, int row) {
  const CubePtr& cube = getCubeByPos(col, row);
  if (!cube || !cube->isSeal) return false;
  cube->isSeal = false;
  events_->cubeSealChanged(*cube);
  return true;
}

void BoardCore::clear() {
  for (int col = 1; col <= config_.columns; ++col)
    for (int row = 1; row <= config_.rows; ++row) discardAt(col, row, config_.vanishOnClear);
}

// Tries each cell as the upper left corner of a two by two square. isMerged keeps a cube in one
// square only: in a block of one kind three wide and two high, columns 1 and 2 merge and column 3
// stays single.
void BoardCore::refreshMerge() {
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= config_.rows; ++row) {
      const CubePtr* square[4] = {&getCubeByPos(col, row), &getCubeByPos(col, row - 1),
                                  &getCubeByPos(col + 1, row), &getCubeByPos(col + 1, row - 1)};
      bool same = true;
      // square[0] is tested for null first, so the later comparisons may read it. A neighbour
      // outside the grid reads as empty and fails the square.
      for (const CubePtr* c : square)
        same = same && *c && !(*c)->isMerged && (*c)->cubeIdx == (*square[0])->cubeIdx;
      if (!same) continue;
      for (int i = 0; i < 4; ++i) {
        const CubePtr& c = *square[i];
        c->x = c->orgX;
        c->y = c->orgY;
        c->isMerged = true;
        events_->cubeMerge(*c, i == 0);
      }
    }
  }
}

}  // namespace qm
