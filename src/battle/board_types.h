#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qm {

// A cell of a board: column x from 1 at the left, row y from 1 at the bottom.
struct CellPos {
  int x = 0;
  int y = 0;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

using CellList = std::vector<CellPos>;

// The rules' view of one tile. Positions are board units: origin at the bottom-left
// corner of the grid, x to the right, y downward (so every row lies at negative y).
struct CoreCube {
  std::uint64_t id = 0;     // unique for the life of its board; the view keys its cubes by it
  int cubeIdx = 0;          // kind: 1-based index into the board's allIcons
  std::string iconName;     // the name at cubeIdx when the cube was made; a tap reports it
  bool isSeal = false;      // sealed in ice: in no group, not tappable
  double x = 0, y = 0;      // where the cube stands now
  double orgX = 0, orgY = 0;  // rest position
  bool needMove = false;
  double tx = 0, ty = 0;    // motion target
  bool isMerged = false;
  std::optional<bool> moveabled;  // swap input only
};

using CubePtr = std::shared_ptr<CoreCube>;

// What a scene gives the board. The board keeps the record itself and reads
// onItemClear, onAppendNewCube and onGameOver from it at each call.
struct BoardOptions {
  std::vector<std::string> icons;       // drawn at random (at least three)
  std::vector<std::string> extraIcons;  // placed only by scene operations and the well's push
  std::string brick;                    // kind whose groups cannot be cleared; "" for none
  std::string sword;                    // image shown for "sword"; "" means "fist"
  // byType is empty for a tap (reported before the tiles leave) and true otherwise.
  std::function<void(const std::string& iconName, int count, std::optional<bool> byType)> onItemClear;
  std::function<void()> onNoMoreTap;
  std::function<void()> onPaused;
  std::function<void()> onResumed;
  // Well: asked for each new cube of a pushed row; a 1-based allIcons index replaces the draw.
  std::function<std::optional<int>()> onAppendNewCube;
  std::function<void()> onGameOver;
};

// Uniform whole numbers lo..hi inclusive. Injected so that tests replay a board exactly.
class BoardRandom {
 public:
  virtual ~BoardRandom() = default;
  [[nodiscard]] virtual int between(int lo, int hi) = 0;
};

class SeededRandom final : public BoardRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : gen_(seed) {}
  [[nodiscard]] int between(int lo, int hi) override {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
  }

 private:
  std::mt19937 gen_;
};

// The game's one random stream (qm::Random::global()), for boards the game plays.
class GlobalRandom final : public BoardRandom {
 public:
  [[nodiscard]] int between(int lo, int hi) override;
};

// How a cube is born, so the view can give it its entrance.
enum class CubeOrigin {
  StartBoard,  // appear animation, sent to the back
  Refill,      // falls in from above, in front
  Change,      // a scene changed the cell: in front, wobbles 1.2 / 1.5
  Push,        // the well's new bottom row: pulses, then goes to the back
  Swap,        // swap input: replaces a swapped cube at its cell
};

// How a cube leaves. The grid cell is already empty when the view hears of it.
enum class CubeExit {
  Vanish,     // grows a little, shrinks to nothing (500 ms)
  SpellBar,   // arcs and flies to the spell bar
  OffScreen,  // arcs and falls off the screen
  Now,        // removed at once, no animation
};

// Everything the rules tell the picture. Every method has an empty default.
class BoardEvents {
 public:
  virtual ~BoardEvents() = default;
  virtual void cubeMade(const CoreCube& cube, CubeOrigin origin, int column) {}
  virtual void cubeLeft(const CoreCube& cube, CubeExit exit) {}
  virtual void cubeSealChanged(const CoreCube& cube) {}
  // low / high are the scale factors of the wobble; loop repeats it without end.
  virtual void cubeShake(const CoreCube& cube, bool loop, double low, double high) {}
  // Back to rest: rest position, fitted scale, alpha 1 (merged cubes are skipped).
  virtual void cubeRest(const CoreCube& cube) {}
  // Swap input: the cube slides to (x, y) in ms.
  virtual void cubeSlide(const CoreCube& cube, double x, double y, int ms) {}
  virtual void cubeMerge(const CoreCube& cube, bool grows) {}
  virtual void sound(const std::string& name, int delayMs) {}
  // The change sound: once, never a second copy while it plays.
  virtual void soundOnce(const std::string& name) {}
  // A one-shot explosion at board coordinates (x, y).
  virtual void explosion(double x, double y, double scale) {}
  // Clear magic targeting at a cell (1000 ms).
  virtual void clearMagicAim(CellPos cell) {}
  // Whole-board alpha fade over ms.
  virtual void fade(double alpha, int ms) {}
  virtual void aimShow(CellPos cell) {}
  virtual void aimHide() {}
};

}  // namespace qm
