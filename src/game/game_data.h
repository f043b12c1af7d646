#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The game-data tables as typed records. Every number field reads absent as 0 (a numeric
// text counts as its number); "number or text" fields keep their text form; the loader
// reports every field it could not read, naming the file and the field.

struct DungeonRecord {
  int id = 0;
  int unlock = 0;
  int achi = 0;
  std::string bg;
  std::string torch_style;
  std::string torch1, torch2, torch3;
  std::string floor[10];          // floor[1..9]: three monster ids separated by ","
  // floor[f]'s monster ids as numbers; one that is not a whole number from 1 up is reported
  // and left out.
  std::vector<int> floorMonsters[10];
  double floor_award_coins[10]{};  // floor_<f>_award_coins
  double floor_exp[10]{};          // floor_<f>_exp
  double level = 0;
  double ratio = 0;
};

struct MonsterRecord {
  int id = 0;
  std::string image;  // frame name in the monster sheet
  double hp = 0;
  double atk = 0;
  double atk_round = 0;
  std::string icons;
  std::string extra_icons;
  bool is_boss = false;
  std::string ani_type;
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double nameX = 0, nameY = 0;
  int skill = 0;
  double skill_strength = 0;
  std::string skill_params;
  std::string resist;
  std::string light;
  std::string heavy;
  double exp = 0;
  double level = 0;
  bool clear = false;
  int dungeon = 0;
  std::string items;
};

struct ItemRecord {
  std::string id;
  int type = 0;
  std::string image;
  int quality = 0;
  double price = 0;
  int unlock = 0;
  double atk = 0;
  double hp = 0;
  double rate = 0;
  std::string craft;  // craft id a scroll teaches, compared as a number
  bool useable = false;
  nlohmann::json skill;  // read, never shown
  std::string use_style;
  std::string upgrade;
  std::string item1, item2;
  int chest = 0;
};

struct SpellRecord {
  int id = 0;
  std::string type;
  double cost = 0;
  double damage = 0;
  bool attacking = false;
  bool passive = false;
  std::string image;
  int unlock = 0;
};

struct AchievementRecord {
  int id = 0;
  double count = 0;
  std::string image;
  double current = 0;  // progress copied in by getAchi
};

struct ShopRow {
  int id = 0;  // 1-based position after sorting
  std::string itemId;
  double price = 0;
  int unlock = 0;
};

struct LevelRecord {
  double exp = 0;
  double atk = 0;
  double hp = 0;
};

struct CraftRecord {
  int id = 0;
  double price = 0;
  double spendTime = 0;  // seconds per unit
  std::string ret_item;  // one item id, or several separated by "|"
  std::string item[5];   // item[1..4]: "<itemId>#<count>"
};

struct TributeRecord {
  std::string ret_item;
  std::string item[5];  // item[1..4]
};

struct GameData {
  std::map<int, DungeonRecord> dungeonData;
  std::map<std::string, ItemRecord> itemsData;
  std::map<int, MonsterRecord> monsterData;
  std::map<int, LevelRecord> propertiesData;
  std::map<int, CraftRecord> craftData;
  std::vector<ShopRow> shopData;  // sorted; shopData[i].id == i + 1
  std::map<int, SpellRecord> spellData;
  std::map<int, AchievementRecord> achiData;
  std::map<int, TributeRecord> tributeData;
};

// Reads one data file ("dat/items.jsn") as decoded JSON, or nothing when it is missing or
// does not decode.
using JsonReader = std::function<std::optional<nlohmann::json>(const std::string& file)>;

struct GameDataLoad {
  GameData data;
  // One line per problem, "dat/items.jsn: weapon1.atk: not a number (\"x\")".
  std::vector<std::string> problems;
};

// Reads the nine tables, sorts and numbers the shop, and checks the references between
// tables (floor monsters, drops, shop items, crafts, levels 1..60).
[[nodiscard]] GameDataLoad loadGameData(const JsonReader& read);

// The non-empty pieces of a list field ("a,b,,c" -> a, b, c).
[[nodiscard]] std::vector<std::string> splitList(const std::string& s, char sep);

// Sorts shop rows by their item's unlock level, then by the row's price; ties keep the order
// of the file. Numbers the rows 1.. in the new order.
void sortShop(std::vector<ShopRow>& rows, const std::map<std::string, ItemRecord>& items);
