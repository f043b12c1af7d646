#pragma once

#include <array>
#include <memory>
#include <string>

#include "toolkit/tui_node.h"
#include "game/obj_item.h"

namespace qm {
class HeroActor;
}

// The hero with the five equipped items, the hero's stats and the lifetime battle totals,
// over a layout holding "layerSelfRole", "layerEquipArmor", "layerEquipWeapon",
// "layerEquipShield", "layerEquipJewel", "layerEquipShoes" (each with a mark "sprMark" for an
// empty slot) and "lblStats". The equipment screen and the shop's equipment tab show it.
class EquipmentView {
 public:
  // Slots in the order they are refreshed, by the name the upgrade dialog takes.
  static constexpr std::array<const char*, 5> kSlots = {"armor", "weapon", "shield", "jewel", "shoes"};

  explicit EquipmentView(TuiNodePtr root);
  ~EquipmentView();
  // Reads everything anew from the game model and the settings store.
  void update();

  std::shared_ptr<qm::HeroActor> hero;
  std::array<ItemViewPtr, 5> views;  // by kSlots; empty for an empty slot

 private:
  TuiNodePtr root_;
};

// The slot's item id ("" when empty) for "weapon", "shield", "armor", "jewel" or "shoes".
[[nodiscard]] std::string equippedIn(const std::string& slot);
void equipIn(const std::string& slot, const std::string& itemId);
