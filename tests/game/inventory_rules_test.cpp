/*
 * Checks the bag rules as plain functions, with no game or view behind them: the buttons an item
 * gets, where the shop is offered, the description text, the grid and the bag price. Most tests
 * walk a table of cases. item() and shown() keep those tables short, one by filling a record with
 * fixed values, the other by turning the button flags into a comparable string.
 */
#include "game/inventory_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace inventory_rules;

ItemRecord item(int type, bool useable = false, int unlock = 1) {
  ItemRecord r;
  r.type = type;
  r.useable = useable;
  r.unlock = unlock;
  // Price, atk and hp all differ, so values listed in the wrong order show up in the description
  // test.
  r.price = 12;
  r.atk = 3;
  r.hp = 4;
  return r;
}

std::string shown(const PanelButtons& b) {
  std::string s;
  if (b.sell) s += "sell ";
  if (b.discard) s += "discard ";
  if (b.use) s += "use ";
  if (b.equip) s += "equip ";
  if (b.learn) s += "learn ";
  if (b.learned) s += "learned ";
  if (b.current) s += "current ";
  return s;
}

TEST(InventoryRules, PanelButtonsByTypeAndScene) {
  // The scene decides first: sell in the hall, discard in battle and after victory, neither on the
  // equipment screen. The type then adds use, learn or equip, while type 7 gets nothing anywhere.
  struct Case {
    ItemRecord item;
    std::string scene;
    bool enableUse, learned;
    std::string buttons;
  } cases[] = {
      {item(1, true), "hall", false, false, "sell "},
      {item(1, true), "game", true, false, "discard use "},
      {item(1, true), "game", false, false, "discard "},  // the monster is dead
      {item(1, false), "game", true, false, "discard "},
      {item(1, true), "victory", false, false, "discard "},
      {item(1, true), "equipment", false, false, ""},
      {item(6), "hall", false, false, "sell learn "},
      {item(6), "victory", false, true, "discard learned "},
      {item(6), "game", true, false, "discard "},  // a scroll in battle: neither learn nor use
      {item(7), "hall", false, false, ""},
      {item(7), "game", true, false, ""},
      {item(2), "hall", false, false, "sell equip current "},
      {item(5), "equipment", false, false, "equip current "},
      {item(3), "game", true, false, "discard current "},
      {item(0), "hall", false, false, "sell "},  // no slot takes an item without a type
      {item(9), "equipment", false, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(panelButtons(c.item, c.scene, c.enableUse, c.learned)), c.buttons)
        << "type " << c.item.type << " in " << c.scene;
  }
}

TEST(InventoryRules, ShopOnlyWhereLeavingIsSafe) {
  EXPECT_TRUE(shopOffered("hall"));
  EXPECT_TRUE(shopOffered("equipment"));
  EXPECT_FALSE(shopOffered("game"));
  EXPECT_FALSE(shopOffered("victory"));
  EXPECT_FALSE(shopOffered(""));
}

TEST(InventoryRules, DescriptionKeyAndValues) {
  using nlohmann::json;
  // The level joins the text of a plain item or scroll only when unlock is above 1. Type 7 shows
  // no price, and equipment lists price, hp, atk, the third argument and the level.
  struct Case {
    ItemRecord item;
    std::string key;
    std::vector<json> values;
  } cases[] = {
      {item(1), "text.item_desc", {12.0, "D"}},
      {item(1, false, 5), "text.item_desc_withlevel", {12.0, "D", 5}},
      {item(6, false, 2), "text.item_desc_withlevel", {12.0, "D", 2}},
      {item(7), "text.item_desc2", {"D"}},
      {item(4, false, 9), "text.equipment_desc", {12.0, 4.0, 3.0, "-", 9}},
  };
  for (const auto& c : cases) {
    auto d = description(c.item, "D", "-");
    EXPECT_EQ(d.key, c.key);
    EXPECT_EQ(json(d.values), json(c.values)) << c.key;
  }
}

TEST(InventoryRules, GridFourByFour) {
  // Cells count from 1, four to a row, 114 apart. Cell 5 is column 0 of row 1, so y = 4 + 114 =
  // 118.
  EXPECT_EQ(cellPosition(1).x, 36);
  EXPECT_EQ(cellPosition(1).y, 4);
  EXPECT_EQ(cellPosition(4).x, 36 + 3 * 114);
  EXPECT_EQ(cellPosition(5).x, 36);
  EXPECT_EQ(cellPosition(5).y, 118);
  EXPECT_EQ(cellPosition(16).y, 4 + 3 * 114);
  EXPECT_EQ(nextBagPrice(2), 3000);
}

}  // namespace
