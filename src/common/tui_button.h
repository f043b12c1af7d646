#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/tui_node.h"
#include "platform/display/image.h"

// The pressable widget inside a "button" node: the normal image, and the pressed image shown
// while a touch that began on it stays on it. Its id is the record id. It reports every touch
// phase to `onEvent` while enabled and swallows touches either way.
class ButtonWidget final : public qm::Group {
 public:
  ButtonWidget() = default;
  // The pressed path may be "" (the normal image serves).
  static std::shared_ptr<ButtonWidget> create(const std::string& normalPath,
                                              const std::string& pressedPath);
  [[nodiscard]] const char* kind() const override { return "button"; }
  [[nodiscard]] double width() const override { return normal ? normal->width() : 0; }
  [[nodiscard]] double height() const override { return normal ? normal->height() : 0; }
  // Shows both images at w x h.
  void setSize(double w, double h);

  bool enabled = true;
  std::function<bool(const qm::TouchEvent&)> onEvent;
  std::shared_ptr<qm::Image> normal, pressed;

 private:
  bool onTouch(const qm::TouchEvent& e);
  void showPressed(bool on);
};

// "button" node: a box centred on its origin holding the widget (field `button`).
class TuiButton final : public TuiNode {
 public:
  void setEnabled(bool on);
  // Enabling a faded button pops it back (scale 0.8, 1.2, 1 and alpha 1); disabling fades it
  // to 0.5.
  void setEnabledAni(bool on);
  [[nodiscard]] bool isEnabled() const { return button && button->enabled; }
  std::shared_ptr<ButtonWidget> button;
};
