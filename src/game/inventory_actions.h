#pragma once

#include <string>

class mgr_game;

// What the bag dialog does to the hero's state when the player acts on an item. Each action
// changes the bags and the hero together or not at all.
namespace inventory_actions {

enum class Outcome {
  Done,
  LowLevel,     // the hero's level is below the item's
  NoSpace,      // the item that would go back to the bags has no room
  NotInBags,    // nothing of the item is left (a second tap on a stack already gone)
  NotPossible,  // the item cannot take this action (unknown item, not equipment, ...)
};

// Takes one of the item from the bags and pays its price; nothing is paid unless the item was
// taken. `paid` receives the price.
Outcome sellOne(mgr_game& game, const std::string& itemId, double* paid = nullptr);

// Equips the item from the bags into the slot of its type (2..5); the item equipped before
// goes into the bags. When it has no room, everything stays as it was.
Outcome equipFromBags(mgr_game& game, const std::string& itemId);

// Takes one scroll from the bags and learns its craft.
Outcome learnScroll(mgr_game& game, const std::string& itemId);

// Buys one more bag at `getBagCount() × 1500` coins.
Outcome buyBag(mgr_game& game);

}  // namespace inventory_actions
