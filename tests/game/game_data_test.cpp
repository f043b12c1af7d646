/*
 * Checks how the data tables are loaded: how single fields are read, which problems are reported,
 * and how the shop rows are sorted. Most tests hand loadGameData a reader over small JSON tables
 * in memory; the last two use the fixture files. A bad value does not stop the load: it adds a
 * text to the problem list, and the remaining data stays usable. The tests therefore look at both
 * the data and the problems.
 */
#include "game/game_data.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "support/bad_numbers.h"

namespace {

using nlohmann::json;

// A reader over tables given in memory; files not given are missing.
JsonReader tables(std::map<std::string, json> files) {
  // The reader keeps its own copy of the tables, so it stays valid after the argument is gone. An
  // empty optional stands for a file that cannot be read.
  return [files](const std::string& file) -> std::optional<json> {
    auto it = files.find(file);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

// Looks for a part of any problem text, so the order of the problems and the rest of the wording
// do not matter.
bool mentions(const std::vector<std::string>& problems, const std::string& part) {
  for (const auto& p : problems) {
    if (p.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(GameData, FieldRules_AbsentNumericTextAndNumberOrText) {
  auto load = loadGameData(tables({
      {"dat/items.jsn",
       json::parse(R"({"a": {"type": "2", "price": 12.5, "craft": 7, "useable": 1},
                       "b": {"type": 1}})")},
      {"dat/monster.jsn", json::parse(R"([{"image": 14, "hp": 9}, {"image": "x", "xScale": 2}])")},
  }));
  const auto& a = load.data.itemsData.at("a");
  EXPECT_EQ(a.id, "a");
  EXPECT_EQ(a.type, 2);  // numeric text reads as its number
  EXPECT_DOUBLE_EQ(a.price, 12.5);
  EXPECT_EQ(a.craft, "7");  // number or text: kept as text
  EXPECT_TRUE(a.useable);
  const auto& b = load.data.itemsData.at("b");
  EXPECT_EQ(b.atk, 0);  // absent counts as 0
  EXPECT_EQ(b.hp, 0);
  EXPECT_FALSE(b.useable);

  // Rows of a JSON array get ids from 1, so the first monster is at(1). Its image 14 is kept as
  // the text "14".
  const auto& m1 = load.data.monsterData.at(1);
  EXPECT_EQ(m1.image, "14");
  EXPECT_EQ(m1.xScale, 1);  // absent scale means 1
  EXPECT_EQ(m1.yScale, 1);
  EXPECT_EQ(load.data.monsterData.at(2).xScale, 2);
}

TEST(GameData, Problems_NameFileAndField) {
  auto load = loadGameData(tables({
      {"dat/items.jsn", json::parse(R"({"sword": {"type": 2, "atk": "strong"}, "bad": 5})")},
      {"dat/spell.jsn", json::parse(R"([{"damage": [1]}])")},
      {"dat/shop.jsn", json::parse(R"([{"itemId": "ghost", "price": 1}])")},
      {"dat/dungeon.jsn", json::parse(R"([{"id": 1, "floor_1": "1,99"}])")},
      {"dat/monster.jsn", json::parse(R"([{"items": "sword,nope"}])")},
  }));
  // One load must report every fault below, so an early fault may not end the reading of later
  // tables.
  const auto& p = load.problems;
  EXPECT_TRUE(mentions(p, "dat/items.jsn: sword.atk: not a number (\"strong\")"));
  EXPECT_TRUE(mentions(p, "dat/items.jsn: bad: not a record"));
  EXPECT_TRUE(mentions(p, "dat/spell.jsn: 1.damage: not a number"));
  EXPECT_TRUE(mentions(p, "dat/shop.jsn: itemId: unknown item \"ghost\""));
  // The monster table has one row, so in "1,99" monster 1 is known and only 99 is reported.
  EXPECT_TRUE(mentions(p, "dat/dungeon.jsn: 1.floor_1: unknown monster \"99\""));
  EXPECT_TRUE(mentions(p, "dat/monster.jsn: 1.items: unknown item \"nope\""));
  // This table and the properties were not given to the reader, which is a problem of its own for
  // each.
  EXPECT_TRUE(mentions(p, "dat/craft.jsn: missing or not valid JSON"));
  EXPECT_TRUE(mentions(p, "dat/properties.jsn: level 60 is missing"));
  // A bad field leaves the rest of its record readable.
  EXPECT_EQ(load.data.itemsData.at("sword").type, 2);
  // The unreadable "strong" leaves atk at 0, the same as an absent field.
  EXPECT_EQ(load.data.itemsData.at("sword").atk, 0);
}

TEST(GameData, NumbersThatNoIntHolds_AreTheLoadersErrorNotACast) {
  struct Case {
    std::string file;
    std::string table;    // JSON
    std::string problem;  // what the loader reports, file and field included
  };
  // Fixed cases first. A craft is kept as text, so "1e30" is reported as an unknown craft and not
  // as out of range.
  std::vector<Case> cases = {
      {"dat/dungeon.jsn", R"([{"id": 1, "floor_1": "-4,1,2"}])",
       "dat/dungeon.jsn: 1.floor_1: \"-4\" out of range"},
      {"dat/items.jsn", R"({"a": {"type": "1e300"}})", "dat/items.jsn: a.type: out of range"},
      {"dat/items.jsn", R"({"s": {"type": 6, "craft": "1e30"}})",
       "dat/items.jsn: s.craft: unknown craft \"1e30\""},
  };
  // Each bad number goes in by three ways: as a bare JSON value, as text in a floor list, and as
  // the key of a record.
  for (const BadNumber& b : kBadNumbers) {
    const std::string text = b.text();
    cases.push_back({"dat/dungeon.jsn", R"([{"id": 1, "unlock": )" + std::string(b.json) + "}]",
                     std::string("dat/dungeon.jsn: 1.unlock: ") + b.problem});
    cases.push_back({"dat/dungeon.jsn", R"([{"id": 1, "floor_1": ")" + text + R"(,1,2"}])",
                     "dat/dungeon.jsn: 1.floor_1: \"" + text + "\" " + b.problem});
    cases.push_back({"dat/monster.jsn", R"({")" + text + R"(": {"hp": 3}})",
                     "dat/monster.jsn: " + text + ": key is " + b.problem});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // Two monsters make the ids 1 and 2 in the floor lists known. A case about the monster file
    // replaces this table with its own.
    std::map<std::string, json> files{
        {"dat/monster.jsn", json::parse(R"([{"hp": 1}, {"hp": 2}])")}};
    files[c.file] = json::parse(c.table);
    auto load = loadGameData(tables(files));
    // The tables not given here add problems too, so the expected one is searched for instead of
    // compared with the whole list.
    EXPECT_TRUE(mentions(load.problems, c.problem)) << ::testing::PrintToString(load.problems);
  }
}

TEST(GameData, FloorKeepsOnlyTheIdsItCouldRead) {
  auto load = loadGameData(tables({
      {"dat/dungeon.jsn",
       json::parse(R"([{"id": 1, "floor_1": "1, 2,2", "floor_2": "1.5,2,1e30"}])")},
      {"dat/monster.jsn", json::parse(R"([{"hp": 1}, {"hp": 2}])")},
  }));
  const auto& d = load.data.dungeonData.at(1);
  // Spaces around an id are ignored and a repeated id stays, so "1, 2,2" puts monster 2 on the
  // floor twice. The list is indexed by floor number, from 1.
  EXPECT_EQ(d.floorMonsters[1], (std::vector<int>{1, 2, 2}));
  // 1.5 never matches monster 1, and 1e30 never reaches an int.
  EXPECT_EQ(d.floorMonsters[2], (std::vector<int>{2}));
  // An id that could not be read is left out before the lookup, so it is not also reported as an
  // unknown monster.
  EXPECT_FALSE(mentions(load.problems, "unknown monster"));
}

TEST(GameData, FixtureTables_OnlyTheDeliberateFault) {
  auto load = loadGameData(fixtureReader());
  // Exactly one problem is allowed, so any new fault in the fixture tables fails here.
  EXPECT_TRUE(load.problems.size() == 1 && mentions(load.problems, "nosuchitem"))
      << "the fixture's one deliberate fault is monster 2's drop";
  EXPECT_EQ(load.data.propertiesData.size(), 60u);
  EXPECT_EQ(load.data.craftData.at(1).item[1], "item2#2");
}

TEST(GameData, ShopSortedByItemUnlockThenPrice) {
  auto load = loadGameData(fixtureReader());
  std::vector<std::string> order;
  for (const auto& row : load.data.shopData) order.push_back(row.itemId);
  // item1's own row unlock (50) does not move it; its item unlocks at 1.
  EXPECT_EQ(order, (std::vector<std::string>{"item1", "item3", "scroll1", "item2", "weapon2"}));
  // Row ids are given after sorting: the first row in the sorted order has id 1, wherever it stood
  // in the file.
  for (size_t i = 0; i < load.data.shopData.size(); ++i) {
    EXPECT_EQ(load.data.shopData[i].id, static_cast<int>(i + 1));
  }
}

}  // namespace
