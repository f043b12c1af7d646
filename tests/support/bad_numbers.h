#pragma once

// Values an outside file may hold where a whole number belongs and that no int takes exactly:
// fractions, numbers past int (and past any integer type), and text that is no number. Loader
// tests put each into one of their fields and check that the loader reports it, naming the file
// and the field, or reads its fallback in its place.

#include <string>

struct BadNumber {
  const char* json;     // as a JSON file writes it
  const char* problem;  // what the checked conversion says of it (part of the loader's report)

  // The same written inside a text, as lists of ids ("1,2,3") and table keys hold numbers.
  [[nodiscard]] std::string text() const {
    const std::string s(json);
    return s.size() >= 2 && s.front() == '"' ? s.substr(1, s.size() - 2) : s;
  }
};

inline constexpr BadNumber kBadNumbers[] = {
    {"2.5", "not a whole number"},  {"-0.5", "not a whole number"},
    {"1e30", "out of range"},       {"-1e30", "out of range"},
    {"1e300", "out of range"},      {"2147483648", "out of range"},
    {"4294967296", "out of range"}, {"18446744073709551615", "out of range"},
    {"\"junk\"", "not a number"},
};
