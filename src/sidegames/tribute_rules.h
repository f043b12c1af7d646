#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_data.h"

namespace tribute_rules {

// One material of a tribute or craft: "<itemId>#<count>", the count at least 1.
struct Material {
  int slot = 0;  // 1..4
  std::string id;
  long long count = 1;
};
// The non-empty materials of item[1..4]; a piece without an id is skipped.
[[nodiscard]] std::vector<Material> materials(const std::string (&items)[5]);

// The item panel's description key and values: plain items, scrolls and specials show their
// own text (with the level they need above 1), equipment its price and values.
struct Description {
  std::string key;
  std::vector<nlohmann::json> values;
};
[[nodiscard]] Description description(const ItemRecord& item, const std::string& desc,
                                      const std::string& skillNil);

}  // namespace tribute_rules
