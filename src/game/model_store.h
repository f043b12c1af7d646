#pragma once

// How the game model reaches the settings store: only through the store's getters and
// setters, so every change is written through at once.

#include <cmath>
#include <string>

#include "core/mgr_settings.h"

namespace model {

inline mgr_settings& store() { return mgr_settings::instance(); }

// The key's value when it is a text, "" otherwise (bags and craft lists are texts).
inline std::string textOf(const std::string& key) {
  auto v = store().get(key);
  return v.is_string() ? v.template get<std::string>() : std::string();
}

// The key read as a whole number (0 when absent or not numeric).
inline long long wholeOf(const std::string& key) {
  double d = static_cast<double>(store().getInt(key));
  if (!std::isfinite(d)) return 0;
  if (d > 9e15) return 9000000000000000LL;
  if (d < -9e15) return -9000000000000000LL;
  return static_cast<long long>(std::floor(d));
}

// One line in the log for a fault in data or state.
void warn(const std::string& line);
// The same, once per distinct line: lookups of a bad id repeat every frame.
void warnOnce(const std::string& line);

}  // namespace model
