#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/display/image.h"
#include "sidegames/piece_task.h"

// A scrolling image ring of the flying-bird game: three copies of one image side by side,
// moving left by `speed` units a frame; the copy that has left the screen goes behind the last,
// so the picture never ends. The group stands at x 0; the copies are centred at `copyY`.
class obj_bg final : public qm::Group {
 public:
  // The ring runs at once. A missing image gives an empty ring that does not move.
  static std::shared_ptr<obj_bg> create(const std::string& image, double speed, double copyY);

  void stop() { task_.stop(); }
  void resume() { task_.resume(); }
  void uninit() { task_.uninit(); }
  // One scroll step (what the task does each frame).
  void step();

  [[nodiscard]] bool running() const { return task_.running(); }
  [[nodiscard]] double imageWidth() const { return width_; }
  [[nodiscard]] double imageHeight() const { return height_; }
  // 0-based index of the copy that is leftmost now.
  [[nodiscard]] int firstCopy() const { return first_; }
  [[nodiscard]] const std::array<qm::ImagePtr, 3>& copies() const { return copies_; }

  obj_bg() = default;

 private:
  std::array<qm::ImagePtr, 3> copies_;
  double speed_ = 0, width_ = 0, height_ = 0;
  int first_ = 0;
  PieceTask task_;
};
