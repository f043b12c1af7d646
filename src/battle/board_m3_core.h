#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/board_grid.h"

namespace qm {

// The rules of the swap-and-match board, without any display: swap two neighbours and
// every line of three or more through a swapped cell clears; falls and fills cascade
// until no line forms. State changes act on entry. 7 x 7, every row filled at start.
class BoardM3Core final : public BoardGrid {
 public:
  enum State : int {
    STATE_READY,
    STATE_NORMAL,
    STATE_CLEARING,
    STATE_CLEARED,
    STATE_FALLING,
    STATE_FALLCOMPLETED,
    STATE_PAUSED,
    STATE_GAMEOVER,
  };
  static constexpr int kColumns = 7;
  static constexpr int kRows = 7;
  static constexpr int kClearMs = 400;

  BoardM3Core(double contentHeight, std::shared_ptr<BoardRandom> random,
              BoardEvents* events = nullptr);

  void init(std::shared_ptr<BoardOptions> options);
  void start() { setState(STATE_NORMAL); }
  void enterFrame();
  void touch(BoardTouch phase, CellPos cell);

  // False when n is the state already set; otherwise changes it and runs its entry step.
  bool setState(int n);
  [[nodiscard]] CellList getCubesByType(const std::optional<std::string>& name);
  int clearByType(const std::string& name, std::optional<int> count = std::nullopt);
  // Every cube goes at once, without animation.
  void clear() { removeAllNow(); }
  bool fill();
  bool regroup();
  void swap(CellPos a, CellPos b, std::function<void(CellPos, CellPos)> done);
  void onSwapFinished(CellPos a, CellPos b);
  bool TM_checkAndClear(CellList& found, CellPos cell) const;
  void TM_Clear(const CellList& found);
  [[nodiscard]] bool checkMoveAvaliabled() const { return true; }

  [[nodiscard]] int state() const { return state_; }
  [[nodiscard]] const CellList& lastMovedCubes() const { return lastMovedCubes_; }
  // Unlike the tap board this ignores the board's own scale.
  [[nodiscard]] CellPos getGridPos(double x, double y, double boardX, double boardY,
                                   double contentHeight) const {
    return BoardGrid::getGridPos(x, y, boardX, boardY, 1, contentHeight);
  }

 private:
  void reset();

  int state_ = STATE_READY;
  CellList lastMovedCubes_, touchedCubes_;
};

}  // namespace qm
