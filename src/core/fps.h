#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/display/text.h"

namespace qm {
class Engine;
}

// The debug frame-rate meter: a small panel at the top centre showing the frame rate with the
// lowest of the last 30 frames (from the wall clock), and the memory the process holds. One per
// process.
class fps final {
 public:
  // The meter, made (and hooked to the per-frame event) on the first call.
  static fps& create(qm::Engine& engine);
  static void destroy();
  [[nodiscard]] static fps* current();

  // One frame at wall-clock time `nowMs`, the process holding `processBytes`.
  void onFrame(double nowMs, double processBytes);

  qm::GroupPtr group;
  std::shared_ptr<qm::Text> memText, fpsText;
  [[nodiscard]] const std::string& fpsLine() const { return fpsLine_; }
  [[nodiscard]] const std::string& memLine() const { return memLine_; }

  explicit fps(double contentWidth);

 private:
  std::array<int, 30> ring_{};
  int stored_ = 0;
  int next_ = 0;
  double previous_ = 0;
  std::string fpsLine_, memLine_;
};
