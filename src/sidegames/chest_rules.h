#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_data.h"

// The chest dialog's rules, apart from the screen.
namespace chest_rules {

// The chests won, from the game's counts of tiers 1..4: tier 1 first. A missing, negative or
// non-numeric count counts as none.
[[nodiscard]] std::vector<int> order(const nlohmann::json& counts);

// Item ids whose `chest` is the tier, in table order.
[[nodiscard]] std::vector<std::string> pool(const std::map<std::string, ItemRecord>& items, int tier);

// The bests before and after a game of `level` and `chests`.
struct Bests {
  long long level = 0, chests = 0;
};
[[nodiscard]] inline Bests raise(Bests old, long long level, long long chests) {
  return {std::max(old.level, level), std::max(old.chests, chests)};
}

}  // namespace chest_rules
