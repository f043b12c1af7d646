#pragma once

#include <array>
#include <memory>
#include <string>

#include "sidegames/obj_bg.h"
#include "sidegames/obj_bird.h"
#include "sidegames/obj_floor.h"
#include "sidegames/obj_fruit.h"
#include "sidegames/obj_pillar.h"
#include "toolkit/layout_dialog.h"

class pop_console;

// The flying-bird game, opened by the console's "flappy" with {"console": true}: one game per
// opening, "ready" (the bird bobs, the pillars wait) to "gaming" at the first tap to "gameover"
// at the bird's death, which stores the score, writes the result into the console and closes
// the dialog half a second later. The physics world runs from show to destroy.
class pop_flappybird final : public LayoutDialog {
 public:
  static constexpr double kPillarGap = 182;
  static constexpr double kPillarSpacing = 320;
  static constexpr double kScrollSpeed = 10;  // units a frame: pillars and floor
  static constexpr double kFloorEstimate = 120;
  static constexpr double kBgSpeed = 1;
  static constexpr double kCloudSpeed = 2;

  pop_flappybird() : LayoutDialog("pop_flappybird.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onShow(const nlohmann::json& params) override;
  bool onTUIEvent(const TuiEvent& e) override;
  void onDestroy() override;

  // What a finger landing anywhere on the game does.
  void tap();

  [[nodiscard]] const std::string& gameState() const { return gameState_; }
  [[nodiscard]] int score() const { return score_; }
  [[nodiscard]] int firstPillarIdx() const { return firstPillarIdx_; }  // 1 to 3
  [[nodiscard]] const std::array<std::shared_ptr<obj_pillar>, 3>& pillars() const {
    return pillars_;
  }
  [[nodiscard]] const std::array<std::shared_ptr<obj_fruit>, 3>& fruits() const { return fruits_; }
  [[nodiscard]] const std::shared_ptr<obj_bird>& bird() const { return bird_; }
  [[nodiscard]] const std::shared_ptr<obj_floor>& floor() const { return floor_; }
  [[nodiscard]] const std::shared_ptr<obj_bg>& background() const { return bg_; }
  [[nodiscard]] const std::shared_ptr<obj_bg>& clouds() const { return clouds_; }

  static void registerDialog();

 private:
  void reset();
  void goPlay();
  void step();
  void onEat();
  void onDie();
  void writeToConsole();
  [[nodiscard]] obj_fruit* fruitOf(qm::physics::BodyId body) const;

  double W_ = 640, H_ = 1136;
  std::string gameState_ = "ready";
  int score_ = 0;
  bool fromConsole_ = false;
  std::weak_ptr<pop_console> console_;
  qm::GroupPtr stage_;  // the pieces, in screen units
  std::shared_ptr<obj_bg> bg_, clouds_;
  std::array<std::shared_ptr<obj_pillar>, 3> pillars_;
  std::array<std::shared_ptr<obj_fruit>, 3> fruits_;
  std::shared_ptr<obj_floor> floor_;
  std::shared_ptr<obj_bird> bird_;
  int firstPillarIdx_ = 1;
  PieceTask task_;
};
