#pragma once

#include <optional>

// The tint of an item view's frame: red, green, blue on 0..255, alpha on 0..1.
struct Tint {
  double r, g, b, a;
  bool operator==(const Tint&) const = default;
};

// By quality 1..5, or the lock tint while the hero's level is below the item's; nothing for
// another quality (the layout's own colour stays).
[[nodiscard]] inline std::optional<Tint> itemFrameTint(int quality, bool locked) {
  if (locked) return Tint{245, 86, 28, 180 / 255.0};
  switch (quality) {
    case 1: return Tint{255, 255, 255, 0.3};
    case 2: return Tint{107, 203, 85, 180 / 255.0};
    case 3: return Tint{100, 144, 199, 180 / 255.0};
    case 4: return Tint{192, 23, 203, 180 / 255.0};
    case 5: return Tint{245, 111, 20, 180 / 255.0};
    default: return std::nullopt;
  }
}
