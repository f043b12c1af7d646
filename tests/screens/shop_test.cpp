/*
 * Drives the shop scene through taps and timed frames on a hub built from fixture tables, then
 * checks the player's coins, bags, tips and message boxes. The fixture prepares the game tables,
 * the plug-in bridge and the coin offers in its constructor, so these stand before openShop() puts
 * the scene up. Tests set coins and role level in the settings first, because what the scene lists
 * and lets the player buy depends on them. The scene has to be left before the bridge and the
 * offer reader go away, which the destructor takes care of.
 */
#include <gtest/gtest.h>

#include "core/mgr_plugin.h"
#include "game/cst.h"
#include "hub_fixture.h"
#include "screens/daily_bonus.h"
#include "screens/scn_shop.h"

namespace {

using json = nlohmann::json;

// The fixture tables, with the row of item1 at the shop's level limit.
JsonReader shopTables() {
  // Wraps the fixture's reader: a table other than dat/shop.jsn passes through unchanged, and a
  // missing one stays an empty optional. In the shop table the unlock of item1 is raised to the
  // limit, so a row exists that no role level may bring into the list.
  return [](const std::string& file) -> std::optional<json> {
    auto v = fixtureReader()(file);
    if (file == "dat/shop.jsn" && v) {
      for (auto& row : *v)
        if (row["itemId"] == "item1") row["unlock"] = cst::SHOP_LEVEL_LIMIT;
    }
    return v;
  };
}

class Shop : public HubTest {
 protected:
  Shop() {
    game.init(shopTables());
    mgr_plugin::bind(&plugin);
    // Six offers in mixed order. The rows "paid" (not free) and "bag" (not coins) both have order
    // 0, so if the filter let them through they would show up at the head of the coin list.
    scn_shop::readData = [](const std::string&) {
      return json{{"coins_c", {{"iscoin", true}, {"free", true}, {"order", 3}, {"count", 300}}},
                  {"coins_a", {{"iscoin", true}, {"free", true}, {"order", 1}, {"count", 100}}},
                  {"paid", {{"iscoin", true}, {"free", false}, {"order", 0}, {"count", 999}}},
                  {"coins_d", {{"iscoin", true}, {"free", true}, {"order", 4}, {"count", 4000}}},
                  {"bag", {{"iscoin", false}, {"free", true}, {"order", 0}, {"count", 1}}},
                  {"coins_b", {{"iscoin", true}, {"free", true}, {"order", 2}, {"count", 200}}}};
    };
  }
  // With QM_SHOT_DIR set, the last picture of each test is saved under its suite and test name.
  // This comes before the scene change, while the shop still shows.
  ~Shop() override {
    if (const char* dir = std::getenv("QM_SHOT_DIR")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      engine.saveScreen(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + ".shop.png");
    }
    // The scene leaves before the plug-in bridge it listens to.
    engine.scenes().gotoScene("scn_blank");
    engine.step(3);
    // The reader is shared by all shop scenes, not owned by this fixture, so it is cleared after
    // the scene has gone.
    scn_shop::readData = nullptr;
  }
  scn_shop* openShop() {
    // The blank scene is registered here because the destructor and several tests go to it to
    // leave the shop.
    engine.scenes().registerScene("scn_blank", [] { return std::make_unique<qm::Scene>(); });
    return open<scn_shop>("scn_shop");
  }
  int shopId(const std::string& itemId) {
    for (const auto& r : game.shopData())
      if (r.itemId == itemId) return r.id;
    // Zero means no row has this item; an unknown name therefore ends up as id 0 in
    // showItemLayer().
    return 0;
  }
  // Turns the list entries back into names. A coin offer carries its own name under "offer"; other
  // entries carry a shop number that counts from 1, so shop 1 reads shopData()[0].
  static std::vector<std::string> rowNames(scn_shop& s) {
    std::vector<std::string> out;
    for (const auto& d : s.list->items) {
      if (d.contains("offer")) out.push_back(d["offer"].get<std::string>());
      else out.push_back(mgr_game::instance().shopData()[d["shop"].get<int>() - 1].itemId);
    }
    return out;
  }
  std::string panelText(scn_shop& s, const std::string& id) {
    return s.tui->node("layerItemProperty")->label(id)->getText();
  }
  mgr_plugin plugin;
};

TEST_F(Shop, OpensOnTheEquipmentTab) {
  auto* s = openShop();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->tab, 1);
  EXPECT_TRUE(s->tui->node("ccbEquip")->isVisible);
  EXPECT_FALSE(s->list->isVisible);
  // The tab button is a pair of nodes, and exactly one of the two is visible: the active one for
  // the open tab.
  EXPECT_TRUE(s->tui->node("layerBtnEquipActived")->isVisible);
  EXPECT_FALSE(s->tui->node("layerBtnEquip")->isVisible);
  EXPECT_FALSE(s->tui->node("layerItemProperty")->isVisible);
}

