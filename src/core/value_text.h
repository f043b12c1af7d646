#pragma once

#include <nlohmann/json.hpp>
#include <string>

// How one value reads in a line of text: texts as they are, whole numbers without a point,
// booleans as "true"/"false", null as "nil", records as compact JSON. Depends on nothing else
// of the core, so the log can use it.
[[nodiscard]] std::string valueText(const nlohmann::json& v);
// A number as text: whole numbers without a point, others with 14 significant digits.
[[nodiscard]] std::string numberText(double n);
