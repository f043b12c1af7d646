/*
 * Runs the bag actions (sell, equip, learn, buy a bag) straight against the game model, with no
 * dialog involved. Each test writes bags as "id#count|" entries plus coins or a level into the
 * settings, calls an action, then checks both the returned Outcome and what is stored afterwards.
 * Refusals count as much as successes: a refused action has to leave bags, slots and coins as they
 * were.
 */
#include "game/inventory_actions.h"

#include <gtest/gtest.h>

#include "game/cst.h"
#include "game_fixture.h"

namespace {

using namespace inventory_actions;

// `n` stacks of other items.
std::string others(int n) {
  std::string s;
  // The ids differ, so the entries cannot merge into one stack and each takes a place of its own.
  for (int i = 1; i <= n; ++i) s += "x" + std::to_string(i) + "#1|";
  return s;
}

using Actions = GameTest;

TEST_F(Actions, Sell_RemovesFirstThenPays) {
  settings.set("bag.1", "item3#2|");
  settings.set(cst::KEY_COINS, 100);
  double paid = 0;
  EXPECT_EQ(sellOne(game, "item3", &paid), Outcome::Done);
  EXPECT_EQ(paid, 7);
  EXPECT_EQ(sellOne(game, "item3"), Outcome::Done);
  // Two sales at 7 each: 100 + 7 + 7 = 114.
  EXPECT_EQ(game.getCoins(), 114);
  EXPECT_EQ(str("bag.1"), "");
  // The stack is gone: a second tap during the fade pays nothing.
  EXPECT_EQ(sellOne(game, "item3"), Outcome::NotInBags);
  EXPECT_EQ(game.getCoins(), 114);
}

TEST_F(Actions, Equip_SwapsWithTheOldItem) {
  settings.set(cst::KEY_ROLELEVEL, 5);
  settings.set("bag.1", "weapon2#1|");
  EXPECT_EQ(equipFromBags(game, "weapon2"), Outcome::Done);
  EXPECT_EQ(game.getWeapon(), "weapon2");
  EXPECT_EQ(str("bag.1"), "weapon1#1|");
}

TEST_F(Actions, Equip_BagsFull) {
  settings.set(cst::KEY_ROLELEVEL, 5);
  // The chosen weapon's single stack frees the place the old weapon needs.
  settings.set("bag.1", "weapon2#1|" + others(15));
  // One chosen stack plus 15 others make 16 entries; without a full bag the test would not show
  // that the swap reuses the freed place.
  ASSERT_EQ(game.getBagList(1).size(), 16u);
  EXPECT_EQ(equipFromBags(game, "weapon2"), Outcome::Done);
  EXPECT_EQ(game.getWeapon(), "weapon2");
  EXPECT_EQ(game.getItemCount("weapon1"), 1);

  // Two of the chosen and no stack of the old one: refused, nothing changes.
  settings.set("bag.1", "weapon2#2|" + others(15));
  game.setWeapon("weapon1");
  std::string before = str("bag.1");
  EXPECT_EQ(equipFromBags(game, "weapon2"), Outcome::NoSpace);
  EXPECT_EQ(game.getWeapon(), "weapon1");
  EXPECT_EQ(str("bag.1"), before);
}

TEST_F(Actions, Equip_Refusals) {
  settings.set("bag.1", "weapon2#1|item1#1|special1#1|");
  EXPECT_EQ(equipFromBags(game, "weapon2"), Outcome::LowLevel);  // unlocks at 5
  EXPECT_EQ(equipFromBags(game, "item1"), Outcome::NotPossible);
  EXPECT_EQ(equipFromBags(game, "special1"), Outcome::NotPossible);
  EXPECT_EQ(equipFromBags(game, "armor1"), Outcome::NotInBags);
  EXPECT_EQ(str("bag.1"), "weapon2#1|item1#1|special1#1|");
  EXPECT_EQ(game.getWeapon(), "weapon1");
}

TEST_F(Actions, Equip_IntoAnEmptySlot) {
  // With nothing worn, no old item goes back, so the bag only loses one: 3 becomes 2.
  game.setShield("");
  settings.set("bag.1", "shield1#3|");
  EXPECT_EQ(equipFromBags(game, "shield1"), Outcome::Done);
  EXPECT_EQ(game.getShield(), "shield1");
  EXPECT_EQ(str("bag.1"), "shield1#2|");
}

TEST_F(Actions, LearnScroll) {
  settings.set("bag.1", "scroll2#1|");
  EXPECT_EQ(learnScroll(game, "scroll2"), Outcome::Done);
  EXPECT_TRUE(game.isLearnedCraft("2"));
  EXPECT_EQ(str("bag.1"), "");
  EXPECT_EQ(learnScroll(game, "scroll2"), Outcome::NotInBags);
  // The bag is empty here, yet the answer is not NotInBags: the kind of item is judged first.
  EXPECT_EQ(learnScroll(game, "item1"), Outcome::NotPossible);
}

TEST_F(Actions, BuyBag_PriceGrowsWithTheCount) {
  // The price is 1500 times the bags owned: the second costs 1500 (5000 leaves 3500), the third
  // 3000. At MAX_BAGS no amount of coins helps.
  struct Case {
    int bags;
    long long coins;
    Outcome outcome;
    long long coinsAfter;
    int bagsAfter;
  } cases[] = {
      {2, 3000, Outcome::Done, 0, 3},
      {2, 2999, Outcome::NotPossible, 2999, 2},
      {1, 5000, Outcome::Done, 3500, 2},
      {cst::MAX_BAGS, 1000000000, Outcome::NotPossible, 1000000000, cst::MAX_BAGS},
  };
  for (const auto& c : cases) {
    settings.set(cst::KEY_BAGCOUNT, c.bags);
    settings.set(cst::KEY_COINS, c.coins);
    EXPECT_EQ(buyBag(game), c.outcome) << c.bags << " bags, " << c.coins;
    EXPECT_EQ(game.getCoins(), c.coinsAfter);
    EXPECT_EQ(game.getBagCount(), c.bagsAfter);
  }
}

}  // namespace
