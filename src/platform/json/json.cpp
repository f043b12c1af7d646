/*
 * Decodes and encodes JSON and narrows numbers to int, turning bad input into a message for the
 * caller. Decoding scans the raw text for depth first and only then lets nlohmann build the tree,
 * so a text nested too deep is never built. The checkedInt overloads for JSON values and for text
 * only obtain a double; the finite, whole and range tests sit in the double overload.
 */
#include "platform/json/json.h"

#include <cmath>
#include <cstdlib>

namespace qm {
namespace {

// Position of the first bracket that opens level maxDepth + 1, or npos. Brackets inside texts
// do not count; the text need not be valid JSON (the parser judges that afterwards).
std::size_t tooDeepAt(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inText = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      // A backslash skips the byte after it, so an escaped quote does not end the text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[[" reaches depth 3 at index 2, which parseJson reports as byte 3.
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      // Stray closing brackets stop at 0; a negative depth would let later nesting go deeper than
      // the limit.
      if (depth > 0) --depth;
    }
  }
  return std::string_view::npos;
}

void say(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

}  // namespace

JsonResult parseJson(std::string_view text, int maxDepth) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
  JsonResult result;
  // The mark is already removed here, so reported bytes count from after it.
  if (const auto at = tooDeepAt(text, maxDepth); at != std::string_view::npos) {
    result.error = "nested deeper than " + std::to_string(maxDepth) + " levels at byte " +
                   std::to_string(at + 1);
    return result;
  }
  try {
    result.value = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    result.error = e.what();
  }
  return result;
}

std::string encodeJson(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<int> checkedInt(double value, IntRange range, std::string* why) {
  if (!std::isfinite(value)) {
    say(why, "not a finite number");
    return std::nullopt;
  }
  // Needs the finite test before it: infinity equals its own floor and would pass as whole.
  if (value != std::floor(value)) {
    say(why, "not a whole number");
    return std::nullopt;
  }
  // Compared as doubles, so 1e30 never reaches the cast.
  if (value < static_cast<double>(range.lo) || value > static_cast<double>(range.hi)) {
    say(why, "out of range " + std::to_string(range.lo) + ".." + std::to_string(range.hi));
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<int> checkedInt(const nlohmann::json& value, IntRange range, std::string* why) {
  if (!value.is_number()) {
    say(why, "not a number");
    return std::nullopt;
  }
  // Integers outside int64 arrive as unsigned or double; the double view covers them all.
  return checkedInt(value.get<double>(), range, why);
}

std::optional<int> checkedInt(std::string_view text, IntRange range, std::string* why) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // strtod needs a terminated string, which a view does not promise.
  const std::string s(text);
  char* end = nullptr;
  const double d = s.empty() ? 0 : std::strtod(s.c_str(), &end);
  // The whole text must be used up: "12x" stops at the x and is refused, while "1e3" passes as
  // 1000.
  if (s.empty() || end != s.c_str() + s.size()) {
    say(why, "not a number");
    return std::nullopt;
  }
  return checkedInt(d, range, why);
}

}  // namespace qm
