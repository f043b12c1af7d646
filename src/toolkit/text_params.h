#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Placeholder filling for labels: "{1}".."{12}".
namespace tui {

// A value as a label writes it: numbers with 14 significant digits ("3", "2.5"), booleans as
// "true"/"false", texts as they are, null as "".
[[nodiscard]] std::string paramText(const nlohmann::json& v);

// Replaces, for n = 1..12 in turn, every "{n}" by params[n-1]; a null (or missing) value leaves
// its placeholder in place. Values are inserted literally.
[[nodiscard]] std::string fillTextParams(std::string text, const std::vector<nlohmann::json>& params);

}  // namespace tui
