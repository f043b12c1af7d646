#include "sidegames/chest_rules.h"

namespace chest_rules {

std::vector<int> order(const nlohmann::json& counts) {
  std::vector<int> out;
  if (!counts.is_array()) return out;
  for (int tier = 1; tier <= 4 && tier <= static_cast<int>(counts.size()); ++tier) {
    const auto& c = counts[tier - 1];
    if (!c.is_number()) continue;
    // Bounded: a game wins a few dozen chests; anything huge is a broken parameter.
    const long long n = std::clamp<long long>(c.get<long long>(), 0, 1000);
    for (long long i = 0; i < n; ++i) out.push_back(tier);
  }
  return out;
}

std::vector<std::string> pool(const std::map<std::string, ItemRecord>& items, int tier) {
  std::vector<std::string> out;
  for (const auto& [id, rec] : items)
    if (rec.chest == tier) out.push_back(id);
  return out;
}

}  // namespace chest_rules
