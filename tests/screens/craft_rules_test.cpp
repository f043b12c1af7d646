// Materials, shortages and descriptions shared by the crafting dialog and the tributes.
#include <gtest/gtest.h>

#include "screens/craft_rules.h"

namespace {

TEST(CraftRules, MaterialsKeepTheirSlotAndNeedAtLeastOne) {
  // The array position is the slot, counted from 0. Empty entries are skipped, and so is "#2",
  // which has a count but no id; the skipped ones leave gaps in the slot numbers.
  const std::string items[5] = {"", "mat_a#3", "", "mat_b#0", "#2"};
  const auto m = craft_rules::materials(items);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].slot, 1);
  EXPECT_EQ(m[0].id, "mat_a");
  EXPECT_EQ(m[0].count, 3);
  EXPECT_EQ(m[1].slot, 3) << "the slot sets the icon's place";
  EXPECT_EQ(m[1].count, 1) << "a needed count is at least 1";
}

// A shortage is the need per piece times the order, less what the bags hold. For an order of 3,
// ore needs 6 and has 3, so 3 are missing; log needs 3 and has 5, so it is left out; gem has none,
// so 3 are missing.
TEST(CraftRules, ShortageNamesWhatIsMissingForTheWholeOrder) {
  const std::vector<craft_rules::Material> m = {{1, "ore", 2}, {2, "log", 1}, {3, "gem", 1}};
  const std::map<std::string, long long> bags = {{"ore", 3}, {"log", 5}};
  auto have = [&](const std::string& id) { return bags.contains(id) ? bags.at(id) : 0LL; };
  auto name = [](const std::string& id) { return "N(" + id + ")"; };
  EXPECT_EQ(craft_rules::shortage(m, 1, have, name), "N(gem) x 1, ");
  EXPECT_EQ(craft_rules::shortage(m, 3, have, name), "N(ore) x 3, N(gem) x 3, ");
  EXPECT_EQ(craft_rules::shortage({}, 20, have, name), "");
  // Orders are held within 1 to 20.
  EXPECT_EQ(craft_rules::clampCount(0), 1);
  EXPECT_EQ(craft_rules::clampCount(21), 20);
}

// Types 1, 6 and 7 get the plain item text, with the level added for type 6 at unlock 5. Types 0,
// 2 and 3 get the equipment text, whose Result form drops the price.
TEST(CraftRules, DescriptionDependsOnTheType) {
  using Form = craft_rules::EquipmentForm;
  struct Case {
    int type, unlock;
    Form form;
    const char* key;
  };
  for (const Case c : {Case{1, 1, Form::Panel, "text.item_desc2"}, {6, 5, Form::Panel, "text.item_desc2_withlevel"},
                       {7, 0, Form::Result, "text.item_desc2"}, {2, 3, Form::Panel, "text.equipment_desc"},
                       {0, 1, Form::Panel, "text.equipment_desc"}, {3, 4, Form::Result, "text.current_equipment_desc"}}) {
    ItemRecord item{.type = c.type, .price = 10, .unlock = c.unlock, .atk = 4, .hp = 7};
    const auto d = craft_rules::description(item, "desc", "none", c.form);
    EXPECT_EQ(d.key, c.key) << c.type << "/" << c.unlock;
    // The values follow the order of the text's placeholders: price, HP, attack, the "none" passed
    // in, unlock level.
    if (d.key == "text.equipment_desc")
      EXPECT_EQ(d.values, (std::vector<nlohmann::json>{10.0, 7.0, 4.0, "none", c.unlock}));
    if (d.key == "text.current_equipment_desc")
      EXPECT_EQ(d.values, (std::vector<nlohmann::json>{7.0, 4.0, "none", c.unlock}));
  }
}

}  // namespace
