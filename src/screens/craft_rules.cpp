/*
 * Parses material texts, lists what the bags lack for a number of units and picks the text key and
 * values that describe an item. It keeps no state: stock and names come in through callbacks.
 */
#include "screens/craft_rules.h"

#include <cstdlib>

namespace craft_rules {

std::vector<Material> materials(const std::string (&items)[5]) {
  std::vector<Material> out;
  for (int i = 1; i <= 4; ++i) {
    const std::string& s = items[i];
    if (s.empty()) continue;
    const size_t hash = s.find('#');
    Material m{.slot = i, .id = s.substr(0, hash)};
    if (m.id.empty()) continue;
    // atoll gives 0 where no number follows, and the lower bound lifts that to 1: "item9#3" counts
    // 3, "item9#" counts 1.
    if (hash != std::string::npos) m.count = std::max(1LL, std::atoll(s.c_str() + hash + 1));
    out.push_back(m);
  }
  return out;
}

std::string shortage(const std::vector<Material>& materials, int count,
                     const std::function<long long(const std::string&)>& have,
                     const std::function<std::string(const std::string&)>& name) {
  std::string out;
  for (const auto& m : materials) {
    // With 3 per unit, 4 units and 10 held, 12 are needed and 2 are reported.
    const long long need = m.count * count, held = have(m.id);
    if (held < need) out += name(m.id) + " x " + std::to_string(need - held) + ", ";
  }
  return out;
}

Description description(const ItemRecord& item, const std::string& desc, const std::string& skillNil,
                        EquipmentForm form) {
  if (item.type == 1 || item.type == 6 || item.type == 7) {
    if (item.unlock > 1) return {"text.item_desc2_withlevel", {desc, item.unlock}};
    return {"text.item_desc2", {desc}};
  }
  if (form == EquipmentForm::Result) return {"text.current_equipment_desc", {item.hp, item.atk, skillNil, item.unlock}};
  return {"text.equipment_desc", {item.price, item.hp, item.atk, skillNil, item.unlock}};
}

}  // namespace craft_rules
