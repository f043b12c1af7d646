#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/class_Keyboard.h"
#include "platform/display/group.h"
#include "platform/display/shape.h"
#include "platform/display/text.h"

// Options of a text-input field.
struct TextFieldOptions {
  // [left, top, width, height]; without bounds the field is an empty group that does nothing.
  std::optional<std::array<double, 4>> bounds;
  std::string text;
  std::string font;  // "" = the bold system font
  double size = 20;
  qm::Color textColor{1, 1, 1, 1};
  std::string align = "center";  // "left", "center", "right", "multiline"
  bool focusKeyboard = false;
};

// The desktop's text field: a label inside a grey box; touching the box opens the on-screen
// keyboard with the field's text, and typing edits it.
class TextField final : public qm::Group {
 public:
  TextField() = default;
  [[nodiscard]] bool hasField() const { return obj != nullptr; }
  void setText(const std::string& text);
  [[nodiscard]] std::string getText() const;
  void setPos(double px, double py) { x = px; y = py; }
  [[nodiscard]] qm::Point getPos() const { return {x, y}; }
  // true shows the keyboard, false hides it.
  void setFocus(bool on);
  void setTextColor(qm::Color c);
  // Hides the keyboard and removes the field (and, once hidden, the keyboard's drawing).
  void takeDown();

  std::shared_ptr<qm::Text> obj;
  std::shared_ptr<qm::Shape> box;
  std::shared_ptr<Keyboard> kb;

 private:
  friend std::shared_ptr<TextField> newText(const TextFieldOptions& options);
  void place();
  std::array<double, 4> bounds_{};
  std::string align_;
  std::string text_;
};

[[nodiscard]] std::shared_ptr<TextField> newText(const TextFieldOptions& options);
