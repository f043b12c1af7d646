/*
 * Decides from an item's type and the scene name which buttons, text and grid place the bag dialog
 * uses. The functions work on their arguments alone and touch no game state, so the same input
 * gives the same answer.
 */
#include "game/inventory_rules.h"

#include "game/cst.h"

namespace inventory_rules {

// A range test, so it relies on the type constants from weapon to jewel being consecutive.
bool isEquipment(int itemType) {
  return itemType >= cst::ITEM_TYPE_WEAPON && itemType <= cst::ITEM_TYPE_JEWEL;
}

bool shopOffered(const std::string& scene) { return scene == "hall" || scene == "equipment"; }

PanelButtons panelButtons(const ItemRecord& item, const std::string& scene, bool enableUse,
                          bool learned) {
  PanelButtons b;
  b.sell = scene == "hall";
  b.discard = scene == "game" || scene == "victory";
  switch (item.type) {
    case cst::ITEM_TYPE_ITEM:
    case cst::ITEM_TYPE_SCROLL:
      // During a game a scroll follows the same use rule as a plain item and shows neither learn
      // nor learned.
      if (scene == "game") {
        b.use = item.useable && enableUse;
      } else if (item.type == cst::ITEM_TYPE_SCROLL) {
        b.learn = !learned;
        b.learned = learned;
      }
      break;
    case cst::ITEM_TYPE_SPECIAL:
      // Keys and unlock items can be neither sold nor thrown away.
      b = PanelButtons{};
      break;
    default:
      if (isEquipment(item.type)) {
        b.current = true;
        b.equip = scene != "game";
      }
      break;
  }
  return b;
}

Description description(const ItemRecord& item, const std::string& desc,
                        const std::string& skillNil) {
  switch (item.type) {
    case cst::ITEM_TYPE_ITEM:
    case cst::ITEM_TYPE_SCROLL:
      // The level is mentioned only from 2 up, since unlock 0 or 1 holds back no hero.
      if (item.unlock > 1) return {"text.item_desc_withlevel", {item.price, desc, item.unlock}};
      return {"text.item_desc", {item.price, desc}};
    case cst::ITEM_TYPE_SPECIAL:
      return {"text.item_desc2", {desc}};
    default:
      return {"text.equipment_desc", {item.price, item.hp, item.atk, skillNil, item.unlock}};
  }
}

Cell cellPosition(int i) {
  // Four cells to a row, 114 units apart: i = 6 gives column 1, row 1, so x = 150 and y = 118.
  return {((i - 1) % 4) * 114.0 + 36, ((i - 1) / 4) * 114.0 + 4};
}

}  // namespace inventory_rules
