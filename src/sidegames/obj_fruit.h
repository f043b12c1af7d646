#pragma once

#include <memory>
#include <string>

#include "core/transitionSP.h"
#include "platform/display/group.h"
#include "platform/display/sprite.h"
#include "platform/physics/physics.h"

// A fruit of the flying-bird game: one of five pictures in a static sensor "fruit" of radius 50
// that follows the group. It can be eaten once per reset.
class obj_fruit final : public qm::Group {
 public:
  // `sheet`: an engine path ("res/..."), five frames of 60 x 60.
  static std::shared_ptr<obj_fruit> create(qm::physics::World& world, const std::string& sheet);
  ~obj_fruit() override { uninit(); }

  // Whole and shown again, with a new random picture.
  void reset();
  // True once per reset: the fruit shrinks away and stays hidden until the next reset.
  bool eaten();
  // Removes the body.
  void uninit();

  [[nodiscard]] bool isEaten() const { return eaten_; }
  [[nodiscard]] int picture() const { return sprite_ ? sprite_->frame() : 0; }
  [[nodiscard]] qm::physics::BodyId body() const { return body_; }

  explicit obj_fruit(qm::physics::World& world) : world_(world) {}

 private:
  qm::physics::World& world_;
  qm::SpritePtr sprite_;
  qm::physics::BodyId body_ = 0;
  bool eaten_ = false;
  TransitionHandlePtr shrink_;
};

// An engine path under "res/" as the resource tree's full path ("" when it cannot be one).
[[nodiscard]] std::string resourceFile(const std::string& enginePath);
