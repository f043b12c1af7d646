#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_data.h"

// Rules shared by the screens that ask for materials (the crafting dialog, the tributes),
// apart from the screen.
namespace craft_rules {

inline constexpr int MIN_COUNT = 1;
inline constexpr int MAX_COUNT = 20;

[[nodiscard]] inline int clampCount(int n) { return n < MIN_COUNT ? MIN_COUNT : n > MAX_COUNT ? MAX_COUNT : n; }

// One material: "<itemId>#<count>", the count at least 1.
struct Material {
  int slot = 0;  // 1..4
  std::string id;
  long long count = 1;
};
// The non-empty materials of item[1..4]; a piece without an id is skipped.
[[nodiscard]] std::vector<Material> materials(const std::string (&items)[5]);

// What is missing for `count` units: "<name> x <missing>, " per short material, "" when all
// is there. `have` gives the bags' count of an item, `name` its shown name.
[[nodiscard]] std::string shortage(const std::vector<Material>& materials, int count,
                                   const std::function<long long(const std::string&)>& have,
                                   const std::function<std::string(const std::string&)>& name);

// An item's description key and values: plain items, scrolls and specials show their own
// text (with the level they need above 1); equipment shows its values, in the item panel's
// form (price first) or, for the craft's result, as the equipped-item line.
struct Description {
  std::string key;
  std::vector<nlohmann::json> values;
};
enum class EquipmentForm { Panel, Result };
[[nodiscard]] Description description(const ItemRecord& item, const std::string& desc, const std::string& skillNil,
                                      EquipmentForm form = EquipmentForm::Panel);

}  // namespace craft_rules
