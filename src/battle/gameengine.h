#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/board_config.h"
#include "battle/board_core.h"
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
// grid, over the display-free rules of BoardCore. Cubes stand where the rules say; the board
// adds their entrances, wobbles, flights and explosions. Scene operations are forwarded.
class Board final : public Group {
 public:
  static std::shared_ptr<Board> create(BoardConfig config = BoardConfig::battle(), BoardDeps deps = {});
  ~Board() override;

  void init(std::shared_ptr<BoardOptions> options);
  void start() { core_->start(); }
  // Stops the cycle, every timer, chain, flight and fade the board started, including tiles
  // that already left the grid. Safe to call twice.
  void uninit();

  [[nodiscard]] BoardCore& core() { return *core_; }
  [[nodiscard]] const BoardCore& core() const { return *core_; }
  [[nodiscard]] const BoardConfig& config() const { return core_->config(); }
  [[nodiscard]] AimCursor& aim() { return *aim_; }
  // The cube shown for a grid cell, or nullptr.
  [[nodiscard]] CubeViewPtr cubeAt(int col, int row) const;
  [[nodiscard]] CubeViewPtr cubeById(std::uint64_t id) const;
  // Cubes that left the grid and are still animating.
  [[nodiscard]] size_t leavingCount() const { return leaving_.size(); }
  // The cell under a content point (may lie outside the grid).
  [[nodiscard]] CellPos cellAt(double contentX, double contentY) const;
  [[nodiscard]] double cellSize() const { return core_->getCubeSize(); }
  [[nodiscard]] double contentWidth() const { return contentW_; }
  [[nodiscard]] double contentHeight() const { return contentH_; }
  [[nodiscard]] bool isPaused() const { return core_->isPaused(); }

  // Scene operations (the rules' doc comments apply).
  void resetIcons(std::vector<std::string> icons, std::vector<std::string> extraIcons) {
    core_->resetIcons(std::move(icons), std::move(extraIcons));
  }
  bool change(int col, int row, const std::string& name) { return core_->change(col, row, name); }
  [[nodiscard]] CellList getCubesByType(const std::optional<std::string>& names) { return core_->getCubesByType(names); }
  int clearByType(const std::string& name, std::optional<int> n = std::nullopt) { return core_->clearByType(name, n); }
  bool bomb() { return core_->bomb(); }
  void seal(int index) { core_->seal(index); }
  void regroup() { core_->regroup(); }
  void clear() { core_->clear(); }
  void refreshCubes() { core_->refreshCubes(); }
  void pause() { core_->pause(); }
  void resume() { core_->resume(); }
  void discardAt(int col, int row, bool forceVanish) { core_->discardAt(col, row, forceVanish); }
  [[nodiscard]] double getWidth() const { return core_->getWidth(); }
  [[nodiscard]] double getHeight() const { return core_->getHeight(); }
  [[nodiscard]] int getCenterX() const { return core_->getCenterX(); }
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
  void buildBackgrounds();
  void sync();
  bool onTouch(const TouchEvent& e);
  void sound(const std::string& id, int delayMs, bool once = false) const;

  std::shared_ptr<BoardRandom> random_;
  BoardDeps deps_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<BoardCore> core_;
  double contentW_ = 640, contentH_ = 1136;
  AimCursorPtr aim_;
  std::shared_ptr<EffectBurst> eff_star_;  // made with the board, never started
  DisplayPtr backdrop_;
  std::map<std::uint64_t, CubeViewPtr> cubes_;
  std::vector<CubeViewPtr> leaving_;
  std::map<std::pair<int, int>, DisplayPtr> cellBgs_;
  std::vector<DisplayPtr> effects_;  // explosions and clear-magic aims still running
  KeyframeHandle fadeTrans_;
  FrameTask frameTask_;
  bool uninited_ = false;
};

using BoardPtr = std::shared_ptr<Board>;

}  // namespace qm
