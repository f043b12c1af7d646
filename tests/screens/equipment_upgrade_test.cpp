/*
 * Drives the upgrade dialog through real taps, from its refusals to the end of a short weapon
 * chain, and checks coins, materials and the worn weapon after the presses. The item tables are
 * the fixture's, changed on reading so that prices and materials are known. Tests set coins, level
 * and materials before they open the dialog. The last test opens the dialog from the equipment
 * screen and checks that the slots and stats there change only after the dialog has closed.
 */
#include <gtest/gtest.h>

#include "game/cst.h"
#include "hub_fixture.h"
#include "screens/pop_equipupgrade.h"
#include "screens/scn_equipment.h"

namespace {

using json = nlohmann::json;

// The fixture tables with a weapon chain: weapon1 -> weapon2 (80 coins, level 5, materials of
// weapon1) -> weapon3 (200 coins, no materials) -> end.
JsonReader chainTables(const std::string& weapon1Stuff1 = "item2#2", const std::string& weapon1Stuff2 = "item3#1") {
  // The reader is kept and called after this function has returned, so it captures the two
  // material strings by value. Tables other than the items pass through unchanged.
  return [=](const std::string& file) -> std::optional<json> {
    auto v = fixtureReader()(file);
    if (file == "dat/items.jsn" && v) {
      (*v)["weapon1"]["upgrade"] = "weapon2";
      (*v)["weapon1"]["item1"] = weapon1Stuff1;
      (*v)["weapon1"]["item2"] = weapon1Stuff2;
      (*v)["weapon2"]["upgrade"] = "weapon3";
      (*v)["weapon3"] = {{"id", "weapon3"}, {"type", 2}, {"image", "sword1"}, {"quality", 3},
                         {"price", 200}, {"unlock", 1}, {"atk", 20}};
    }
    return v;
  };
}

// Starts a test with the chain tables loaded and weapon1 worn.
class Upgrade : public HubTest {
 protected:
  // Sets the weapon after init, so that it is looked up in the new tables. A test may call this
  // again to swap the tables, as long as it does so before opening the dialog.
  void useTables(const JsonReader& r) {
    game.init(r);
    game.setWeapon("weapon1");
  }
  Upgrade() { useTables(chainTables()); }
  // Hides the scene-opening open of HubTest, which derived tests must therefore call by its full
  // name.
  std::shared_ptr<pop_equipupgrade> open(const std::string& slot = "weapon") {
    return openDialog<pop_equipupgrade>("pop_equipupgrade", {{"equip", slot}});
  }
  // Id of the first item view among the icon layer's children, or "" when there is none; other
  // children are passed over.
  std::string nameIn(const std::shared_ptr<pop_equipupgrade>& d, const char* panel) {
    auto icon = d->tui->node(panel)->node("layerIcon");
    for (int i = 0; i < icon->numChildren(); ++i)
      if (auto v = std::dynamic_pointer_cast<ItemView>(icon->childAt(i)->ptr())) return v->itemId;
    return "";
  }
};

// Each case falls short in exactly one thing, against a need of 80 coins, level 5, two item2 and
// one item3. The tip therefore shows which check refused, and the counts afterwards show that
// nothing was taken.
TEST_F(Upgrade, RefusalsInOrderSpendNothing) {
  struct Case {
    const char* name;
    long long coins;
    int level;
    long long item2, item3;
    const char* tip;
  } cases[] = {
      {"coins short", 79, 5, 2, 1, "msgbox.not_enough_money"},
      {"level short", 100, 4, 2, 1, "tip.low_level"},
      {"material 1 short", 100, 5, 1, 1, "tip.not_enough_stuff"},
      {"material 2 short", 100, 5, 2, 0, "tip.not_enough_stuff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one game, so what the last one left in the bags is taken out first.
    game.removeFromInventroy("item2", game.getItemCount("item2"));
    game.removeFromInventroy("item3", game.getItemCount("item3"));
    if (c.item2) game.insertToInventroy("item2", c.item2);
    if (c.item3) game.insertToInventroy("item3", c.item3);
    settings.set(cst::KEY_COINS, c.coins);
    settings.set(cst::KEY_ROLELEVEL, c.level);
    tips.clear();
    auto d = open();
    ASSERT_TRUE(d);
    tapButton(d->tui, "btnUpgrade");
    EXPECT_EQ(tips, std::vector<std::string>{c.tip});
    EXPECT_EQ(game.getCoins(), c.coins);
    EXPECT_EQ(game.getItemCount("item2"), c.item2);
    EXPECT_EQ(game.getItemCount("item3"), c.item3);
    EXPECT_EQ(game.getWeapon(), "weapon1");
    // Were the flag left set by a refusal, the second press below might be swallowed and bring no
    // second tip.
    EXPECT_FALSE(d->upgrading);
    // The next press is handled again.
    tapButton(d->tui, "btnUpgrade");
    EXPECT_EQ(tips.size(), 2u);
    tapButton(d->tui, "btnClose");
    // Lets the dialog finish closing before the next case opens it under the same name.
    ms(400);
  }
}

// Coins go 300 - 80 = 220, then 220 - 200 = 20. The first step also takes two of the three item2
// and the only item3; the second takes no materials. The dialog stays open throughout and must
// rebuild its icons, price and materials after a step.
TEST_F(Upgrade, UpgradesAlongTheChainToItsEnd) {
  settings.set(cst::KEY_COINS, 300);
  settings.set(cst::KEY_ROLELEVEL, 5);
  game.insertToInventroy("item2", 3);
  game.insertToInventroy("item3", 1);
  auto d = open();
  ASSERT_TRUE(d);
  EXPECT_EQ(nameIn(d, "layerOld"), "weapon1");
  EXPECT_EQ(nameIn(d, "layerNew"), "weapon2");
  EXPECT_EQ(d->tui->node("layerMain")->label("lblCoins")->getText(), "80");
  ASSERT_TRUE(d->stuffIcon1 && d->stuffIcon2);
  EXPECT_EQ(d->stuffIcon1->itemId, "item2");
  EXPECT_EQ(d->stuffIcon1->count, 2);
  EXPECT_EQ(d->stuffIcon2->itemId, "item3");

  tapButton(d->tui, "btnUpgrade");
  EXPECT_TRUE(tips.empty());
  EXPECT_EQ(count("upgrade"), 1);
  EXPECT_EQ(game.getCoins(), 220);
  EXPECT_EQ(game.getItemCount("item2"), 1);
  EXPECT_EQ(game.getItemCount("item3"), 0);
  EXPECT_EQ(game.getWeapon(), "weapon2");
  // The new item is the current one, with its own next item, price and (no) materials.
  EXPECT_EQ(nameIn(d, "layerOld"), "weapon2");
  EXPECT_EQ(nameIn(d, "layerNew"), "weapon3");
  EXPECT_EQ(d->tui->node("layerMain")->label("lblCoins")->getText(), "200");
  // Both views must be cleared, or the materials of weapon1 would still be shown for weapon2.
  EXPECT_FALSE(d->stuffIcon1 || d->stuffIcon2);

  // A further upgrade at once, for coins alone, reaches the end of the chain.
  tapButton(d->tui, "btnUpgrade");
  EXPECT_EQ(game.getCoins(), 20);
  EXPECT_EQ(game.getWeapon(), "weapon3");
  EXPECT_FALSE(d->tui->node("layerMain")->isVisible);
  EXPECT_TRUE(d->tui->node("layerEnd")->isVisible);
  EXPECT_EQ(nameIn(d, "layerEnd"), "weapon3");
  // Enough coins for any step of the chain, so only its end can stop a further upgrade.
  settings.set(cst::KEY_COINS, 5000);
  tapButton(d->tui, "btnUpgrade");
  // Called directly as well, because the tap may not reach a button of the hidden panel: upgrade
  // itself has to do nothing at the end.
  d->upgrade();
  EXPECT_EQ(game.getCoins(), 5000);
  EXPECT_EQ(game.getWeapon(), "weapon3");
  EXPECT_EQ(count("upgrade"), 2);
}

// Both slots ask for item2, 2 + 1 = 3 in all. Two pieces would satisfy either slot on its own, so
// checking the slots one by one would let the upgrade through. With the third piece it succeeds
// and uses up all three.
TEST_F(Upgrade, AMaterialNamedTwiceNeedsBothCounts) {
  useTables(chainTables("item2#2", "item2#1"));
  settings.set(cst::KEY_COINS, 100);
  settings.set(cst::KEY_ROLELEVEL, 5);
  game.insertToInventroy("item2", 2);
  auto d = open();
  ASSERT_TRUE(d);
  tapButton(d->tui, "btnUpgrade");
  EXPECT_EQ(tips, std::vector<std::string>{"tip.not_enough_stuff"});
  EXPECT_EQ(game.getItemCount("item2"), 2);
  game.insertToInventroy("item2", 1);
  tapButton(d->tui, "btnUpgrade");
  EXPECT_EQ(game.getItemCount("item2"), 0);
  EXPECT_EQ(game.getWeapon(), "weapon2");
}

TEST_F(Upgrade, ButtonsAreDeadWhileTheDialogFadesOut) {
  settings.set(cst::KEY_COINS, 100);
  settings.set(cst::KEY_ROLELEVEL, 5);
  game.insertToInventroy("item2", 2);
  game.insertToInventroy("item3", 1);
  auto d = open();
  ASSERT_TRUE(d);
  // Fetched before the dialog starts to close and held, so the tap during the fade still has a
  // valid button.
  auto upgradeButton = d->tui->button("btnUpgrade");
  tapButton(d->tui, "btnClose");
  // Coins, level and materials would all allow the upgrade, so only the closing dialog can be what
  // prevents it.
  tapOn(*upgradeButton->button);
  ms(400);
  EXPECT_EQ(game.getCoins(), 100);
  EXPECT_EQ(game.getWeapon(), "weapon1");
  EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());
}

TEST_F(Upgrade, AMaterialViewOpensItsItemPanel) {
  auto d = open();
  ASSERT_TRUE(d && d->stuffIcon1);
  auto panel = d->tui->node("layerItemProperty");
  EXPECT_FALSE(panel->isVisible);
  tapOn(*d->stuffIcon1);
  // Waits for the panel to appear; the same wait is used after it is closed.
  ms(250);
  EXPECT_TRUE(panel->isVisible);
  ASSERT_TRUE(d->currentItem);
  EXPECT_EQ(d->currentItem->itemId, "item2");
  // item2 needs level 3: its description names the level.
  auto& lang = mgr_lang::instance();
  EXPECT_EQ(panel->label("lblDesc")->getText(),
            lang.getString("text.item_desc2_withlevel", {lang.getString("item2.desc"), 3}));
  tapButton(d->tui, "btnCloseItemProperty");
  ms(250);
  EXPECT_FALSE(panel->isVisible);
}

// Reuses the weapon chain and adds nothing but a test suite name of its own.
class EquipmentScreen : public Upgrade {};

// The bonus is the sum over the worn pieces: 20 + 5 + 1 = 26 with weapon1, which adds no HP, and
// 28 once weapon2 brings its 2.
TEST_F(EquipmentScreen, SlotsAndStatsFollowAnUpgradeOnceTheDialogCloses) {
  settings.set(cst::KEY_ROLEHP, 120);
  game.setArmor("armor1");    // hp 20
  game.setShield("shield1");  // hp 5
  // The empty slot: no view at index 3, and its mark is shown.
  game.setJewel("");
  game.setShoes("shoes1");    // hp 1
  settings.set(cst::KEY_COINS, 100);
  settings.set(cst::KEY_ROLELEVEL, 5);
  game.insertToInventroy("item2", 2);
  game.insertToInventroy("item3", 1);
  settings.set("summary.battle", 7);
  auto* scene = HubTest::open<scn_equipment>("scn_equipment");
  ASSERT_TRUE(scene && scene->equipment);
  // A reference, so the checks after the upgrade read the refreshed views and not a copy.
  auto& views = scene->equipment->views;  // armor, weapon, shield, jewel, shoes
  EXPECT_FALSE(views[3]);
  EXPECT_TRUE(scene->tui->node("layerEquipJewel")->tui_all("sprMark")->isVisible);
  EXPECT_FALSE(scene->tui->node("layerEquipArmor")->tui_all("sprMark")->isVisible);
  const std::string stats = scene->tui->label("lblStats")->getText();
  EXPECT_NE(stats.find("Level 5"), std::string::npos) << stats;
  EXPECT_NE(stats.find("HP 120(+26)"), std::string::npos) << stats;
  EXPECT_NE(stats.find("Battles 7"), std::string::npos) << stats;

  tapButton(scene->tui, "btnWeapon");
  ms(400);
  auto d = std::dynamic_pointer_cast<pop_equipupgrade>(mgr_popup::instance().dialog("pop_equipupgrade"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->equip, "weapon");
  tapButton(d->tui, "btnUpgrade");
  // The dialog has already changed the weapon in the game; the screen behind it still shows the
  // old one.
  EXPECT_EQ(views[1]->itemId, "weapon1");  // not before the dialog has closed
  tapButton(d->tui, "btnClose");
  ms(400);
  ASSERT_TRUE(views[1]);
  EXPECT_EQ(views[1]->itemId, "weapon2");
  // weapon2 adds 2 HP.
  EXPECT_NE(scene->tui->label("lblStats")->getText().find("HP 120(+28)"), std::string::npos);
}

}  // namespace
