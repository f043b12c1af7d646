#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The scrambled file form: "nz" followed by the plain bytes, each shifted by a byte of a
// fixed 14-byte key and a fixed addend. It only keeps casual editors out of the data; it is
// not encryption. Every reader of a JSON file accepts both forms.
class enc final {
 public:
  static constexpr std::string_view kPrefix = "nz";
  static constexpr std::size_t kKeyCount = 14;

  // Scrambles `text` (or unscrambles it with `reverse`); the result has the same length.
  [[nodiscard]] static std::string encode(std::string_view text, bool reverse = false);
  [[nodiscard]] static std::string decode(std::string_view text) { return encode(text, true); }

  // True when the content is in the scrambled form.
  [[nodiscard]] static bool isScrambled(std::string_view content);
  // The plain content: unscrambles content that begins with "nz", returns the rest unchanged.
  [[nodiscard]] static std::string unwrap(std::string_view content);
  // "nz" followed by the scrambled text.
  [[nodiscard]] static std::string wrap(std::string_view plain);

  // 1-based key position used for the byte at 1-based position `p`.
  [[nodiscard]] static std::size_t keyIndex(std::size_t p);
  [[nodiscard]] static const std::array<std::uint8_t, kKeyCount>& key();
  [[nodiscard]] static std::uint8_t addend();
};
