/*
 * Turns JSON values into label text and puts them into numbered placeholders.
 */
#include "toolkit/text_params.h"

#include <cstdio>

namespace tui {

std::string paramText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Integers are handled before the general number case, since %.14g would switch to an exponent
  // from 15 digits on.
  if (v.is_number_integer()) return v.dump();
  if (v.is_number()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14g", v.get<double>());
    return buf;
  }
  if (v.is_null()) return "";
  return v.dump();
}

std::string fillTextParams(std::string text, const std::vector<nlohmann::json>& params) {
  // Ascending order matters: a "{2}" inside the first value is filled by the next pass, while a
  // "{1}" inside the second value stays.
  for (size_t n = 1; n <= 12 && n <= params.size(); ++n) {
    const auto& v = params[n - 1];
    if (v.is_null()) continue;
    const std::string key = "{" + std::to_string(n) + "}";
    const std::string value = paramText(v);
    // Scan forward past each insertion so a value holding its own placeholder cannot loop.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  }
  return text;
}

}  // namespace tui
