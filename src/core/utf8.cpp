/*
 * Walks UTF-8 text character by character, with utf8charbytes giving the step from each lead byte.
 * utf8len counts the steps, utf8sub turns character positions into byte offsets, and utf8replace
 * looks up one character at a time.
 */
#include "core/utf8.h"

std::size_t utf8charbytes(unsigned char b) {
  if (b >= 1 && b <= 127) return 1;
  if (b >= 194 && b <= 223) return 2;
  if (b >= 224 && b <= 239) return 3;
  if (b >= 240 && b <= 244) return 4;
  // Zero, continuation bytes and invalid lead bytes also advance by one, so the walks below can't
  // stand still.
  return 1;
}

std::size_t utf8len(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += utf8charbytes(text[i])) ++n;
  return n;
}

std::string utf8sub(std::string_view text, std::optional<long> start, long end) {
  if (!start) return "";
  const long len = static_cast<long>(utf8len(text));
  // In a text of 5 characters, -1 becomes 5 - 1 + 1 = 5 and -2 becomes 4.
  long s = *start < 0 ? len + *start + 1 : *start;
  long e = end < 0 ? len + end + 1 : end;
  if (e < s) return "";
  std::size_t first = 0, last = text.size();
  bool endFound = false;
  long pos = 1;
  for (std::size_t i = 0; i < text.size(); ++pos) {
    const std::size_t n = utf8charbytes(text[i]);
    if (pos == s) first = i;
    if (pos == e) {
      // The minimum guards against a last character whose bytes are cut off.
      last = std::min(i + n, text.size());
      endFound = true;
      break;
    }
    i += n;
  }
  if (!endFound) last = text.size();
  if (first > last) return "";
  return std::string(text.substr(first, last - first));
}

std::string utf8replace(std::string_view text, const std::map<std::string, std::string>& mapping) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = std::min(utf8charbytes(text[i]), text.size() - i);
    const std::string ch(text.substr(i, n));
    auto it = mapping.find(ch);
    out += it == mapping.end() ? ch : it->second;
    i += n;
  }
  return out;
}
