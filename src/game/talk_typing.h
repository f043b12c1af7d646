#pragma once

#include <string>

// The first `n` bytes of a UTF-8 text, cut back so that no character is broken.
[[nodiscard]] std::string truncateUTF8String(const std::string& text, size_t n);

// How a talk types out: step k (1, 2, ...) of a 20 ms task shows the first k bytes cut back to
// a character boundary; there are as many steps as the text has bytes (one for an empty text).
namespace talk_typing {

inline constexpr int STEP_MS = 20;

[[nodiscard]] inline int steps(const std::string& text) {
  return text.empty() ? 1 : static_cast<int>(text.size());
}
[[nodiscard]] inline std::string shown(const std::string& text, int k) {
  return truncateUTF8String(text, static_cast<size_t>(k));
}
// The text counts as finished from the step that shows all but the last byte on.
[[nodiscard]] inline bool finishedAfter(const std::string& text, int k) {
  return static_cast<size_t>(k) + 1 >= text.size();
}

}  // namespace talk_typing