// Item3 is there from level 1 and item2 has joined by level 3. Item1, whose unlock sits at the
// limit, stays out even at MAX_LEVEL.
TEST_F(Shop, ItemsTabListsTheConsumablesTheLevelAllowsBelowTheLimit) {
  struct Case {
    int level;
    std::vector<std::string> items;
  } cases[] = {{1, {"item3"}}, {3, {"item3", "item2"}}, {cst::MAX_LEVEL, {"item3", "item2"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    settings.set(cst::KEY_ROLELEVEL, c.level);
    auto* s = openShop();
    ASSERT_TRUE(s);
    tapButton(s->tui, "btnProp");
    ms(400);
    EXPECT_EQ(s->tab, 2);
    EXPECT_TRUE(s->list->isVisible);
    EXPECT_EQ(rowNames(*s), c.items);
    // The shop is left at the end of each round, so the next openShop() builds its list from the
    // new role level.
    engine.scenes().gotoScene("scn_blank");
    engine.step(3);
  }
}

TEST_F(Shop, CoinOffersFillInOrderRowByRow) {
  auto* s = openShop();
  ASSERT_TRUE(s);
  tapButton(s->tui, "btnCoins");
  auto loading = s->tui->node("layerLoading");
  std::vector<std::string> seen;
  // Steps one frame at a time and notes the label only when it changes. Four offers pass the
  // filter, so each adds 25%. The bound of 20 frames ends the loop if loading never finishes.
  for (int frame = 0; frame < 20 && loading->isVisible; ++frame) {
    engine.step(1);
    const std::string t = loading->label("lblLoading")->getText();
    if (seen.empty() || seen.back() != t) seen.push_back(t);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading 0%", "Loading 25%", "Loading 50%", "Loading 75%", "Loading 100%"}));
  EXPECT_FALSE(loading->isVisible);
  EXPECT_EQ(rowNames(*s), (std::vector<std::string>{"coins_a", "coins_b", "coins_c", "coins_d"}));
  EXPECT_EQ(s->list->layerItems[3]->tui->label("lblCoins")->getText(), "4,000");
}

TEST_F(Shop, AConsumableCanBeBoughtAgainAndAgain) {
  // Item3 costs 9, so 20 coins pay for two: 20 - 9 - 9 leaves 2, too little for a third.
  settings.set(cst::KEY_COINS, 20);
  auto* s = openShop();
  ASSERT_TRUE(s);
  tapButton(s->tui, "btnProp");
  ms(200);
  ASSERT_EQ(s->list->count(), 1);
  tapButton(s->list->layerItems[0]->tui, "btnShop");
  ms(250);
  ASSERT_TRUE(s->tui->node("layerItemProperty")->isVisible);
  EXPECT_EQ(panelText(*s, "lblCurrentCoins"), "9");
  EXPECT_EQ(panelText(*s, "lblBagCount"), "In your bags: 0");
  // The bag count and its label are checked straight after the tap, with no time passing in
  // between.
  for (int i = 1; i <= 2; ++i) {
    tapButton(s->tui, "btnBuy");
    EXPECT_EQ(game.getItemCount("item3"), i);
    EXPECT_EQ(panelText(*s, "lblBagCount"), "In your bags: " + std::to_string(i));
  }
  ms(300);
  EXPECT_EQ(game.getCoins(), 2);
  EXPECT_TRUE(s->tui->node("layerItemProperty")->isVisible);
  EXPECT_EQ(tips, (std::vector<std::string>{"tip.buy_succ", "tip.buy_succ"}));
  // The third has no coins behind it: a message box, nothing taken.
  tapButton(s->tui, "btnBuy");
  EXPECT_EQ(mgr_msgbox::instance().boxes().size(), 1u);
  EXPECT_EQ(game.getCoins(), 2);
  EXPECT_EQ(game.getItemCount("item3"), 2);
}

// Both refusals happen with 500 coins at hand, so the reason is the bags and not the price. After
// each one the coins and the item count must be what they were.
TEST_F(Shop, RefusalsLeaveCoinsAndBagsAlone) {
  settings.set(cst::KEY_COINS, 500);
  settings.set(cst::KEY_ROLELEVEL, 5);
  auto* s = openShop();
  ASSERT_TRUE(s);
  // A weapon already in the bags.
  game.insertToInventroy("weapon2", 1);
  s->showItemLayer(shopId("weapon2"));
  ms(250);
  tapButton(s->tui, "btnBuy");
  EXPECT_EQ(tips, std::vector<std::string>{"tip.shop_too_more"});
  EXPECT_EQ(game.getItemCount("weapon2"), 1);
  EXPECT_EQ(game.getCoins(), 500);

  // Every bag full of something else.
  settings.set(cst::KEY_BAGCOUNT, 1);
  // One bag is owned and all its BAG_SIZE slots hold item2, so item3 finds neither a free slot nor
  // a stack of its own.
  game.saveBagList(std::vector<BagEntry>(cst::BAG_SIZE, BagEntry{"item2", 1}), 1);
  ASSERT_GE(game.getItemCount("item2"), 1);
  // Drops the tip of the first refusal, so the next comparison sees the second one alone.
  tips.clear();
  s->showItemLayer(shopId("item3"));
  ms(250);
  tapButton(s->tui, "btnBuy");
  EXPECT_EQ(tips, std::vector<std::string>{"tip.no_more_space"});
  EXPECT_EQ(game.getItemCount("item3"), 0);
  EXPECT_EQ(game.getCoins(), 500);
}

// The scroll costs 40, taking 100 coins to 60, and buying it brings up a message box. Its ok
// button learns the craft and uses up the scroll, so the count goes from 1 back to 0.
TEST_F(Shop, ABoughtScrollCanBeLearnedAtOnce) {
  settings.set(cst::KEY_COINS, 100);
  auto* s = openShop();
  ASSERT_TRUE(s);
  s->reload(cst::ITEM_TYPE_SCROLL);
  ms(200);
  EXPECT_EQ(rowNames(*s), std::vector<std::string>{"scroll1"});
  s->showItemLayer(shopId("scroll1"));
  ms(250);
  tapButton(s->tui, "btnBuy");
  EXPECT_EQ(game.getCoins(), 60);
  EXPECT_EQ(game.getItemCount("scroll1"), 1);
  ASSERT_EQ(mgr_msgbox::instance().boxes().size(), 1u);
  ms(400);
  auto box = mgr_msgbox::instance().boxes().front();
  tapOn(*std::dynamic_pointer_cast<TuiButton>(box->okNode)->button);
  ms(400);
  EXPECT_TRUE(game.isLearnedCraft("1"));
  EXPECT_EQ(game.getItemCount("scroll1"), 0);
  EXPECT_EQ(tips.back(), "tip.learned_new_craft");
  ms(200);
  EXPECT_TRUE(rowNames(*s).empty());  // a learned scroll is no longer sold
}

TEST_F(Shop, ARewardedAdPaysFiftyCoinsAndUsesABonusWhileTheShopShows) {
  settings.set(cst::KEY_COINS, 10);
  auto* s = openShop();
  ASSERT_TRUE(s);
  const int before = daily_bonus::getBonusCount();
  // Neither event pays: the first has a different action, the second an unknown phase. It takes
  // ttad together with earnReward to raise the coins from 10 to 60 and use one bonus.
  plugin.onPluginEvent("phase:vungle|action:showRewarded");
  plugin.onPluginEvent("phase:other|action:earnReward");
  EXPECT_EQ(game.getCoins(), 10);
  plugin.onPluginEvent("phase:ttad|action:earnReward");
  EXPECT_EQ(game.getCoins(), 60);
  EXPECT_EQ(daily_bonus::getBonusCount(), before - 1);
  // Once the shop is left, rewards are not paid here.
  engine.scenes().gotoScene("scn_blank");
  engine.step(3);
  plugin.onPluginEvent("phase:ttad|action:earnReward");
  EXPECT_EQ(game.getCoins(), 60);
}

}  // namespace
