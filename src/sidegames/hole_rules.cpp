/*
 * Keeps the level, the chest counts and the one-chest flag: onAppend may put a chest on the board,
 * and onClear counts it and frees the place for another.
 */
#include "sidegames/hole_rules.h"

int HoleRules::tierFor(int level) {
  if (level <= 100) return 1;
  if (level <= 200) return 2;
  if (level <= 400) return 3;
  return 4;
}

int HoleRules::chestTierOf(const std::string& kind) {
  for (int i = 0; i < 4; ++i)
    if (kind == CHESTS[i]) return i + 1;
  return 0;
}

std::optional<int> HoleRules::onAppend(int draw) {
  const int tier = tierFor(level);
  // Draws 951..1000 pass, 50 in 1000.
  if (draw > 950 && !chestAppeared) {
    chestAppeared = true;
    // Six icons plus tier 1..4 gives 7..10.
    return static_cast<int>(ICONS.size()) + tier;
  }
  return std::nullopt;
}

HoleRules::Clear HoleRules::onClear(const std::string& kind, int count) {
  Clear c;
  if (int tier = chestTierOf(kind)) {
    chestAppeared = false;
    ++chests[tier - 1];
    c.chestTier = tier;
  } else if (kind == "ti_pop_fire" || kind == "ti_pop_water" || kind == "ti_pop_air" || kind == "ti_pop_earth") {
    // Dropping the seven characters of "ti_pop_" turns "ti_pop_fire" into "fire_s".
    c.spellKind = kind.substr(7) + "_s";
  } else if (kind == "ti_pop_coin") {
    c.coins = count;
  }
  ++level;
  return c;
}
