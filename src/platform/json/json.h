#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// JSON over nlohmann/json that never throws on bad input: data files, settings and server
// answers are outside input, and a broken one must give a clear message, not end the game.
namespace qm {

// Deeper documents are refused before they are built: nothing the game reads nests near this,
// and a hostile one would otherwise exhaust the stack in every recursive copy or dump.
inline constexpr int kMaxJsonDepth = 64;

struct JsonResult {
  std::optional<nlohmann::json> value;  // nothing when the text did not decode
  std::string error;                    // what failed and where, empty on success

  [[nodiscard]] bool ok() const { return value.has_value(); }
  explicit operator bool() const { return ok(); }
};

// Decodes one JSON document. A leading UTF-8 byte-order mark is skipped. Trailing text after
// the document, or nesting deeper than `maxDepth` arrays and objects, is an error.
[[nodiscard]] JsonResult parseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// Encodes a value; invalid UTF-8 in texts is replaced rather than thrown on. `indent` < 0 gives
// the compact form.
[[nodiscard]] std::string encodeJson(const nlohmann::json& value, int indent = -1);

// The one conversion of numbers read from files to int: a value out of [lo, hi], not finite or
// with a fraction gives nothing, and `why` (when given) says which of these it was.
struct IntRange {
  int lo = INT_MIN;
  int hi = INT_MAX;
};
[[nodiscard]] std::optional<int> checkedInt(double value, IntRange range = {},
                                            std::string* why = nullptr);
// A JSON number; any other kind is "not a number".
[[nodiscard]] std::optional<int> checkedInt(const nlohmann::json& value, IntRange range = {},
                                            std::string* why = nullptr);
// A number written as text ("12", " 3"); text that is not wholly one number is "not a number".
[[nodiscard]] std::optional<int> checkedInt(std::string_view text, IntRange range = {},
                                            std::string* why = nullptr);

}  // namespace qm
