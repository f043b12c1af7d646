#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/display/image.h"

namespace qm {

struct ButtonOptions {
  std::string id;
  std::string defaultFile;  // the normal image
  std::string overFile;     // the pressed image; "" or a missing file: the normal one
  double width = 0, height = 0;  // 0: the image's size
  // Every phase: "began", "moved", "ended", "cancelled"; `target` is the button.
  std::function<bool(const TouchEvent&)> onEvent;
};

// A pressable image. It shows the pressed image while a touch that began on it stays on it,
// and reports "ended" only when the touch is let go over it (elsewhere: "cancelled"). Inside a
// scroll view a drag of more than a few units hands the touch to the view ("cancelled" here).
// A disabled button reports nothing and lets touches through.
class Button final : public Group {
 public:
  static std::shared_ptr<Button> create(const ButtonOptions& options);

  [[nodiscard]] const char* kind() const override { return "button"; }
  [[nodiscard]] double width() const override { return normal_ ? normal_->width() : 0; }
  [[nodiscard]] double height() const override { return normal_ ? normal_->height() : 0; }
  void setSize(double w, double h);

  void setEnabled(bool on);
  [[nodiscard]] bool isEnabled() const { return enabled_; }
  [[nodiscard]] bool isPressed() const { return pressed_ != nullptr && pressed_->isVisible; }

  // How far a touch may drag inside a scroll view before the view takes it over.
  static constexpr double kHandOverDistance = 10;

  Button() = default;

 private:
  bool onTouch(const TouchEvent& e);
  void showPressed(bool on);
  void finishTouch(int touchId);

  std::shared_ptr<Image> normal_, pressed_;
  std::function<bool(const TouchEvent&)> onEvent_;
  bool enabled_ = true;
  bool tracking_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace qm
