/*
 * Carries out the bag dialog's actions on the hero's state through mgr_game. Each action makes its
 * checks first, then takes the item or reads the price, and writes the gain last, so an early
 * return leaves coins, slots and crafts as they were.
 */
#include "game/inventory_actions.h"

#include "game/cst.h"
#include "game/inventory_rules.h"
#include "game/mgr_game.h"

namespace inventory_actions {

Outcome sellOne(mgr_game& game, const std::string& itemId, double* paid) {
  const ItemRecord* item = game.findItem(itemId);
  if (!item) return Outcome::NotPossible;
  // Taking the item comes before paying, so a repeated tap on an empty stack earns nothing.
  if (!game.removeFromInventroy(itemId, 1)) return Outcome::NotInBags;
  game.set(cst::KEY_COINS, static_cast<double>(game.getCoins()) + item->price);
  if (paid) *paid = item->price;
  return Outcome::Done;
}

Outcome equipFromBags(mgr_game& game, const std::string& itemId) {
  const ItemRecord* item = game.findItem(itemId);
  if (!item || !inventory_rules::isEquipment(item->type)) return Outcome::NotPossible;
  if (game.getLevel() < item->unlock) return Outcome::LowLevel;
  // The new item leaves first because its place may be the one the old item needs.
  if (!game.removeFromInventroy(itemId, 1)) return Outcome::NotInBags;
  std::string before = game.getEquipped(item->type);
  if (!before.empty() && !game.insertToInventroy(before, 1)) {
    // The old item did not fit, so the new one goes back and the slot is still untouched.
    game.insertToInventroy(itemId, 1);
    return Outcome::NoSpace;
  }
  game.setEquipped(item->type, itemId);
  return Outcome::Done;
}

Outcome learnScroll(mgr_game& game, const std::string& itemId) {
  const ItemRecord* item = game.findItem(itemId);
  if (!item || item->type != cst::ITEM_TYPE_SCROLL) return Outcome::NotPossible;
  if (game.getLevel() < item->unlock) return Outcome::LowLevel;
  if (!game.removeFromInventroy(itemId, 1)) return Outcome::NotInBags;
  game.addNewCraft(item->craft);
  return Outcome::Done;
}

Outcome buyBag(mgr_game& game) {
  int bags = game.getBagCount();
  if (bags >= cst::MAX_BAGS) return Outcome::NotPossible;
  // With one bag the price is 1500: 1499 coins are refused, and exactly 1500 buy the second bag
  // and leave 0.
  long long price = inventory_rules::nextBagPrice(bags);
  if (game.getCoins() < price) return Outcome::NotPossible;
  game.set(cst::KEY_COINS, game.getCoins() - price);
  game.set(cst::KEY_BAGCOUNT, bags + 1);
  return Outcome::Done;
}

}  // namespace inventory_actions
