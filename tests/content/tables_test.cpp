/*
 * Cross-checks the game's data tables, so that an id, number or list in one table fits the others
 * and the fixed ids the tests name. The tests take their data from tables(), look records up by
 * position or by item id, and walk the references between them: dungeon to monster to item, craft
 * to material, animation to frame to module to image. Nothing is changed and no test needs another
 * to run first, but several bounds checks mean "this id exists" only while ids run without gaps
 * from 1, which the first test holds. ASSERT guards whatever a later line indexes or dereferences;
 * EXPECT lets one run report many bad records.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "content/content_data.h"

using namespace content;

namespace {

bool hasItem(const std::string& id) { return tables().items.contains(id); }
// The record of an item id, or null for an id the table lacks (reported by the caller).
const json& item(const std::string& id) {
  // Static because the function returns a reference: a local null would be gone before the caller
  // read it.
  static const json none;
  auto& items = tables().items;
  auto it = items.find(id);
  return it == items.end() ? none : *it;
}

// The union of both lists, so a kind named in both counts once. Tests that care which list a kind
// is in split that list themselves.
std::set<std::string> kinds(const json& monster) {
  std::set<std::string> out;
  for (const char* key : {"icons", "extra_icons"})
    for (auto& k : split(str(monster, key), ',')) out.insert(k);
  return out;
}

// Every item id a player can be handed into the bags by the data or by the game's own gifts.
std::set<std::string> bagItemIds() {
  const auto& t = tables();
  // Ids no table row has to mention, so they are written out here. Being a set, it lets the table
  // walks below name the same item again without harm.
  std::set<std::string> ids = {"item9",  "item15", "item19", "item29", "item76",  "item86",
                               "item113", "item114", "item116", "item117", "item118", "item119",
                               "item120"};
  for (int k = 90; k <= 98; ++k) ids.insert("item" + std::to_string(k));
  for (auto& m : t.monsters)
    for (auto& id : split(str(m, "items"), ',')) ids.insert(id);
  for (auto& c : t.crafts) {
    // A craft can name several results separated by '|', and each one can reach the bags. A
    // tribute's ret_item is taken whole, as a single id.
    for (auto& id : split(str(c, "ret_item"), '|')) ids.insert(id);
    for (auto& mat : materials(c, 4)) ids.insert(mat.id);
  }
  for (auto& tr : t.tributes) {
    ids.insert(str(tr, "ret_item"));
    for (auto& mat : materials(tr, 4)) ids.insert(mat.id);
  }
  for (auto& row : t.shop) ids.insert(str(row, "itemId"));
  for (auto it = t.items.begin(); it != t.items.end(); ++it) {
    // A chest above 0 puts the item in a chest tier, so it can be drawn. Materials are collected
    // from every item, in a chest or not.
    if (num(*it, "chest") > 0) ids.insert(it.key());
    for (auto& mat : materials(*it, 2)) ids.insert(mat.id);
  }
  return ids;
}

}  // namespace

// The record at index i must have id i + 1, so index 4 holds id 5. Other tests rely on this when
// they take "1 <= id <= size" as proof that a record exists; a gap or a swapped pair would make
// that proof worthless.
TEST(ContentTables, ListsAreDenseWithIdAtItsPosition) {
  const auto& t = tables();
  struct Case {
    const char* name;
    const json* list;
    // A lower bound only. The exact sizes that matter are checked after the loop.
    size_t minSize;
  };
  for (const Case& c : {Case{"dungeon", &t.dungeons, 11}, Case{"monster", &t.monsters, 1},
                        Case{"spell", &t.spells, 20}, Case{"achievement", &t.achievements, 43},
                        Case{"craft", &t.crafts, 1}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.list->is_array());
    EXPECT_GE(c.list->size(), c.minSize);
    for (size_t i = 0; i < c.list->size(); ++i)
      EXPECT_EQ(num((*c.list)[i], "id"), static_cast<double>(i + 1)) << "position " << i + 1;
  }
  EXPECT_EQ(t.levels.size(), 60u);
  EXPECT_EQ(t.tributes.size(), 5u);
  EXPECT_EQ(t.dungeons.size(), 11u);
}

TEST(ContentTables, CommaListsHaveNoSpacesOrEmptyEntries) {
  const auto& t = tables();
  auto check = [](const std::string& where, const std::string& list) {
    // An empty list is allowed; only lists with content are held to the format.
    if (list.empty()) return;
    // Ids and kinds are compared exactly elsewhere, so the form is strict: "a, b" fails here for
    // its space and "a,,b" fails on the next line for its empty middle entry.
    EXPECT_EQ(list.find(' '), std::string::npos) << where << ": \"" << list << "\"";
    for (auto& e : split(list, ',')) EXPECT_FALSE(e.empty()) << where << ": \"" << list << "\"";
  };
  for (auto& m : t.monsters)
    for (const char* key : {"icons", "extra_icons", "items", "resist", "light", "heavy"})
      check("monster " + std::to_string(int(num(m, "id"))) + " " + key, str(m, key));
  for (auto& d : t.dungeons)
    for (int f = 1; f <= 9; ++f) {
      std::string key = "floor_" + std::to_string(f);
      check("dungeon " + std::to_string(int(num(d, "id"))) + " " + key, str(d, key.c_str()));
    }
}

TEST(ContentTables, DungeonFloorsHoldThreeMonstersOfTheirOwnDungeon) {
  const auto& t = tables();
  for (auto& d : t.dungeons) {
    int id = int(num(d, "id"));
    SCOPED_TRACE("dungeon " + std::to_string(id));
    EXPECT_GT(num(d, "ratio"), 0);
    EXPECT_GT(num(d, "level"), 0);
    // The length is tested first because size() is unsigned: size() - 4 on a shorter name would
    // wrap round to a huge offset and substr would throw. A bare ".png" fails too, since a name
    // must come before it.
    EXPECT_TRUE(str(d, "bg").size() > 4 && str(d, "bg").substr(str(d, "bg").size() - 4) == ".png");
    for (const char* key : {"torch1", "torch2", "torch3"}) {
      // A torch is either left empty or given as exactly two values, "x,y".
      auto xy = split(str(d, key), ',');
      EXPECT_TRUE(xy.empty() || xy.size() == 2) << key;
    }
    for (int f = 1; f <= 9; ++f) {
      std::string key = "floor_" + std::to_string(f);
      auto ids = split(str(d, key.c_str()), ',');
      // Fatal because the boss check at the end of this test reads the third entry of floor_9.
      ASSERT_EQ(ids.size(), 3u) << key;
      for (auto& s : ids) {
        // atoi gives 0 for text that is not a number, and the lower bound of the next line rejects
        // it.
        int mid = std::atoi(s.c_str());
        ASSERT_TRUE(mid >= 1 && mid <= int(t.monsters.size())) << key << " names monster " << s;
        EXPECT_EQ(num(byId(t.monsters, mid), "dungeon"), id) << key << " monster " << mid;
      }
      // The floor's rewards sit beside its monster list under longer keys, such as
      // floor_3_award_coins and floor_3_exp for floor_3.
      EXPECT_GT(num(d, (key + "_award_coins").c_str()), 0) << key;
      EXPECT_GT(num(d, (key + "_exp").c_str()), 0) << key;
    }
  }
  // Only the last monster of a dungeon's last floor is its boss.
  for (int id = 1; id <= 10; ++id) {
    // Index 2 is the third and last monster of the floor. It exists because the ASSERT above ends
    // the test unless each floor has three. Dungeon 11 is outside this loop, so its last monster
    // need not be a boss.
    auto ids = split(str(byId(t.dungeons, id), "floor_9"), ',');
    EXPECT_TRUE(flag(byId(t.monsters, std::atoi(ids[2].c_str())), "is_boss")) << "dungeon " << id;
  }
}

TEST(ContentTables, DungeonAchievementsAreDistinctAndExist) {
  const auto& t = tables();
  // Ten dungeons must claim ten different ids. The list further down rules out 1 and 12 to 43, so
  // with 43 achievements only 2 to 11 are left, exactly one for each dungeon. A new dungeon
  // counter therefore needs a new achievement as well.
  std::set<int> seen;
  for (int id = 1; id <= 10; ++id) {
    int achi = int(num(byId(t.dungeons, id), "achi"));
    ASSERT_TRUE(achi >= 1 && achi <= int(t.achievements.size())) << "dungeon " << id;
    EXPECT_TRUE(seen.insert(achi).second) << "dungeon " << id << " shares achievement " << achi;
    // Nine equals the number of floors a dungeon has, floor_1 to floor_9.
    EXPECT_EQ(num(byId(t.achievements, achi), "count"), 9) << "dungeon " << id;
  }
  // The achievements the game's code moves must not double as a dungeon's counter.
  for (int a : {1, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43})
    EXPECT_EQ(seen.count(a), 0u) << a;
  for (auto& a : t.achievements) EXPECT_GE(num(a, "count"), 1) << num(a, "id");
}

TEST(ContentTables, MonstersKeepTheBoardRules) {
  const auto& t = tables();
  // What each skill turns tiles into; the board refuses kinds outside the monster's lists.
  const std::map<int, std::vector<std::string>> placed = {
      {2, {"skull"}},  {3, {"bone"}},  {4, {"sword_fire"}}, {6, {"brick"}}, {7, {"carrion"}},
      {8, {"mushroom"}}, {9, {"bone"}}, {11, {"bolt"}},      {12, {"bomb"}}};
  for (auto& m : t.monsters) {
    int id = int(num(m, "id"));
    SCOPED_TRACE("monster " + std::to_string(id));
    auto icons = split(str(m, "icons"), ',');
    auto extra = split(str(m, "extra_icons"), ',');
    EXPECT_GE(icons.size(), 3u);
    std::set<std::string> all = kinds(m);
    // Tested on the union, so the pair is refused even when one kind is in icons and the other in
    // extra_icons.
    EXPECT_FALSE(all.count("fire_s") && all.count("sword")) << "fire tiles turn into swords under spell 5";
    int skill = int(num(m, "skill"));
    // Skills 1 to 15 each need a name and a description in the text tests; 0 needs none.
    EXPECT_TRUE(skill >= 0 && skill <= 15);
    auto p = placed.find(skill);
    // Skills without an entry in the map, such as 1 or 10, place nothing that is checked here. For
    // the others the kind must be in extra_icons itself: finding it in icons is not enough.
    if (p != placed.end()) {
      for (auto& k : p->second)
        EXPECT_NE(std::find(extra.begin(), extra.end(), k), extra.end()) << "skill " << skill << " places " << k;
    }
    if (skill == 4) {
      EXPECT_TRUE(all.count("fire_s")) << "ghost fire needs fire tiles to make";
    }
    if (skill == 5) {
      EXPECT_TRUE(all.count("skull")) << "skull feast needs skulls";
    }
    if (skill == 13) {
      // Only icons counts here, unlike the checks around it: a torch listed just in extra_icons
      // does not satisfy skill 13.
      EXPECT_TRUE(std::count(icons.begin(), icons.end(), "torch")) << "frozen tiles need torches";
    }
    if (skill == 15) {
      EXPECT_TRUE(all.count("bomb")) << "detonate needs bombs";
    }
    EXPECT_GT(num(m, "hp"), 0);
    EXPECT_GT(num(m, "atk"), 0);
    EXPECT_GE(num(m, "atk_round"), 1);
    EXPECT_GT(num(m, "exp"), 0);
    EXPECT_TRUE(num(m, "dungeon") >= 1 && num(m, "dungeon") <= 11);
    EXPECT_FALSE(str(m, "image").empty());
    for (const char* key : {"resist", "light", "heavy"})
      for (auto& e : split(str(m, key), ','))
        EXPECT_TRUE(e == "fire" || e == "water" || e == "air" || e == "earth") << key << " " << e;
    // Each drop must be a real item, since bagItemIds() counts the same list among what can enter
    // the bags.
    for (auto& id2 : split(str(m, "items"), ',')) EXPECT_TRUE(hasItem(id2)) << "drop " << id2;
  }
}

// A monster whose board offers no way to hurt it at the level its dungeon opens would stop the
// game: swords (not against skills 4 and 11), bolts, or an element whose damage spell is unlocked.
TEST(ContentTables, EveryMonsterCanBeHurtWhenItsDungeonOpens) {
  const auto& t = tables();
  // Spells name an element while boards name a tile, so this map joins the two: a "water" spell
  // needs "water_s" on the board.
  std::map<std::string, std::string> tileOf = {
      {"fire", "fire_s"}, {"water", "water_s"}, {"air", "air_s"}, {"earth", "earth_s"}};
  for (auto& m : t.monsters) {
    int id = int(num(m, "id"));
    int dungeon = int(num(m, "dungeon"));
    // The lowest level at which a player can meet the monster, and so the fewest spells to fight
    // it with.
    int openLevel = int(num(byId(t.dungeons, dungeon), "unlock"));
    auto all = kinds(m);
    int skill = int(num(m, "skill"));
    // Routes that need no spell. Skills 4 and 11 take away only the plain sword; bolt and
    // sword_fire still count for them.
    bool route = (all.count("sword") && skill != 4 && skill != 11) || all.count("bolt") ||
                 all.count("sword_fire");
    auto resist = split(str(m, "resist"), ',');
    for (auto& s : t.spells) {
      // With a dungeon that opens at level 10, an attacking spell unlocked at 10 counts and one
      // unlocked at 11 does not.
      if (!flag(s, "attacking") || num(s, "unlock") > openLevel) continue;
      std::string type = str(s, "type");
      // A resisted element is no route, even if its tiles are on the board and its spell is
      // unlocked.
      if (std::find(resist.begin(), resist.end(), type) != resist.end()) continue;
      if (all.count(tileOf[type])) route = true;
    }
    EXPECT_TRUE(route) << "monster " << id;
  }
}

TEST(ContentTables, ItemsHaveSaneFields) {
  const auto& t = tables();
  const std::set<std::string> styles = {"EAT", "REMOVE", "STUCK", "MELT", "BRICK", "CLEAN", "THROW"};
  for (auto it = t.items.begin(); it != t.items.end(); ++it) {
    const json& r = *it;
    SCOPED_TRACE(it.key());
    // The id is stored twice, as the key and inside the record. They must agree, because lookups
    // go by the key while the record carries the other copy.
    EXPECT_EQ(str(r, "id"), it.key());
    EXPECT_FALSE(str(r, "image").empty());
    int q = int(num(r, "quality"));
    EXPECT_TRUE(q >= 1 && q <= 5);
    EXPECT_GT(num(r, "price"), 0);
    EXPECT_TRUE(num(r, "rate") >= 0 && num(r, "rate") <= 100);
    // The upper limit matches the level table, which has 60 rows.
    EXPECT_TRUE(num(r, "unlock") >= 1 && num(r, "unlock") <= 60);
    int chest = int(num(r, "chest"));
    EXPECT_TRUE(chest >= 0 && chest <= 4);
    // Battle use and use_style go together both ways: a useable item needs a known style, and an
    // item that is not useable must have none.
    if (flag(r, "useable")) {
      ASSERT_TRUE(styles.count(str(r, "use_style"))) << str(r, "use_style");
      EXPECT_EQ(num(r, "type"), 1) << "only consumables are used in battle";
      if (str(r, "use_style") == "EAT") {
        EXPECT_GT(num(r, "hp"), 0);
      }
      if (str(r, "use_style") == "THROW") {
        EXPECT_GT(num(r, "atk"), 0);
      }
    } else {
      EXPECT_TRUE(str(r, "use_style").empty()) << "a use style without useable never shows";
    }
    // Type 6 is a scroll. Craft ids are dense from 1, so staying within the size of the craft list
    // means that the craft exists.
    if (num(r, "type") == 6) {
      int craft = int(num(r, "craft"));
      EXPECT_TRUE(craft >= 1 && craft <= int(t.crafts.size())) << "scroll teaches craft " << craft;
    }
  }
}

TEST(ContentTables, ItemsTheGameNamesExist) {
  struct Case {
    const char* id;
    int type;
  };
  // Types matter: the bag sorts by them, the shop lists type 1 again and again, the hub
  // and the side area count these ids.
  for (const Case& c : {Case{"weapon1", 2}, Case{"armor1", 3}, Case{"shield1", 4}, Case{"jewel1", 5},
                        Case{"item9", 1}, Case{"item15", 1}, Case{"item19", 1}, Case{"item29", 1},
                        Case{"item76", 7}, Case{"item86", 7}, Case{"item113", 1}, Case{"item114", 1},
                        Case{"item116", 7}, Case{"item117", 7}, Case{"item118", 7}, Case{"item119", 7},
                        Case{"item120", 7}}) {
    ASSERT_TRUE(hasItem(c.id)) << c.id;
    EXPECT_EQ(num(item(c.id), "type"), c.type) << c.id;
  }
  // Checked for existence only, with no type, unlike the first grades of the other four kinds of
  // equipment in the list above.
  ASSERT_TRUE(hasItem("shoes1"));
  for (int k = 90; k <= 98; ++k) EXPECT_TRUE(hasItem("item" + std::to_string(k))) << k;
  EXPECT_EQ(str(item("item15"), "use_style"), "EAT");
  EXPECT_EQ(str(item("item19"), "use_style"), "THROW");
  // The monster's low-HP gift must be able to finish what is left of it (1..10 HP).
  EXPECT_GE(num(item("item19"), "atk"), 10);
}

TEST(ContentTables, EveryItemThatCanEnterABagHasABagType) {
  // Looks each id up before reading its type, so an id missing from the table is reported by name
  // and not as a wrong type.
  for (auto& id : bagItemIds()) {
    ASSERT_TRUE(hasItem(id)) << id;
    int type = int(num(item(id), "type"));
    EXPECT_TRUE(type >= 1 && type <= 7) << id << " has type " << type;
  }
  // Shoes live only in their slot: nothing may hand them out.
  for (auto& id : bagItemIds()) EXPECT_NE(id.rfind("shoes", 0), 0u) << id;
}

TEST(ContentTables, EachChestTierHoldsAnItem) {
  const auto& t = tables();
  std::map<int, int> perTier;
  // Tier 0 gathers the items that are in no chest. The loop after this starts at 1, and reading a
  // tier nobody filled yields 0, which fails the check.
  for (auto it = t.items.begin(); it != t.items.end(); ++it) perTier[int(num(*it, "chest"))]++;
  for (int tier = 1; tier <= 4; ++tier) EXPECT_GT(perTier[tier], 0) << "chest " << tier;
}

TEST(ContentTables, UpgradeChainsRunFromTheFirstGradeToTheirEnd) {
  const auto& t = tables();
  // Shared by all five chains, so a chain that runs into another one is caught as well as one that
  // loops. At the end it holds every piece that can be reached by upgrading.
  std::set<std::string> reached;
  for (std::string prefix : {"weapon", "armor", "shield", "jewel", "shoes"}) {
    SCOPED_TRACE(prefix);
    std::string id = prefix + "1";
    // Reset for each chain. The two -1 values add up to -2, so a first grade passes even with no
    // attack and no hit points, while its price must already be above 0.
    double lastUnlock = 0, lastPrice = 0, lastAtk = -1, lastHp = -1;
    int steps = 0;
    // Follows the upgrade field from grade to grade until a record has none.
    while (!id.empty()) {
      ASSERT_TRUE(hasItem(id)) << id;
      // Without this a cycle would never end: with weapon1 to weapon2 and back, the third insert
      // finds weapon1 already present and stops the test.
      ASSERT_TRUE(reached.insert(id).second) << "loop at " << id;
      const json& r = item(id);
      EXPECT_EQ(num(r, "type"), num(item(prefix + "1"), "type")) << id;
      // Neighbouring grades may share an unlock level, but the price must rise strictly at each
      // step.
      EXPECT_GE(num(r, "unlock"), lastUnlock) << id;
      EXPECT_GT(num(r, "price"), lastPrice) << id;
      // The sum is compared, not each value: going from 10 attack and 0 hp to 8 attack and 5 hp
      // passes, since 13 is more than 10.
      EXPECT_GT(num(r, "atk") + num(r, "hp"), lastAtk + lastHp) << id << " is no upgrade";
      lastUnlock = num(r, "unlock");
      lastPrice = num(r, "price");
      lastAtk = num(r, "atk");
      lastHp = num(r, "hp");
      for (auto& mat : materials(r, 2)) {
        EXPECT_TRUE(hasItem(mat.id)) << id << " needs " << mat.id;
        EXPECT_GT(mat.count, 0) << id << " needs " << mat.id;
        EXPECT_EQ(num(item(mat.id), "type"), 1) << "material " << mat.id;
      }
      // Last use of r in this pass. It refers to the table's record and not to id, so assigning id
      // here is fine.
      id = str(r, "upgrade");
      ++steps;
    }
    // Counts pieces, the first grade included, so a chain needs at least five grades.
    EXPECT_GE(steps, 5);
  }
  // Every piece of equipment sits on one of the chains, so the upgrade dialog always knows it.
  for (auto it = t.items.begin(); it != t.items.end(); ++it) {
    int type = int(num(*it, "type"));
    // Types 2 to 5 cover weapon, armor, shield and jewel. Shoes are recognised by their id: rfind
    // with start 0 matches only at the beginning, so "shoes3" gives 0 and "item9" gives npos.
    if ((type >= 2 && type <= 5) || it.key().rfind("shoes", 0) == 0) {
      EXPECT_TRUE(reached.count(it.key())) << it.key();
    }
  }
}

TEST(ContentTables, CraftsAndTributesNameRealItems) {
  const auto& t = tables();
  for (auto& c : t.crafts) {
    SCOPED_TRACE("craft " + std::to_string(int(num(c, "id"))));
    auto rets = split(str(c, "ret_item"), '|');
    ASSERT_FALSE(rets.empty());
    for (auto& r : rets) EXPECT_TRUE(hasItem(r)) << r;
    // Crafting must take some time, while its price in coins may be 0.
    EXPECT_GT(num(c, "spendTime"), 0);
    EXPECT_GE(num(c, "price"), 0);
    auto mats = materials(c, 4);
    EXPECT_FALSE(mats.empty());
    for (auto& m : mats) {
      EXPECT_TRUE(hasItem(m.id)) << m.id;
      EXPECT_GT(m.count, 0) << m.id;
    }
  }
  for (size_t i = 0; i < t.tributes.size(); ++i) {
    SCOPED_TRACE("tribute " + std::to_string(i + 1));
    EXPECT_TRUE(hasItem(str(t.tributes[i], "ret_item")));
    auto mats = materials(t.tributes[i], 4);
    EXPECT_FALSE(mats.empty());
    for (auto& m : mats) EXPECT_TRUE(hasItem(m.id)) << m.id;
  }
  // The Peak opens only with its pass, which must be obtainable.
  bool passOffered = false;
  for (auto& tr : t.tributes) passOffered |= str(tr, "ret_item") == "item120";
  EXPECT_TRUE(passOffered);
  // Every craft can be learned from a scroll.
  std::set<int> taught;
  // Gathers the craft of each scroll. The loop after it finds a craft that no scroll teaches; the
  // item test covers the reverse, a scroll that names no craft.
  for (auto it = t.items.begin(); it != t.items.end(); ++it)
    if (num(*it, "type") == 6) taught.insert(int(num(*it, "craft")));
  for (auto& c : t.crafts) EXPECT_TRUE(taught.count(int(num(c, "id")))) << "craft " << num(c, "id");
}

// Coins must not grow out of thin air: nothing the shop sells returns its price when sold, and
// no craft makes an item worth more than the coins and the sale value of what went into it.
TEST(ContentTables, BuyingAndSellingNeverPays) {
  const auto& t = tables();
  std::map<std::string, double> cheapestInShop;
  for (auto& row : t.shop) {
    std::string id = str(row, "itemId");
    SCOPED_TRACE("shop row " + id);
    ASSERT_TRUE(hasItem(id));
    EXPECT_GT(num(row, "price"), 0);
    EXPECT_GE(num(row, "unlock"), 1);
    EXPECT_LT(num(row, "unlock"), 60) << "a row of level 60 never shows";
    EXPECT_LT(num(item(id), "unlock"), 60) << "an item of level 60 never shows";
    // Strictly less: an item's own price is what a sale brings, so one bought for 10 may sell for
    // 9 but not for 10.
    EXPECT_LT(num(item(id), "price"), num(row, "price")) << "sold for at least what it costs";
    // An item can be on several shop rows. emplace leaves an existing entry alone and reports
    // fresh as false, and then the lower price is kept.
    auto [it, fresh] = cheapestInShop.emplace(id, num(row, "price"));
    if (!fresh) it->second = std::min(it->second, num(row, "price"));
  }
  for (auto& c : t.crafts) {
    // Adds the sale value of the materials to the coin price: 100 coins and two materials worth 30
    // each make 160. Every possible result must stay at or below that, not just their average.
    double cost = num(c, "price");
    for (auto& m : materials(c, 4)) cost += m.count * num(item(m.id), "price");
    for (auto& r : split(str(c, "ret_item"), '|'))
      EXPECT_LE(num(item(r), "price"), cost) << "craft " << num(c, "id") << " makes " << r;
  }
  // The shop's type-1 list is what the key message sends players to.
  EXPECT_TRUE(cheapestInShop.count("item114"));
}

TEST(ContentTables, SpellsFollowTheirElementsAndUnlockOneALevel) {
  const auto& t = tables();
  const char* types[] = {"fire", "water", "air", "earth"};
  std::map<int, int> perUnlock;
  for (auto& s : t.spells) {
    int id = int(num(s, "id"));
    SCOPED_TRACE("spell " + std::to_string(id));
    // Ids 1-5 are fire, 6-10 water, 11-15 air, 16-20 earth: the Hole's bar (2, 10, 11, 18)
    // puts them in slots 1 to 4 by element.
    if (id <= 20) {
      // Integer division groups the ids by five: 1 to 5 give 0, 6 to 10 give 1, and 20 gives 3.
      // The condition above keeps the index inside the four entries of types.
      EXPECT_EQ(str(s, "type"), types[(id - 1) / 5]);
    }
    EXPECT_FALSE(str(s, "image").empty());
    bool passive = flag(s, "passive");
    if (passive) {
      EXPECT_EQ(num(s, "cost"), 0) << "passive spells are never charged";
      EXPECT_FALSE(flag(s, "attacking"));
    } else {
      EXPECT_GT(num(s, "cost"), 0) << "a castable spell of cost 0 would always be ready";
    }
    int unlock = int(num(s, "unlock"));
    EXPECT_TRUE(unlock >= 1 && unlock <= 60);
    // Level 1 is exempt because spells 1 and 7 both start there. From level 2 on, a second spell
    // on the same level raises its counter to 2 and fails.
    if (unlock > 1) {
      EXPECT_EQ(++perUnlock[unlock], 1) << "two spells share level " << unlock;
    }
  }
  for (int id : {3, 5, 12, 16, 17}) EXPECT_TRUE(flag(byId(t.spells, id), "passive")) << id;
  for (int id : {1, 2, 4, 7, 11, 19}) EXPECT_TRUE(flag(byId(t.spells, id), "attacking")) << id;
  EXPECT_EQ(num(byId(t.spells, 1), "unlock"), 1);
  EXPECT_EQ(num(byId(t.spells, 7), "unlock"), 1);
  EXPECT_GT(num(byId(t.spells, 13), "damage"), 0) << "spell 13 delays by its damage in rounds";
}

TEST(ContentTables, LevelTableCoversEveryLevel) {
  const auto& t = tables();
  ASSERT_EQ(t.levels.size(), 60u);
  double last = 0;
  for (size_t i = 0; i < t.levels.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_GT(num(t.levels[i], "exp"), 0);
    // Index i stands for level i + 1. Two levels in a row may need the same exp, but never less
    // than the one before.
    EXPECT_GE(num(t.levels[i], "exp"), last) << "each level takes at least as long as the one before";
    last = num(t.levels[i], "exp");
    EXPECT_GT(num(t.levels[i], "atk"), 0);
    EXPECT_GT(num(t.levels[i], "hp"), 0);
  }
}

TEST(ContentTables, CoinOffersShowWhatTheyPay) {
  const auto& t = tables();
  ASSERT_TRUE(t.usditems.is_object());
  int listed = 0;
  for (auto it = t.usditems.begin(); it != t.usditems.end(); ++it) {
    if (!flag(*it, "iscoin") || !flag(*it, "free")) continue;
    // Counts the rows that were really checked. Without the test after the loop, a table with no
    // matching row would pass unnoticed.
    ++listed;
    // A watched video pays 50 coins whatever the row says; the row must not promise more.
    EXPECT_EQ(num(*it, "count"), 50) << it.key();
  }
  EXPECT_GT(listed, 0);
}

TEST(ContentTables, PercentileTableRisesFromZeroToOne) {
  const auto& t = tables();
  ASSERT_TRUE(t.percent.is_array());
  ASSERT_GE(t.percent.size(), 3u);
  double last = 0;
  for (auto& p : t.percent) {
    // Fatal because get<double>() throws on a value that is not a number.
    ASSERT_TRUE(p.is_number());
    EXPECT_GE(p.get<double>(), last);
    EXPECT_LE(p.get<double>(), 1.0);
    last = p.get<double>();
  }
}

TEST(ContentTables, SpriteFileHoldsEveryAnimationTheGamePlays) {
  const auto& s = tables().sprite;
  // s is const, and operator[] on a const json must not be given a missing key, so the four parts
  // are confirmed before they are read.
  ASSERT_TRUE(s.contains("images") && s.contains("modules") && s.contains("frames") && s.contains("anim"));
  for (const char* name : {"ghost", "ready", "tour", "guihuo", "heal", "fire_0", "fire_1", "fire_2",
                           "ice_arrow", "air_blade", "air_rage", "earth", "chest1", "chest2", "chest3",
                           "chest4"}) {
    ASSERT_TRUE(s["anim"].contains(name)) << name;
    EXPECT_FALSE(s["anim"][name].empty()) << name;
  }
  for (auto it = s["anim"].begin(); it != s["anim"].end(); ++it)
    for (auto& f : *it) {
      // First link of the chain: each animation step must name a known frame, and below, each part
      // of a frame a known module.
      EXPECT_TRUE(s["frames"].contains(str(f, "frameId"))) << it.key();
      EXPECT_GT(num(f, "time"), 0) << it.key();
    }
  for (auto it = s["frames"].begin(); it != s["frames"].end(); ++it)
    for (auto& p : *it) EXPECT_TRUE(s["modules"].contains(str(p, "moduleId"))) << it.key();
  for (auto it = s["modules"].begin(); it != s["modules"].end(); ++it) {
    const json& m = *it;
    EXPECT_EQ(str(m, "id"), it.key());
    // imageId counts from 1 while the array counts from 0, hence image - 1 below. The range check
    // must come first, as 0 would index before the start.
    int image = int(num(m, "imageId"));
    ASSERT_TRUE(image >= 1 && image <= int(s["images"].size())) << it.key();
    const json& img = s["images"][image - 1];
    // The module's rectangle must stay inside its image. Touching the edge is allowed: x 100 with
    // width 28 fits an image 128 wide.
    EXPECT_LE(num(m, "x") + num(m, "width"), num(img, "w")) << it.key();
    EXPECT_LE(num(m, "y") + num(m, "height"), num(img, "h")) << it.key();
  }
}
