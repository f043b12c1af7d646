#include "game/talk_typing.h"

std::string truncateUTF8String(const std::string& text, size_t n) {
  if (n >= text.size()) return text;
  // Byte n (0-based) is the first one left out; while it continues a character, cut earlier.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}
