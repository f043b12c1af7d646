#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/board_core.h"
#include "battle/board_types.h"
#include "battle/frame_timers.h"

namespace qm {

// The rules of the swap-and-match board, without any display: swap two neighbours and
// every line of three or more through a swapped cell clears; falls and fills cascade
// until no line forms. State changes act on entry. 7 x 7, every row filled at start.
class BoardM3Core {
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
  static constexpr int kSwapMs = 200;
  static constexpr int kFadeMs = 300;

  BoardM3Core(double contentHeight, std::shared_ptr<BoardRandom> random, BoardEvents* events = nullptr);

  void init(std::shared_ptr<BoardOptions> options);
  void start() { setState(STATE_NORMAL); }
  void enterFrame();
  void touch(BoardTouch phase, CellPos cell);
  void uninit();

  // False when n is the state already set; otherwise changes it and runs its entry step.
  bool setState(int n);
  void resetIcons(std::vector<std::string> icons, std::vector<std::string> extraIcons);
  bool change(int col, int row, const std::string& name);
  [[nodiscard]] CellList getCubesByType(const std::optional<std::string>& name);
  int clearByType(const std::string& name, std::optional<int> count = std::nullopt);
  void clear();
  bool fill();
  bool regroup();
  void swap(CellPos a, CellPos b, std::function<void(CellPos, CellPos)> done);
  void onSwapFinished(CellPos a, CellPos b);
  bool TM_checkAndClear(CellList& found, CellPos cell) const;
  void TM_Clear(const CellList& found);
  [[nodiscard]] bool checkMoveAvaliabled() const { return true; }
  void refreshCubes();
  void pause();
  void resume();

  [[nodiscard]] int state() const { return state_; }
  [[nodiscard]] bool isPaused() const { return isPaused_; }
  [[nodiscard]] double getCubeSize() const { return c_; }
  [[nodiscard]] double getHeight() const { return kRows * c_; }
  [[nodiscard]] double getWidth() const { return kColumns * c_; }
  [[nodiscard]] int getCubesCount() const;
  [[nodiscard]] const CubePtr& getCubeByPos(int col, int row) const;
  [[nodiscard]] int getIconIdx(const std::string& name) const;
  [[nodiscard]] const std::vector<std::string>& allIcons() const { return allIcons_; }
  [[nodiscard]] int maxColor() const { return static_cast<int>(icons_.size()); }
  [[nodiscard]] const CellList& lastMovedCubes() const { return lastMovedCubes_; }
  [[nodiscard]] std::optional<CellPos> selectedCell() const { return currentCubePt_; }
  [[nodiscard]] std::pair<double, double> getDisplayPos(int col, int row) const;
  // Unlike the tap board this ignores the board's own scale.
  [[nodiscard]] CellPos getGridPos(double x, double y, double boardX, double boardY, double contentHeight) const;
  // As BoardCore::setLayout.
  void setLayout(const std::vector<std::string>& rowsTopDown);
  void forEachCube(const std::function<void(CellPos, const CubePtr&)>& fn) const;
  [[nodiscard]] bool inGrid(int col, int row) const { return col >= 1 && col <= kColumns && row >= 1 && row <= kRows; }

 private:
  CubePtr& cell(int col, int row) { return grid_[(col - 1) * kRows + (row - 1)]; }
  [[nodiscard]] int idxAt(int col, int row) const;
  CubePtr makeCube(int idx);
  void place(int col, int row, const CubePtr& cube, double x, double y, CubeOrigin origin);
  void reset();
  int drawKind(int ex1, int ex2, int ex3);

  double c_;
  std::shared_ptr<BoardRandom> random_;
  BoardEvents* events_;
  BoardEvents nullEvents_;
  std::shared_ptr<BoardOptions> options_;
  std::function<void()> onPaused_, onResumed_;
  std::vector<std::string> icons_, extraIcons_, allIcons_;
  std::string sword_ = "fist";
  std::vector<CubePtr> grid_;
  int state_ = STATE_READY;
  bool isPaused_ = false;
  bool inited_ = false;
  bool alive_ = true;
  bool swapping_ = false;
  bool resumeRunning_ = false;
  FrameTimers::Id resumeTimer_ = 0;
  CellList lastMovedCubes_, touchedCubes_;
  std::optional<CellPos> beginPt_, currentCubePt_;
  std::uint64_t nextId_ = 1;
  FrameTimers timers_;
};

}  // namespace qm
