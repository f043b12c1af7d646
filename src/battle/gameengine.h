#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/board_config.h"
#include "battle/board_core.h"
#include "battle/board_m3_core.h"
#include "battle/board_types.h"
#include "battle/cube.h"
#include "battle/effect_burst.h"
#include "battle/frame_task.h"
#include "battle/keyframes.h"
#include "battle/obj_aim.h"
#include "platform/display/group.h"

namespace qm {

// What the board needs from the rest of the game, so it stays testable without it.
struct BoardDeps {
  // The image of an item-icon frame by name; default: the icon sheet of the resource tree.
  std::function<DisplayPtr(const std::string& name)> itemImage;
  // A resource image by logical name ("images/ray.png"); default: through the resource names.
  std::function<DisplayPtr(const std::string& name)> image;
  // Plays a sound id after delayMs (0: now); once: never a second copy while it plays.
  std::function<void(const std::string& id, int delayMs, bool once)> playSound;
  std::shared_ptr<BoardRandom> random;  // default: the game's random stream
};

// The tile board on screen: a display group whose origin is the bottom-left corner of the
// grid, over the display-free rules of BoardCore, or of BoardM3Core for the swap-and-match
// board. Cubes stand where the rules say; the board adds their entrances, wobbles, flights
// and explosions. Scene operations are forwarded.
class Board final : public Group {
 public:
  static std::shared_ptr<Board> create(BoardConfig config = BoardConfig::battle(), BoardDeps deps = {});
  // The swap-and-match board (gameengine_m3::create).
  static std::shared_ptr<Board> createSwapMatch(BoardDeps deps = {});
  ~Board() override;

  void init(std::shared_ptr<BoardOptions> options);
  void start() { m3_ ? m3_->start() : core_->start(); }
  // Stops the cycle, every timer, chain, flight and fade the board started, including tiles
  // that already left the grid. Safe to call twice.
  void uninit();

  // The tap board's rules; only for a board made by create().
  [[nodiscard]] BoardCore& core() { return *core_; }
  [[nodiscard]] const BoardCore& core() const { return *core_; }
  // The swap board's rules, or nullptr for a tap board.
  [[nodiscard]] BoardM3Core* m3() { return m3_.get(); }
  [[nodiscard]] const BoardM3Core* m3() const { return m3_.get(); }
  [[nodiscard]] const BoardConfig& config() const { return config_; }
  [[nodiscard]] std::pair<double, double> getDisplayPos(int col, int row) const {
    return m3_ ? m3_->getDisplayPos(col, row) : core_->getDisplayPos(col, row);
  }
  [[nodiscard]] int getCubesCount() const { return m3_ ? m3_->getCubesCount() : core_->getCubesCount(); }
  void forEachCube(const std::function<void(CellPos, const CubePtr&)>& fn) const {
    m3_ ? m3_->forEachCube(fn) : core_->forEachCube(fn);
  }
  // The image a "sword" tile shows: the weapon on the tap board, the plain tile on the swap board.
  [[nodiscard]] std::string swordImage() const { return m3_ ? "sword" : core_->sword(); }
  [[nodiscard]] AimCursor& aim() { return *aim_; }
  // The cube shown for a grid cell, or nullptr.
  [[nodiscard]] CubeViewPtr cubeAt(int col, int row) const;
  [[nodiscard]] CubeViewPtr cubeById(std::uint64_t id) const;
  // Cubes that left the grid and are still animating.
  [[nodiscard]] size_t leavingCount() const { return leaving_.size(); }
  // The cell under a content point (may lie outside the grid).
  [[nodiscard]] CellPos cellAt(double contentX, double contentY) const;
  [[nodiscard]] double cellSize() const { return m3_ ? m3_->getCubeSize() : core_->getCubeSize(); }
  [[nodiscard]] double contentWidth() const { return contentW_; }
  [[nodiscard]] double contentHeight() const { return contentH_; }
  [[nodiscard]] bool isPaused() const { return m3_ ? m3_->isPaused() : core_->isPaused(); }

