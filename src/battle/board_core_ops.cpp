// The operations scenes call on a board.
#include <algorithm>
#include <sstream>

#include "battle/board_core.h"

namespace qm {

bool BoardCore::change(int col, int row, const std::string& name) {
  const int idx = getIconIdx(name);
  if (idx < 0 || !inGrid(col, row) || !cell(col, row)) return false;
  discardAt(col, row, true);
  CubePtr cube = makeCube(idx);
  auto [x, y] = getDisplayPos(col, row);
  cube->tx = x;
  cube->ty = y;
  placeNew(col, row, cube, x, y, CubeOrigin::Change);
  events_->cubeShake(*cube, false, 1.2, 1.5);
  events_->soundOnce("change");
  return true;
}

CellList BoardCore::getCubesByType(const std::optional<std::string>& names) {
  CellList cells;
  if (!names) {
    forEachCube([&](CellPos p, const CubePtr&) {
      if (random_->between(1, 1000) > 500) cells.push_back(p);
    });
  } else {
    std::vector<std::string> wanted;
    std::stringstream in(*names);
    for (std::string part; std::getline(in, part, ',');) wanted.push_back(part);
    forEachCube([&](CellPos p, const CubePtr& cube) {
      const std::string kind = kindName(*cube);
      for (const auto& w : wanted)
        if (w == kind) cells.push_back(p);
    });
  }
  // Each element swaps with one at a uniformly random position.
  const int n = static_cast<int>(cells.size());
  for (int i = 0; i < n; ++i) std::swap(cells[i], cells[random_->between(1, n) - 1]);
  return cells;
}

int BoardCore::clearByType(const std::string& name, std::optional<int> n) {
  CellList cells = getCubesByType(name);
  const int take = n ? std::clamp(*n, 0, static_cast<int>(cells.size())) : static_cast<int>(cells.size());
  int removed = 0;
  for (int i = 0; i < take; ++i) {
    const CubePtr& cube = getCubeByPos(cells[i].x, cells[i].y);
    if (!cube || kindName(*cube) != name) continue;
    discardAt(cells[i].x, cells[i].y, false);
    ++removed;
  }
  if (options_ && options_->onItemClear) options_->onItemClear(name, removed, true);
  if (!alive_) return removed;
  regroup();
  return removed;
}

bool BoardCore::bomb() {
  if (state_ != STATE_NORMAL || !alive_) return false;
  setState(STATE_BOMBING);
  auto removeRows = [this] {
    for (int col = 1; col <= config_.columns; ++col)
      for (int row = 1; row <= std::min(config_.bombRows, config_.rows); ++row) discardAt(col, row, false);
    regroup();
  };
  if (!config_.bombBlast) {
    removeRows();
    return true;
  }
  const double y = -1.5 * c_;
  events_->explosion(0, y, 3);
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

void BoardCore::refreshCubes() {
  forEachCube([&](CellPos, const CubePtr& cube) {
    if (cube->isMerged) return;
    cube->x = cube->orgX;
    cube->y = cube->orgY;
    events_->cubeRest(*cube);
  });
}

void BoardCore::refreshMerge() {
  for (int col = 1; col <= config_.columns; ++col) {
    for (int row = 1; row <= config_.rows; ++row) {
      const CubePtr* square[4] = {&getCubeByPos(col, row), &getCubeByPos(col, row - 1), &getCubeByPos(col + 1, row),
                                  &getCubeByPos(col + 1, row - 1)};
      bool same = true;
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

void BoardCore::setLayout(const std::vector<std::string>& rowsTopDown) {
  for (auto& c : grid_) {
    if (!c) continue;
    CubePtr gone = std::move(c);
    c = nullptr;
    events_->cubeLeft(*gone, CubeExit::Now);
  }
  const int n = static_cast<int>(rowsTopDown.size());
  for (int i = 0; i < n && i < config_.rows; ++i) {
    const int row = n - i;
    for (int col = 1; col <= config_.columns && col <= static_cast<int>(rowsTopDown[i].size()); ++col) {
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

}  // namespace qm
