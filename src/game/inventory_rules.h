#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_data.h"

// What the bag dialog offers for one item, decided by the screen that opened it.
namespace inventory_rules {

// Which of the property panel's button layers show.
struct PanelButtons {
  bool sell = false;
  bool discard = false;
  bool use = false;
  bool equip = false;
  bool learn = false;
  bool learned = false;  // the "craft known" label
  bool current = false;  // the equipped-item panel of the same slot
};

// `scene` is "hall", "game", "victory" or "equipment"; `learned` tells whether a scroll's
// craft is known.
[[nodiscard]] PanelButtons panelButtons(const ItemRecord& item, const std::string& scene,
                                        bool enableUse, bool learned);

// Whether the dialog may send the player to the shop: only where leaving the screen is safe.
[[nodiscard]] bool shopOffered(const std::string& scene);

// Whether the item can be equipped into a slot at all (weapon, armour, shield, jewel).
[[nodiscard]] bool isEquipment(int itemType);

// The description: a language key and the values to fill into it. `desc` is the item's own
// description text; `skillNil` the text shown in place of a skill.
struct Description {
  std::string key;
  std::vector<nlohmann::json> values;
};
[[nodiscard]] Description description(const ItemRecord& item, const std::string& desc,
                                      const std::string& skillNil);

// Position of the i-th (1-based) cell of a bag page, in the grid layer's units.
struct Cell {
  double x, y;
};
[[nodiscard]] Cell cellPosition(int i);

// Price of the next bag.
[[nodiscard]] inline long long nextBagPrice(int bagCount) { return 1500LL * bagCount; }

}  // namespace inventory_rules
