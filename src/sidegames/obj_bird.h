#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/group.h"
#include "platform/display/sprite.h"
#include "platform/physics/physics.h"
#include "sidegames/piece_task.h"

class obj_fruit;

// The flying bird: a dynamic circle "bird" under gravity that a flap throws upwards, drawn with
// one of the bird sheets (five frames of 88 x 72: three of flight, one eating, one dead). It dies
// once, on the first "floor" or "pillar" it touches, and eats the fruits it flies through.
class obj_bird final : public qm::Group {
 public:
  struct Options {
    std::vector<std::string> sheets;                         // engine paths ("res/...")
    std::function<void()> onDie;                             // once
    std::function<void()> onEat;                             // after each fruit eaten
    std::function<obj_fruit*(qm::physics::BodyId)> fruitOf;  // the fruit of a sensor body
    std::function<void(const std::string&)> playSound;       // the game's sounds when empty
  };
  static std::shared_ptr<obj_bird> create(qm::physics::World& world, Options options);
  ~obj_bird() override { uninit(); }

  // Shows a new sprite from a sheet drawn at random.
  void randomBird();
  // Alive again, upright and still, with a new random look and a new body of radius 25.
  void reborn();
  void die();
  void flap();
  // The bob before the game starts: up and down by 7 units around the rest place, one unit a
  // frame, held in the air.
  void autoFly();
  void stopAutoFly();
  // Removes the body and closes the task.
  void uninit();
  // What the bird's body reports: "floor" and "pillar" kill (with "fb_hit" unless the last
  // thing hit was the same), a fruit is eaten by a living bird.
  void onCollision(const qm::physics::Collision& c);

  [[nodiscard]] bool isDead() const { return dead_; }
  [[nodiscard]] bool isBobbing() const { return bobbing_; }
  [[nodiscard]] std::string animation() const { return sprite_ ? sprite_->sequence() : ""; }
  [[nodiscard]] qm::physics::BodyId body() const { return body_; }
  [[nodiscard]] const qm::SpritePtr& sprite() const { return sprite_; }
  [[nodiscard]] float radius() const { return radius_; }
  // The id of the last body the bird ran into ("" since its rebirth).
  [[nodiscard]] const std::string& lastCollision() const { return lastHit_; }

  obj_bird(qm::physics::World& world, Options options)
      : world_(world), options_(std::move(options)) {}

 private:
  void makeBody(float radius);
  void sound(const std::string& id);
  void play(const std::string& sequence);
  void step();

  qm::physics::World& world_;
  Options options_;
  std::vector<qm::ImageSheetPtr> sheets_;
  qm::SpritePtr sprite_;
  qm::physics::BodyId body_ = 0;
  float radius_ = 0;
  bool dead_ = false;
  std::string lastHit_;
  bool bobbing_ = false, bobUp_ = true;
  double bobDistance_ = 0;
  std::optional<double> restY_, prevY_;
  PieceTask task_;
};
