/*
 * Builds the two pads as rows of key definitions and works out where their keys go on a screen of
 * a given size. Widths are set in percent of the inner width, and layoutPad turns them into units
 * and centres each row by itself. A rectangle has the same row and column index as its key, so the
 * two tables can be walked together.
 */
#include "toolkit/keyboard_layout.h"

namespace tui {

namespace {

KeyDef letter(char c) { return KeyDef{.label = std::string(1, c)}; }

KeyDef special(std::string label, KeyType t, KeyAction a, double wp) {
  return KeyDef{.label = std::move(label), .intent = t, .action = a, .wp = wp};
}

std::vector<KeyDef> letters(const char* s, double wp) {
  std::vector<KeyDef> row;
  for (; *s; ++s) {
    row.push_back(letter(*s));
    row.back().wp = wp;
  }
  return row;
}

std::vector<KeyDef> bottomRow(KeyDef first) {
  // With the 24 percent first key and the 24 percent enter key, the row adds up to 100.
  KeyDef space{.label = "space", .input = " ", .wp = 52, .size = 12, .drawLowerCase = true};
  KeyDef enter = special("enter", KeyType::Special, KeyAction::Enter, 24);
  enter.input = "\n";
  enter.size = 12;
  enter.drawLowerCase = true;
  first.size = 12;
  return {first, space, enter};
}

// Must run after the rows are complete, since it marks whatever key is first and last at that
// moment.
void markEdges(KeyPad& pad) {
  for (size_t r = 0; r < pad.size(); ++r) {
    auto& row = pad[r];
    if (row.empty()) continue;
    row.front().left = true;
    row.back().right = true;
    for (auto& k : row) {
      k.top = r == 0;
      k.bottom = r + 1 == pad.size();
    }
  }
}

}  // namespace

KeyPad alphaPad() {
  KeyPad pad{letters("qwertyuiop", 10), letters("asdfghjkl", 10), {}, {}};
  pad[2].push_back(special("\xE2\x86\x91", KeyType::Modifier, KeyAction::Shift, 15));  // ↑
  for (auto& k : letters("zxcvbnm", 10)) pad[2].push_back(k);
  pad[2].push_back(special("\xE2\x86\x90", KeyType::Special, KeyAction::Backspace, 15));  // ←
  KeyDef symbols = special(".?123", KeyType::Control, KeyAction::Symbols, 24);
  symbols.drawLowerCase = true;
  pad[3] = bottomRow(symbols);
  markEdges(pad);
  return pad;
}

KeyPad symbolPad() {
  // The third row fills the width once backspace is added: 6 x 14 + 16 = 100.
  KeyPad pad{letters("1234567890", 10), letters("-/:;()$&@\"", 10), letters("#.,?!'", 14), {}};
  pad[2].push_back(special("\xE2\x86\x90", KeyType::Special, KeyAction::Backspace, 16));
  pad[3] = bottomRow(special("ABC", KeyType::Control, KeyAction::Alphas, 24));
  markEdges(pad);
  return pad;
}

double keyboardTop(double ch) { return 3 * ch / 5 - 2 * kKeyboardPadding; }

std::vector<std::vector<KeyRect>> layoutPad(const KeyPad& pad, double cw, double ch) {
  const double p = kKeyboardPadding;
  const double t = keyboardTop(ch);
  const double innerLeft = 5;
  const double innerTop = t + 5;
  const double W = cw - 10;
  const double H = (ch - t) - 10;
  // For ch = 480, t is 278, H is 192 and a key is 48 - 10 = 38 high; the row tops come to 288,
  // 331, 374 and 417.
  const double keyH = H / 4 - 2 * p;
  std::vector<std::vector<KeyRect>> out;
  double rowStart = innerTop;
  for (const auto& row : pad) {
    std::vector<KeyRect> rects;
    double x = p;
    for (const auto& k : row) {
      const double w = W * k.wp / 100 - 2 * p;
      rects.push_back({x, rowStart + p, w, keyH});
      x += w + 10;
    }
    // Centre the row: its span runs from 0 to the last key's end plus one padding.
    const double span = rects.empty() ? 0 : rects.back().left + rects.back().width + p;
    // For cw = 320, W is 310 and a 10 percent key is 21 wide. Ten keys span 310 and shift by 5;
    // nine span 279 and shift by 20.5.
    const double shift = innerLeft + (W - span) / 2;
    for (auto& r : rects) r.left += shift;
    out.push_back(std::move(rects));
    rowStart += p + keyH;
  }
  return out;
}

}  // namespace tui
