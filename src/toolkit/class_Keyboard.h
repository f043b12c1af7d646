#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/keyboard_layout.h"
#include "platform/display/group.h"
#include "platform/display/shape.h"
#include "platform/display/text.h"

// What the keyboard types into: pushing the buffer calls setText when there is one.
struct KeyboardInput {
  std::function<void(const std::string&)> setText;
  std::function<std::optional<std::string>()> getText;  // the input's current text, if any
};

// A keyboard drawn over the bottom of the screen (letters and symbols pads) that types into a
// buffer and copies it into its input. Used where native text fields do not exist.
class Keyboard final : public std::enable_shared_from_this<Keyboard> {
 public:
  struct Options {
    std::string font;  // "" = the bold system font
    std::function<void(Keyboard&)> onShow, onHide;
  };
  // Draws the keyboard, hidden, into the overlay layer.
  static std::shared_ptr<Keyboard> create(Options options = {});
  ~Keyboard();

  // The input becomes the keyboard's at once; a touch on `area` restarts typing from the
  // input's current text and shows the keyboard.
  void registerInput(const qm::DisplayPtr& area, KeyboardInput input);
  void show();
  void hide();
  [[nodiscard]] const std::string& getBuffer() const { return buffer; }
  void setBuffer(std::string text) { buffer = std::move(text); }
  void clearBuffer() { buffer.clear(); }
  [[nodiscard]] std::string toString() const;
  // True while typing goes into the input registered with `area`.
  [[nodiscard]] bool isTypingInto(const qm::DisplayObject* area) const {
    return input && area != nullptr && inputArea_ == area;
  }
  // Shows the symbol pad (true) or the letter pad.
  void showPad(bool symbols);
  // Acts as if the key were released.
  void press(const tui::KeyDef& key);

  std::string buffer;
  std::shared_ptr<qm::Group> view;  // background, letter pad, symbol pad
  std::shared_ptr<qm::Group> alphaPad, symbolPad;
  std::optional<KeyboardInput> input;
  bool isShifted = false;
  double padding = tui::kKeyboardPadding;
  Options options;

 private:
  Keyboard() = default;
  void build();
  std::shared_ptr<qm::Group> buildPad(const tui::KeyPad& pad, const std::string& name);
  void push();
  std::shared_ptr<qm::Shape> shiftKey_;
  const qm::DisplayObject* inputArea_ = nullptr;
};