  // Scene operations (the rules' doc comments apply). The swap board has no bomb, seal or
  // single discard: there they do nothing.
  void resetIcons(std::vector<std::string> icons, std::vector<std::string> extraIcons) {
    m3_ ? m3_->resetIcons(std::move(icons), std::move(extraIcons))
        : core_->resetIcons(std::move(icons), std::move(extraIcons));
  }
  bool change(int col, int row, const std::string& name) {
    return m3_ ? m3_->change(col, row, name) : core_->change(col, row, name);
  }
  [[nodiscard]] CellList getCubesByType(const std::optional<std::string>& names) {
    return m3_ ? m3_->getCubesByType(names) : core_->getCubesByType(names);
  }
  int clearByType(const std::string& name, std::optional<int> n = std::nullopt) {
    return m3_ ? m3_->clearByType(name, n) : core_->clearByType(name, n);
  }
  bool bomb() { return m3_ ? false : core_->bomb(); }
  void seal(int index) {
    if (!m3_) core_->seal(index);
  }
  void regroup() { m3_ ? void(m3_->regroup()) : core_->regroup(); }
  void clear() { m3_ ? m3_->clear() : core_->clear(); }
  void refreshCubes() { m3_ ? m3_->refreshCubes() : core_->refreshCubes(); }
  void pause() { m3_ ? m3_->pause() : core_->pause(); }
  void resume() { m3_ ? m3_->resume() : core_->resume(); }
  void discardAt(int col, int row, bool forceVanish) {
    if (!m3_) core_->discardAt(col, row, forceVanish);
  }
  [[nodiscard]] double getWidth() const { return m3_ ? m3_->getWidth() : core_->getWidth(); }
  [[nodiscard]] double getHeight() const { return m3_ ? m3_->getHeight() : core_->getHeight(); }
  [[nodiscard]] int getCenterX() const { return (config_.columns + 1) / 2; }
  // One explosion sprite at a content point, in front of everything; onEnd when it ends.
  void playAni(double x, double y, const std::string& sequence = "bomb", double scale = 1.5,
               std::function<void()> onEnd = {});

  // For the cubes.
  [[nodiscard]] DisplayPtr makeItemImage(const std::string& name) const;
  [[nodiscard]] DisplayPtr makeImage(const std::string& name) const;
  [[nodiscard]] int randomBetween(int lo, int hi) { return random_->between(lo, hi); }
  void forgetLeaving(Cube* cube);
  // Runs one frame of the board (the per-frame task calls it).
  void enterFrame();

 private:
  Board() = default;
  class Events;
  static std::shared_ptr<Board> build(BoardConfig config, BoardDeps deps, bool swapMatch);
  void buildBackgrounds();
  void sync();
  bool onTouch(const TouchEvent& e);
  void sound(const std::string& id, int delayMs, bool once = false) const;

  std::shared_ptr<BoardRandom> random_;
  BoardDeps deps_;
  std::unique_ptr<Events> events_;
  BoardConfig config_;
  std::unique_ptr<BoardCore> core_;   // the tap board's rules, or
  std::unique_ptr<BoardM3Core> m3_;   // the swap board's
  double contentW_ = 640, contentH_ = 1136;
  AimCursorPtr aim_;
  std::shared_ptr<EffectBurst> eff_star_;  // made with the board, never started
  DisplayPtr backdrop_;
  std::unordered_map<std::uint64_t, CubeViewPtr> cubes_;  // looked up for every tile each frame
  std::vector<CubeViewPtr> leaving_;
  std::map<std::pair<int, int>, DisplayPtr> cellBgs_;
  std::vector<DisplayPtr> effects_;  // explosions and clear-magic aims still running
  KeyframeHandle fadeTrans_;
  FrameTask frameTask_;
  bool uninited_ = false;
};

using BoardPtr = std::shared_ptr<Board>;

}  // namespace qm
