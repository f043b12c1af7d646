#pragma once

#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/physics/physics.h"
#include "sidegames/obj_bg.h"

// The flying-bird floor: an image ring along the bottom of the screen and one static body
// "floor" that never moves: the left and right walls, the floor strip under the images and a
// ceiling strip just above the screen. Everything it holds kills the bird.
class obj_floor final : public qm::Group {
 public:
  static std::shared_ptr<obj_floor> create(qm::physics::World& world, const std::string& image,
                                           double speed, double contentWidth, double contentHeight);
  ~obj_floor() override { uninit(); }

  void stop() { ring_->stop(); }
  void resume() { ring_->resume(); }
  // Removes the body, then stops.
  void uninit();

  [[nodiscard]] const std::shared_ptr<obj_bg>& ring() const { return ring_; }
  [[nodiscard]] qm::physics::BodyId body() const { return body_; }

  explicit obj_floor(qm::physics::World& world) : world_(world) {}

 private:
  qm::physics::World& world_;
  std::shared_ptr<obj_bg> ring_;
  qm::physics::BodyId body_ = 0;
};
