#pragma once

#include <string>
#include <vector>

// The key layouts of the on-screen keyboard and where each key is drawn.
namespace tui {

enum class KeyType { Input = 0, Control = 1, Modifier = 2, Special = 3 };
enum class KeyAction { None = 0, Alphas = 1, Symbols = 2, Shift = 3, Backspace = 4, Enter = 5 };

struct KeyDef {
  std::string label;
  KeyType intent = KeyType::Input;
  KeyAction action = KeyAction::None;
  std::string input;  // typed instead of the label when not empty
  double wp = 10;     // width in percent of the pad's inner width
  double size = 15;   // label font size
  bool drawLowerCase = false;
  bool top = false, left = false, right = false, bottom = false;
};

using KeyPad = std::vector<std::vector<KeyDef>>;  // four rows

[[nodiscard]] KeyPad alphaPad();
[[nodiscard]] KeyPad symbolPad();

struct KeyRect {
  double left = 0, top = 0, width = 0, height = 0;
};

inline constexpr double kKeyboardPadding = 5;

// The background's top edge: three fifths down the screen, less two paddings.
[[nodiscard]] double keyboardTop(double ch);

// Rectangles of every key of a pad, row by row, in screen coordinates (y down).
[[nodiscard]] std::vector<std::vector<KeyRect>> layoutPad(const KeyPad& pad, double cw, double ch);

}  // namespace tui
