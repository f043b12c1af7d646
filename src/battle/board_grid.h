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

// What the tap board and the swap-match board do alike with their cubes, without any
// display: the grid and its tile kinds, the start board, the fall of one frame, packing the
// columns, dropping new cubes in from above, the line of three through a cell, the swap of
// two neighbours with its gesture, scene changes of one cell and the pause fade. Each
// board runs its own cycle of states over these pieces.
class BoardGrid {
 public:
  static constexpr int kFadeMs = 300;
  static constexpr int kSwapMs = 200;

  BoardGrid(const BoardGrid&) = delete;
  BoardGrid& operator=(const BoardGrid&) = delete;

  // Stops every timed step; nothing is raised afterwards.
  void uninit();
  [[nodiscard]] bool alive() const { return alive_; }

  // Cubes on the board keep their look; their kind follows their name into the new lists.
  void resetIcons(std::vector<std::string> icons, std::vector<std::string> extraIcons);
  // True when the cell got a new cube; false for an unknown name, an empty cell or
  // a cell outside the grid.
  bool change(int col, int row, const std::string& name);
  void refreshCubes();
  void pause();
  void resume();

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
  [[nodiscard]] bool inGrid(int col, int row) const {
    return col >= 1 && col <= config_.columns && row >= 1 && row <= config_.rows;
  }
  [[nodiscard]] std::pair<double, double> getDisplayPos(int col, int row) const;
  // A screen point to a cell; may lie outside the grid.
  [[nodiscard]] CellPos getGridPos(double x, double y, double boardX, double boardY,
                                   double boardScale, double contentHeight) const;
  [[nodiscard]] std::shared_ptr<BoardOptions> options() const { return options_; }
  // The cell a first tap of the swap gesture selected.
  [[nodiscard]] std::optional<CellPos> selectedCell() const { return selected_; }
  [[nodiscard]] BoardRandom& random() { return *random_; }
  // Replaces the grid by a layout, one text per row from the top: '1'..'9' the kind of
  // that index, anything else an empty cell. Cubes stand at rest in their cells. For
  // tests, tools and benchmarks; scenes use the operations.
  void setLayout(const std::vector<std::string>& rowsTopDown);
  // Calls fn for every cube of the grid in scan order.
  void forEachCube(const std::function<void(CellPos, const CubePtr&)>& fn) const;

  // Draws an index 1..maxColor that avoids the excluded kinds (-1 excludes nothing).
  [[nodiscard]] int drawKind(int ex1 = -1, int ex2 = -1, int ex3 = -1);

 protected:
  // contentHeight sets the cell size; events may be null (rules only).
  BoardGrid(BoardConfig config, double contentHeight, std::shared_ptr<BoardRandom> random,
            BoardEvents* events);
  ~BoardGrid() = default;

  CubePtr& cell(int col, int row) { return grid_[(col - 1) * config_.rows + (row - 1)]; }
  [[nodiscard]] const CubePtr& cell(int col, int row) const {
    return grid_[(col - 1) * config_.rows + (row - 1)];
  }
  [[nodiscard]] int idxAt(int col, int row) const;
  void log(const std::string& line) const;

  // Keeps the options (an empty record when null), sets the tile lists, the pause
  // callbacks and the sword image.
  void takeOptions(std::shared_ptr<BoardOptions> options);
  // Runs the due timed steps; false when the board is not running (any more).
  bool advanceTimers();

  CubePtr makeCube(int idx);
  void placeNew(int col, int row, const CubePtr& cube, double x, double y, CubeOrigin origin);
  // Empties the cell and hands its cube over (null when it was empty or outside the grid).
  CubePtr takeOut(int col, int row);
  void vanishCells(const CellList& cells);
  void removeAllNow();

  // The start board's five appear sounds.
  void startSounds();
  // Fills the bottom rows, bottom up in every column from the left, each kind drawn to
  // avoid a line of three with the two cells left of it or below it.
  void buildStartRows(int rows);

  enum class Step { None, Down, Up, Left };
  // One frame of motion for every cube that needs it, in scan order: at least `least`
  // units, else a third of the way, landing exactly. Returns the way the last moved cube went.
  Step moveCubes(double least, bool rises, bool shifts);
  // The cube sets off for the centre of the cell; moveCubes takes it there.
  void headFor(CoreCube& cube, int col, int row);
  // The cube of `from` (or nothing) moves into `to` in the grid at once and heads for it.
  void shiftCube(CellPos from, CellPos to);
  // Packs every column downward; `moved` becomes the cells that received a cube, in scan
  // order (an out list, so the per-frame cycle keeps its storage).
  void packColumns(CellList& moved);
  // A new cube in every empty cell, falling in from one board height above; `filled`
  // becomes those cells.
  void dropNewCubes(CellList& filled);

  // The cells of the lines of three through p (each pair of its kind one or two cells
  // away, then p), or nothing when no such pair exists.
  [[nodiscard]] std::optional<CellList> lineThrough(CellPos p) const;
  [[nodiscard]] CellList halfTheCubes();
  void shuffleCells(CellList& cells);

  // The swap gesture: a drag from a cell onto its neighbour, or a tap on a cell and then
  // on its neighbour; either calls swap(from, neighbour). A first tap selects its cell
  // only when it holds a cube, or, with selectEmpty, whenever it lies in the grid.
  void swapGesture(BoardTouch phase, CellPos at, bool selectEmpty,
                   const std::function<void(CellPos, CellPos)>& swap);
  // Slides the two cubes to each other's place, then puts new cubes of the exchanged kinds
  // into the cells and calls done. A kind no longer listed is copied with keepUnlisted;
  // without, the swap stops there.
  void swapCells(CellPos a, CellPos b, std::function<void(CellPos, CellPos)> done,
                 bool keepUnlisted);

  const BoardConfig config_;
  const double c_;
  std::shared_ptr<BoardRandom> random_;
  BoardEvents* events_;
  std::shared_ptr<BoardOptions> options_;
  std::string sword_ = "fist";
  bool inited_ = false;
  bool alive_ = true;
  FrameTimers timers_;

 private:
  [[nodiscard]] int canon(int idx) const;
  void reindex();

  BoardEvents nullEvents_;
  std::function<void()> onPaused_, onResumed_;
  std::vector<std::string> icons_, extraIcons_, allIcons_;
  std::vector<std::string> foreign_;  // names of cubes kept from earlier lists
  std::vector<CubePtr> grid_;
  std::uint64_t nextId_ = 1;
  bool isPaused_ = false;
  bool resumeRunning_ = false;
  FrameTimers::Id resumeTimer_ = 0;
  std::optional<CellPos> pressCell_, selected_;
  bool swapping_ = false;
  bool warnedExcluded_ = false;
};

}  // namespace qm
