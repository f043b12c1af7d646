#pragma once

#include <optional>
#include <string_view>

// The named entry and exit effects of dialogs: which view properties a show animates from and
// a hide animates to. Unnamed properties stay as they are.
namespace tui {

struct EffectValues {
  std::optional<double> x, y, xScale, yScale, alpha, rotation;
};

// cw, ch: the content width and height. nullopt: not a named effect (names are case-sensitive).
[[nodiscard]] std::optional<EffectValues> effectShowFrom(std::string_view name, double cw, double ch);
[[nodiscard]] std::optional<EffectValues> effectHideTo(std::string_view name, double cw, double ch);

}  // namespace tui
