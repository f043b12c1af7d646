#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/board_grid.h"

namespace qm {

// The rules of the tap board and of the well, without any display. A frame is one call
// of enterFrame; timed steps (bomb blast, clear magic, fades, swaps) count frames of
// 1000/60 ms. The view listens through BoardEvents and draws the cubes where the core
// says they stand.
class BoardCore final : public BoardGrid {
 public:
  enum State : int {
    STATE_READY = -1,
    STATE_CLEARING = 0,
    STATE_NORMAL = 1,
    STATE_FALLING = 2,
    STATE_FALLCOMPLETED = 3,
    STATE_RISING = 4,
    STATE_RISECOMPLETED = 5,
    STATE_BOMBING = 6,
    STATE_GAMEOVER = 7,
    STATE_CHECKBLANKCOLUMN = 8,
    STATE_SHIFTING = 9,
    STATE_SHIFTCOMPLETED = 10,
  };

  static constexpr int kExplosionMs = 600;
  static constexpr int kClearMagicMs = 1000;

  // contentHeight sets the cell size; events may be null (rules only).
  BoardCore(BoardConfig config, double contentHeight, std::shared_ptr<BoardRandom> random,
            BoardEvents* events = nullptr);

  // Keeps options, sets the tile lists, builds the start board; state STATE_READY.
  void init(std::shared_ptr<BoardOptions> options);
  void start() { setState(STATE_NORMAL); }
  // One step of the cycle. Does nothing before init and after uninit.
  void enterFrame();
  // A touch at a cell (use gridPos to find it); ignored while paused or not settled.
  void touch(BoardTouch phase, CellPos cell);

  // --- scene operations ---
  // names: comma-separated kinds (a name twice lists its cells twice); none: every
  // cube with chance one half. Shuffled.
  [[nodiscard]] CellList getCubesByType(const std::optional<std::string>& names);
  // Removes up to n cubes of one kind, reports the number removed (byType true),
  // regroups, and returns that number.
  int clearByType(const std::string& name, std::optional<int> n = std::nullopt);
  // Removes the bottom bombRows rows; only from STATE_NORMAL. True when it acted.
  bool bomb();
  void seal(int index);
  bool sealAt(int col, int row);
  bool removeSealAt(int col, int row);
  void regroup();
  void clear();
  // Takes the cube out of its cell and tells the view how it leaves; the caller
  // regroups after its last removal.
  void discardAt(int col, int row, bool forceVanish);
  void refreshMerge();

  // --- cycle pieces (public for the view and for tests) ---
  void setState(int n) {
    lastState_ = state_;
    state_ = n;
  }
  [[nodiscard]] std::optional<CellList> fill();
  [[nodiscard]] bool checkMoveAvaliabled();
  [[nodiscard]] std::optional<CellList> getLinkedCubesPositions(int col, int row) const;
  // Well: pushes a new bottom row; false when a column was full.
  bool append();

  // --- getters ---
  [[nodiscard]] int state() const { return state_; }
  [[nodiscard]] int lastState() const { return lastState_; }
  [[nodiscard]] const CellList& touchedCubes() const { return touchedCubes_; }
  [[nodiscard]] int rightEdge() const { return rightEdge_; }

  bool useClearMagic = false;

  // Swap input pieces.
  void swap(CellPos a, CellPos b, std::function<void(CellPos, CellPos)> done);
  void onSwapFinished(CellPos a, CellPos b);
  [[nodiscard]] std::optional<CellList> TM_checkAndClear(CellPos p) const { return lineThrough(p); }
  void TM_Clear(const CellList& cells) { vanishCells(cells); }

 private:
  void reset();
  void leave(const CubePtr& cube, bool forceVanish);
  void motion();
  void fallCompleted();
  void lineClear();
  void checkBlankColumn();
  void tapEnded(CellPos cell);
  void removeGroup(const CellList& group);
  void swapRefillLines();
  bool markMoveable(CellPos p);
  void noMoveShake();
  [[nodiscard]] bool isElement(const CoreCube& cube) const;

  std::function<void()> onNoMoreTap_;
  int state_ = STATE_READY;
  int lastState_ = STATE_READY;
  CellList touchedCubes_;
  int rightEdge_;
  CellList lastRefill_;  // swap input: the cells of the last refill
};

}  // namespace qm
