#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/group.h"
#include "platform/display/shape.h"
#include "platform/display/text.h"
#include "toolkit/class_Keyboard.h"

// What a field reports while it is edited: "began" when it takes the focus, "editing" after
// each change (the whole `text`, where the change starts in characters from 0, and the
// characters added, "" for a deletion), "submitted" on Enter of a one-line field, "ended"
// when it loses the focus.
struct TextInputEvent {
  std::string phase;
  std::string text;
  int startPosition = 0;
  std::string newCharacters;
};

// Options of a text-input field.
struct TextFieldOptions {
  // [left, top, width, height]; without bounds the field is an empty group that does nothing.
  std::optional<std::array<double, 4>> bounds;
  std::string text;
  std::string font;  // "" = the bold system font
  double size = 20;
  qm::Color textColor{1, 1, 1, 1};
  std::string align = "center";  // "left", "center", "right", "multiline"
  bool isMultiLine = false;      // Enter breaks the line instead of submitting; the text wraps
  // "default"; "number" (digits), "decimal" (digits and one "."), "phone" (digits, "+", "*",
  // "#"); the keyboard opens on its symbol pad for the three.
  std::string inputType = "default";
  bool isSecure = false;  // shown as bullets, never logged
  bool focusKeyboard = false;
  std::function<void(const TextInputEvent&)> onInputEvent;
};

// The desktop's text field: a label inside a grey box. Touching the box opens the on-screen
// keyboard with the field's text and gives the field the physical keyboard; both type into it.
class TextField final : public qm::Group {
 public:
  TextField() = default;
  ~TextField() override;
  [[nodiscard]] bool hasField() const { return obj != nullptr; }
  void setText(const std::string& text);
  [[nodiscard]] std::string getText() const;
  void setPos(double px, double py) {
    x = px;
    y = py;
  }
  [[nodiscard]] qm::Point getPos() const { return {x, y}; }
  // true shows the keyboard and takes the physical keyboard, false gives both up.
  void setFocus(bool on);
  [[nodiscard]] bool hasFocus() const { return focused_; }
  void setTextColor(qm::Color c);
  // Hides the keyboard and removes the field (and, once hidden, the keyboard's drawing).
  void takeDown();

  // Edits as typing does: the input type's filter, then the text, then "editing".
  void typeText(const std::string& utf8);
  void deleteBackward();
  void pressReturn();

  std::shared_ptr<qm::Text> obj;
  std::shared_ptr<qm::Shape> box;
  std::shared_ptr<Keyboard> kb;

 private:
  friend std::shared_ptr<TextField> newText(const TextFieldOptions& options);
  void place();
  void gainFocus(Keyboard& keyboard);
  void loseFocus();
  void edit(const std::string& next);
  void send(TextInputEvent e) const;
  [[nodiscard]] std::string filtered(const std::string& text) const;
  std::array<double, 4> bounds_{};
  std::string align_;
  std::string text_;
  std::string inputType_;
  bool multiLine_ = false;
  bool secure_ = false;
  bool focused_ = false;
  std::function<void(const TextInputEvent&)> onInputEvent_;
};

[[nodiscard]] std::shared_ptr<TextField> newText(const TextFieldOptions& options);
