#pragma once

#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/physics/physics.h"
#include "sidegames/piece_task.h"

// A pillar pair of the flying-bird game: the image above (turned upside down) and below a gap
// of `gap` units centred on the group's origin, with one static body "pillar" of two
// rectangles 6 units narrower than the image on each side. The body follows the group, which
// moves left by `speed` units a frame while running; a new pair stands still.
class obj_pillar final : public qm::Group {
 public:
  static std::shared_ptr<obj_pillar> create(qm::physics::World& world, const std::string& image,
                                            double gap, double speed, double contentHeight);
  ~obj_pillar() override { uninit(); }

  // A new gap height: a whole number from c - 130 to c + 160 with c = (H - floorEstimate) / 2.
  void randomPosY(double floorEstimate);
  void stop() { task_.stop(); }
  void resume() { task_.resume(); }
  // Removes the body, then stops.
  void uninit();

  [[nodiscard]] bool running() const { return task_.running(); }
  [[nodiscard]] double imageWidth() const { return width_; }
  [[nodiscard]] double gap() const { return gap_; }
  [[nodiscard]] qm::physics::BodyId body() const { return body_; }

  explicit obj_pillar(qm::physics::World& world) : world_(world) {}

 private:
  qm::physics::World& world_;
  double gap_ = 0, speed_ = 0, width_ = 0, contentHeight_ = 0;
  qm::physics::BodyId body_ = 0;
  PieceTask task_;
};
