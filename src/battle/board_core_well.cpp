// The steps only the well's constants switch on: the automatic line clear and the row push.
#include <algorithm>

#include "battle/board_core.h"

namespace qm {

namespace {

bool holds(const CellList& group, CellPos p) {
  return std::find(group.begin(), group.end(), p) != group.end();
}

// Looking right and up is enough, since the leftmost or lowest cube of a line sees the other two.
// (1,1), (2,1), (3,1) passes from (1,1); the corner (1,1), (2,1), (2,2) fails.
bool hasStraightThree(const CellList& group) {
  return std::any_of(group.begin(), group.end(), [&](CellPos m) {
    return (holds(group, {m.x + 1, m.y}) && holds(group, {m.x + 2, m.y})) ||
           (holds(group, {m.x, m.y + 1}) && holds(group, {m.x, m.y + 2}));
  });
}

}  // namespace

void BoardCore::lineClear() {
  // Walks a copy, so a change to touchedCubes_ during the callback or a removal cannot disturb the
  // loop.
  const CellList listed = touchedCubes_;
  for (CellPos at : listed) {
    auto group = getLinkedCubesPositions(at.x, at.y);
    if (!group || group->size() < 3 || !hasStraightThree(*group)) continue;
    const std::string name = cell(at.x, at.y)->iconName;
    if (options_ && options_->onItemClear)
      options_->onItemClear(name, static_cast<int>(group->size()), true);
    if (!alive_) return;
    // The whole linked group leaves, not just its straight three.
    for (CellPos p : *group) discardAt(p.x, p.y, false);
  }
}

bool BoardCore::append() {
  if (!config_.rowPush) return true;
  const int rows = config_.rows;
  std::vector<int> vertical(static_cast<size_t>(config_.columns) + 1, -1);
  // Shift every column up by one cell, top down.
  for (int col = 1; col <= config_.columns; ++col) {
    bool first = true;
    for (int row = rows; row >= 1; --row) {
      if (!cell(col, row)) continue;
      if (first && row == rows) return false;
      first = false;
      // The cubes above have already moved, so row 3 now holds the one that stood in row 2. If it
      // matches row 1, the pair ends in rows 2 and 3, and a new cube of that kind beneath would
      // complete a line.
      if (row == 1) {
        const CubePtr& third = cell(col, 3);
        if (third && third->cubeIdx == cell(col, 1)->cubeIdx) vertical[col] = third->cubeIdx;
      }
      if (!cell(col, row + 1)) shiftCube({col, row}, {col, row + 1});
    }
  }
  // A new bottom row, avoiding three across and three up.
  int across = -1;
  for (int col = 1; col <= config_.columns; ++col) {
    int idx = drawKind(vertical[col], across);
    if (options_ && options_->onAppendNewCube) {
      if (auto chosen = options_->onAppendNewCube()) {
        // The scene's choice overrides both exclusions and may name an extra icon, which drawKind
        // does not give.
        if (*chosen >= 1 && *chosen <= static_cast<int>(allIcons().size()))
          idx = *chosen;
        else
          log("onAppendNewCube gave index " + std::to_string(*chosen) +
              " outside the tile list; keeping the draw");
      }
      if (!alive_) return true;
    }
    CubePtr cube = makeCube(idx);
    if (!cube) continue;
    const CubePtr& left = getCubeByPos(col - 1, 1);
    // Two alike in columns 1 and 2 bar that kind from column 3.
    across = (col > 1 && left && left->cubeIdx == cube->cubeIdx) ? cube->cubeIdx : -1;
    headFor(*cube, col, 1);
    // Larger y is lower on the board, so with a positive tileScale the cube starts below its cell
    // and rises into it.
    placeNew(col, 1, cube, cube->tx, cube->ty + c_ * config_.tileScale, CubeOrigin::Push);
  }
  setState(STATE_RISING);
  return true;
}

}  // namespace qm
