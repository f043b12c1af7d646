/*
 * Shifts each byte of a text by a key byte plus a fixed addend, or back again, and marks the
 * shifted form with a prefix. Both directions run through the one encode routine, so they share
 * the same key order.
 */
#include "core/enc.h"

namespace {
// Shared with tools/scrambler through this unit; changing either value makes every shipped
// scrambled file unreadable.
constexpr std::array<std::uint8_t, enc::kKeyCount> kKey = {'Q', 'm', '7', 'r', 'V', 'e', 'n',
                                                           '#', 'k', '3', 'L', 'p', 'x', '!'};
constexpr std::uint8_t kAddend = 91;
}  // namespace

const std::array<std::uint8_t, enc::kKeyCount>& enc::key() { return kKey; }
std::uint8_t enc::addend() { return kAddend; }

// Every 14 positions the key slips by one: position 13 uses key byte 13, 14 uses 1, 15 uses 2, 27
// uses 14 and 28 uses 2.
std::size_t enc::keyIndex(std::size_t p) { return ((p + p / kKeyCount) - 1) % kKeyCount + 1; }

std::string enc::encode(std::string_view text, bool reverse) {
  std::string out(text);
  for (std::size_t p = 1; p <= out.size(); ++p) {
    const unsigned shift = kKey[keyIndex(p) - 1] + kAddend;
    const auto b = static_cast<unsigned char>(out[p - 1]);
    // A shift is at most 255 + 91 = 346, so adding 512 keeps the unsigned difference positive.
    out[p - 1] = static_cast<char>(reverse ? (b + 512 - shift) % 256 : (b + shift) % 256);
  }
  return out;
}

bool enc::isScrambled(std::string_view content) { return content.starts_with(kPrefix); }

std::string enc::unwrap(std::string_view content) {
  if (!isScrambled(content)) return std::string(content);
  return decode(content.substr(kPrefix.size()));
}

std::string enc::wrap(std::string_view plain) { return std::string(kPrefix) + encode(plain); }
