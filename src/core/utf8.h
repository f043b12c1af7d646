#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Counting and cutting UTF-8 texts by characters. A character's size comes from its lead
// byte alone; a stray byte counts as one character of one byte.
[[nodiscard]] std::size_t utf8charbytes(unsigned char lead);
[[nodiscard]] std::size_t utf8len(std::string_view text);
// Characters `start` to `end` (from 1; negative counts from the end, -1 the last).
[[nodiscard]] std::string utf8sub(std::string_view text, std::optional<long> start,
                                  long end = -1);
// Every character the map holds is replaced by its text.
[[nodiscard]] std::string utf8replace(std::string_view text,
                                      const std::map<std::string, std::string>& mapping);
