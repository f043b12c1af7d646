/*
 * Turns a JSON value into readable text according to its stored type, leaving floating-point
 * values to numberText.
 */
#include "core/value_text.h"

#include <cmath>
#include <cstdio>

using json = nlohmann::json;

std::string numberText(double n) {
  // NaN, infinities and values from 1e15 up skip this branch, so the cast stays within long long.
  // 3.0 gives "3".
  if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15)
    return std::to_string(static_cast<long long>(n));
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14g", n);
  return buf;
}

std::string valueText(const json& v) {
  switch (v.type()) {
    case json::value_t::string:
      return v.get<std::string>();
    case json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
      return std::to_string(v.get<long long>());
    case json::value_t::number_unsigned:
      return std::to_string(v.get<unsigned long long>());
    case json::value_t::number_float:
      return numberText(v.get<double>());
    case json::value_t::null:
    case json::value_t::discarded:
      return "nil";
    default:
      // The replace handler substitutes invalid UTF-8, where the default one would make dump
      // throw.
      return v.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}
