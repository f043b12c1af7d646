#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/board_config.h"
#include "battle/board_types.h"
#include "battle/frame_timers.h"

namespace qm {

enum class BoardTouch { Began, Moved, Ended };

// The rules of the tap board and of the well, without any display. A frame is one call
// of enterFrame; timed steps (bomb blast, clear magic, fades, swaps) count frames of
// 1000/60 ms. The view listens through BoardEvents and draws the cubes where the core
// says they stand.
class BoardCore {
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

  static constexpr int kFadeMs = 300;
  static constexpr int kExplosionMs = 600;
  static constexpr int kClearMagicMs = 1000;
  static constexpr int kSwapMs = 200;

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
  // Stops the cycle and every timed step; nothing is raised afterwards.
  void uninit();
  [[nodiscard]] bool alive() const { return alive_; }

  // --- scene operations ---
  void resetIcons(std::vector<std::string> icons, std::vector<std::string> extraIcons);
  // True when the cell got a new cube; false for an unknown name, an empty cell or
  // a cell outside the grid.
  bool change(int col, int row, const std::string& name);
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
  void refreshCubes();
  // Takes the cube out of its cell and tells the view how it leaves; the caller
  // regroups after its last removal.
  void discardAt(int col, int row, bool forceVanish);
  void pause();
  void resume();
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
  [[nodiscard]] bool isPaused() const { return isPaused_; }
  [[nodiscard]] const BoardConfig& config() const { return config_; }
  [[nodiscard]] double getCubeSize() const { return c_; }
  [[nodiscard]] double getHeight() const { return config_.rows * c_; }
  [[nodiscard]] double getWidth() const { return config_.columns * c_; }
  [[nodiscard]] double getCubesWidth() const { return config_.columns * c_; }
  [[nodiscard]] int getRowCount() const { return config_.rows; }
  [[nodiscard]] int getColCount() const { return config_.columns; }
  [[nodiscard]] int getCubesCount() const;
  [[nodiscard]] int getTopY() const;
  [[nodiscard]] int getCenterX() const { return (config_.columns + 1) / 2; }
  [[nodiscard]] const CubePtr& getCubeByPos(int col, int row) const;
  [[nodiscard]] int getIconIdx(const std::string& name) const;
  // The kind name of a cube through its index in the current lists.
  [[nodiscard]] std::string kindName(const CoreCube& cube) const;
  [[nodiscard]] const std::vector<std::string>& icons() const { return icons_; }
  [[nodiscard]] const std::vector<std::string>& extraIcons() const { return extraIcons_; }
  [[nodiscard]] const std::vector<std::string>& allIcons() const { return allIcons_; }
  [[nodiscard]] int maxColor() const { return static_cast<int>(icons_.size()); }
  [[nodiscard]] const std::string& sword() const { return sword_; }
  [[nodiscard]] const CellList& touchedCubes() const { return touchedCubes_; }
  [[nodiscard]] int rightEdge() const { return rightEdge_; }
  [[nodiscard]] bool inGrid(int col, int row) const {
    return col >= 1 && col <= config_.columns && row >= 1 && row <= config_.rows;
  }
  [[nodiscard]] std::pair<double, double> getDisplayPos(int col, int row) const;
  // A screen point to a cell; may lie outside the grid.
  [[nodiscard]] CellPos getGridPos(double x, double y, double boardX, double boardY, double boardScale,
                                   double contentHeight) const;
  [[nodiscard]] std::shared_ptr<BoardOptions> options() const { return options_; }
  [[nodiscard]] std::optional<CellPos> selectedCell() const { return selected_; }
  [[nodiscard]] BoardRandom& random() { return *random_; }
  // Replaces the grid by a layout, one text per row from the top: '1'..'9' the kind of
  // that index, anything else an empty cell. Cubes stand at rest in their cells. For
  // tests, tools and benchmarks; scenes use the operations above.
  void setLayout(const std::vector<std::string>& rowsTopDown);
  // Calls fn for every cube of the grid in scan order.
  void forEachCube(const std::function<void(CellPos, const CubePtr&)>& fn) const;

  bool useClearMagic = false;

  // Swap input pieces.
  void swap(CellPos a, CellPos b, std::function<void(CellPos, CellPos)> done);
  void onSwapFinished(CellPos a, CellPos b);
  [[nodiscard]] std::optional<CellList> TM_checkAndClear(CellPos p) const;
  void TM_Clear(const CellList& cells);

  // Draws an index 1..maxColor that avoids the excluded kinds (-1 excludes nothing).
  [[nodiscard]] int drawKind(int ex1 = -1, int ex2 = -1, int ex3 = -1);

 private:
  CubePtr& cell(int col, int row) { return grid_[(col - 1) * config_.rows + (row - 1)]; }
  [[nodiscard]] const CubePtr& cell(int col, int row) const { return grid_[(col - 1) * config_.rows + (row - 1)]; }
  [[nodiscard]] int idxAt(int col, int row) const;
  CubePtr makeCube(int idx);
  void placeNew(int col, int row, const CubePtr& cube, double x, double y, CubeOrigin origin);
  void reset();
  void leave(const CubePtr& cube, bool forceVanish);
  void motion();
  void fallCompleted();
  void lineClear();
  void checkBlankColumn();
  void tapEnded(CellPos cell);
  void removeGroup(const CellList& group);
  void swapTouch(BoardTouch phase, CellPos cell);
  void swapRefillLines();
  bool markMoveable(CellPos p);
  void noMoveShake();
  void reindex();
  [[nodiscard]] int canon(int idx) const;
  [[nodiscard]] bool isElement(const CoreCube& cube) const;
  void log(const std::string& line) const;

  BoardConfig config_;
  double c_;
  std::shared_ptr<BoardRandom> random_;
  BoardEvents* events_;
  BoardEvents nullEvents_;
  std::shared_ptr<BoardOptions> options_;
  std::function<void()> onNoMoreTap_, onPaused_, onResumed_;
  std::vector<std::string> icons_, extraIcons_, allIcons_;
  std::vector<std::string> foreign_;  // names of cubes kept from earlier lists
  std::string sword_ = "fist";
  std::vector<CubePtr> grid_;
  int state_ = STATE_READY;
  int lastState_ = STATE_READY;
  bool isPaused_ = false;
  bool inited_ = false;
  bool alive_ = true;
  CellList touchedCubes_;
  int rightEdge_;
  std::uint64_t nextId_ = 1;
  FrameTimers timers_;
  FrameTimers::Id resumeTimer_ = 0;
  bool resumeRunning_ = false;
  // swap input
  std::optional<CellPos> pressCell_, selected_;
  CellList lastRefill_;
  bool swapping_ = false;
  bool warnedExcluded_ = false;
};

}  // namespace qm
