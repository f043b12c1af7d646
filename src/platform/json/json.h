#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// JSON over nlohmann/json that never throws on bad input: data files, settings and server
// answers are outside input, and a broken one must give a clear message, not end the game.
namespace qm {

struct JsonResult {
  std::optional<nlohmann::json> value;  // nothing when the text did not decode
  std::string error;                    // what failed and where, empty on success

  [[nodiscard]] bool ok() const { return value.has_value(); }
  explicit operator bool() const { return ok(); }
};

// Decodes one JSON document. A leading UTF-8 byte-order mark is skipped. Trailing text after
// the document is an error.
[[nodiscard]] JsonResult parseJson(std::string_view text);

// Encodes a value; invalid UTF-8 in texts is replaced rather than thrown on. `indent` < 0 gives
// the compact form.
[[nodiscard]] std::string encodeJson(const nlohmann::json& value, int indent = -1);

}  // namespace qm
