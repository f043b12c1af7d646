/*
 * Builds the game's tables from JSON documents and collects the defects it finds as lines of text
 * while loading goes on. loadGameData asks the given reader for one document after another;
 * Table::forEach turns a document into pairs of key and FieldReader, and one function per table
 * copies the fields into GameData. Absent fields fall back quietly, while fields of a wrong type
 * are noted in the shared problems list. Sorting the shop and checking references come last,
 * because they look into tables filled before.
 */
#include "game/game_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "game/cst.h"
#include "platform/json/json.h"

namespace {

using nlohmann::json;

// Text form of a JSON number as the data files mean it: 12, not 12.000000.
std::string numberText(const json& v) {
  double d = v.get<double>();
  // The limit of 1e15 keeps the cast within long long; larger values and fractions take the stream
  // form.
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
    return std::to_string(static_cast<long long>(d));
  }
  // A default stream writes six significant digits, so 0.1234567 becomes "0.123457".
  std::ostringstream out;
  out << d;
  return out.str();
}

std::optional<double> parseNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // The text must be used up to its end: "12x" and "12 " are refused, while strtod itself skips
  // leading spaces. Overflow such as "1e999" gives infinity and is refused too.
  if (end == s.c_str() || *end != '\0' || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Reads the fields of one record and notes every field it could not read.
class FieldReader {
 public:
  FieldReader(const json& rec, std::string where, std::vector<std::string>& problems)
      : rec_(rec), where_(std::move(where)), problems_(problems) {}

  // A missing or null field gives `absent` without a note. Numbers written as text, such as "3.5",
  // are accepted; other text falls through to the note at the end.
  double num(const char* field, double absent = 0) {
    auto it = rec_.find(field);
    if (it == rec_.end() || it->is_null()) return absent;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
      if (auto d = parseNumber(it->get<std::string>())) return *d;
    }
    problem(field, "not a number", *it);
    return absent;
  }

  // A whole number; a fraction or one beyond int is reported and read as 0.
  int whole(const char* field) {
    const double d = num(field);
    std::string why;
    if (auto n = qm::checkedInt(d, {}, &why)) return *n;
    // The const operator[] needs an existing member. A missing field has read as the whole number
    // 0 above, so it doesn't get here.
    problem(field, why.c_str(), rec_[field]);
    return 0;
  }

  // A list of whole numbers from 1 up, separated by `sep`; bad entries are reported and left out.
  std::vector<int> ids(const char* field, char sep) {
    std::vector<int> out;
    // Going through text() lets a field hold a bare number as well: 5 reads as "5" and gives the
    // list {5}. Order and repeats are kept.
    for (const auto& piece : splitList(text(field), sep)) {
      std::string why;
      if (auto n = qm::checkedInt(std::string_view(piece), {1, INT_MAX}, &why))
        out.push_back(*n);
      else
        problems_.push_back(where_ + "." + field + ": \"" + piece + "\" " + why);
    }
    return out;
  }

  // A text field; a number is taken in its text form ("number or text" fields).
  std::string text(const char* field) {
    auto it = rec_.find(field);
    if (it == rec_.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return numberText(*it);
    problem(field, "not a text", *it);
    return "";
  }

  // Accepts booleans, numbers (non-zero is true) and a fixed set of spellings. Another text such
  // as "yes" is noted and read as false; empty text is false without a note.
  bool flag(const char* field) {
    auto it = rec_.find(field);
    if (it == rec_.end() || it->is_null()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) {
      const auto& s = it->get_ref<const std::string&>();
      if (s == "true" || s == "True" || s == "TRUE" || s == "1") return true;
      if (s == "false" || s == "False" || s == "FALSE" || s == "0" || s.empty()) return false;
    }
    problem(field, "not a boolean", *it);
    return false;
  }

  // Hands the value on as it stands, with no type check; a missing field gives a JSON null.
  json any(const char* field) {
    auto it = rec_.find(field);
    return it == rec_.end() ? json() : *it;
  }

 private:
  // A note reads like: dat/items.jsn: sword.price: not a number ("abc").
  void problem(const char* field, const char* what, const json& value) {
    std::string shown = value.dump();
    // Long values are cut to 37 characters plus "...", which makes 40.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    problems_.push_back(where_ + "." + field + ": " + what + " (" + shown + ")");
  }

  // A reference, so a reader is valid only while the document lives; forEach makes a fresh reader
  // per record.
  const json& rec_;
  std::string where_;
  std::vector<std::string>& problems_;
};

// Ties one file name to the shared problems list, so that each note names its source.
struct Table {
  std::string file;
  std::vector<std::string>& problems;

  void note(const std::string& what) { problems.push_back(file + ": " + what); }

  // Calls `each(key, record)` for every record of the table. An array is counted from 1; an
  // object's keys are taken as given. Entries that are not objects are reported and skipped.
  template <class Each>
  void forEach(const std::optional<json>& doc, Each each) {
    // A table that can't be read leaves its part of GameData empty, and the load goes on with the
    // next one.
    if (!doc) {
      note("missing or not valid JSON");
      return;
    }
    auto visit = [&](const std::string& key, const json& rec) {
      if (!rec.is_object()) {
        note(key + ": not a record");
        return;
      }
      FieldReader r(rec, file + ": " + key, problems);
      each(key, r);
    };
    if (doc->is_array()) {
      // The first array element gets the key "1", the same form as an object's member, so the
      // callbacks needn't tell the two apart.
      for (size_t i = 0; i < doc->size(); ++i) visit(std::to_string(i + 1), (*doc)[i]);
    } else if (doc->is_object()) {
      for (const auto& [k, v] : doc->items()) visit(k, v);
    } else {
      note("not a list or a map of records");
    }
  }

  // A numeric table key ("3" of an array position or of an object's member).
  std::optional<int> idOf(const std::string& key) {
    std::string why;
    // Zero is allowed as a key. A key that fails here makes the callers skip the whole record.
    auto n = qm::checkedInt(std::string_view(key), {0, INT_MAX}, &why);
    if (!n) note(key + ": key is " + why);
    return n;
  }
};


void readDungeons(GameData& d, const std::optional<json>& doc, std::vector<std::string>& probs) {
  Table t{"dat/dungeon.jsn", probs};
  t.forEach(doc, [&](const std::string& key, FieldReader& r) {
    auto id = t.idOf(key);
    if (!id) return;
    DungeonRecord rec;
    rec.id = r.whole("id");
    // The place in the table wins over the record's own id; a mismatch is only noted. A missing id
    // reads as 0 and so is noted as well, except at key 0.
    if (rec.id != *id) t.note(key + ".id: " + std::to_string(rec.id) + " differs from its place");
    rec.id = *id;
    rec.unlock = r.whole("unlock");
    rec.achi = r.whole("achi");
    rec.bg = r.text("bg");
    rec.torch_style = r.text("torch_style");
    rec.torch1 = r.text("torch1");
    rec.torch2 = r.text("torch2");
    rec.torch3 = r.text("torch3");
    // The floor number is the index itself, so slot 0 is not filled here. The floor_N field is
    // kept twice, as raw text and as parsed monster ids: "3,3,7" gives {3,3,7}.
    for (int f = 1; f <= 9; ++f) {
      std::string base = "floor_" + std::to_string(f);
      rec.floor[f] = r.text(base.c_str());
      rec.floorMonsters[f] = r.ids(base.c_str(), ',');
      // The joined name is a temporary that lives until the end of the statement, long enough for
      // the reader to use its c_str().
      rec.floor_award_coins[f] = r.num((base + "_award_coins").c_str());
      rec.floor_exp[f] = r.num((base + "_exp").c_str());
    }
    rec.level = r.num("level");
    rec.ratio = r.num("ratio");
    d.dungeonData[*id] = rec;
  });
}

void readMonsters(GameData& d, const std::optional<json>& doc, std::vector<std::string>& probs) {
  Table t{"dat/monster.jsn", probs};
  t.forEach(doc, [&](const std::string& key, FieldReader& r) {
    auto id = t.idOf(key);
    if (!id) return;
    MonsterRecord m;
    // The id comes from the key alone; an "id" field in the record is not looked at.
    m.id = *id;
    m.image = r.text("image");
    m.hp = r.num("hp");
    m.atk = r.num("atk");
    m.atk_round = r.num("atk_round");
    m.icons = r.text("icons");
    m.extra_icons = r.text("extra_icons");
    m.is_boss = r.flag("is_boss");
    m.ani_type = r.text("ani_type");
    m.x = r.num("x");
    m.y = r.num("y");
    // Scales default to 1 and not to 0, so a record without them keeps the picture's normal size.
    m.xScale = r.num("xScale", 1);
    m.yScale = r.num("yScale", 1);
    m.nameX = r.num("nameX");
    m.nameY = r.num("nameY");
    m.skill = r.whole("skill");
    m.skill_strength = r.num("skill_strength");
    m.skill_params = r.text("skill_params");
    m.resist = r.text("resist");
    m.light = r.text("light");
    m.heavy = r.text("heavy");
    m.exp = r.num("exp");
    m.level = r.num("level");
    m.clear = r.flag("clear");
    m.dungeon = r.whole("dungeon");
    m.items = r.text("items");
    d.monsterData[*id] = m;
  });
}

void readItems(GameData& d, const std::optional<json>& doc, std::vector<std::string>& probs) {
  Table t{"dat/items.jsn", probs};
  // Items are found by text ids such as "weapon1". An array would turn positions into ids "1", "2"
  // and so on, so it is refused as a whole.
  if (doc && doc->is_array()) {
    t.note("expected a map of item id to record");
    return;
  }
  t.forEach(doc, [&](const std::string& key, FieldReader& r) {
    ItemRecord it;
    it.id = key;
    std::string own = r.text("id");
    // Unlike in dungeons, a missing id passes without a note. The key stays the item's id in
    // either case.
    if (!own.empty() && own != key) t.note(key + ".id: \"" + own + "\" differs from its key");
    it.type = r.whole("type");
    it.image = r.text("image");
    it.quality = r.whole("quality");
    it.price = r.num("price");
    it.unlock = r.whole("unlock");
    it.atk = r.num("atk");
    it.hp = r.num("hp");
    it.rate = r.num("rate");
    it.craft = r.text("craft");
    it.useable = r.flag("useable");
    // Kept as raw JSON, since this field is not tied to one type here.
    it.skill = r.any("skill");
    it.use_style = r.text("use_style");
    it.upgrade = r.text("upgrade");
    it.item1 = r.text("item1");
    it.item2 = r.text("item2");
    it.chest = r.whole("chest");
    d.itemsData[key] = it;
  });
}

void readLevels(GameData& d, const std::optional<json>& doc, std::vector<std::string>& probs) {
  Table t{"dat/properties.jsn", probs};
  t.forEach(doc, [&](const std::string& key, FieldReader& r) {
    auto id = t.idOf(key);
    if (!id) return;
    // The key is the level. The braces fill LevelRecord by position, so this order must match its
    // members.
    d.propertiesData[*id] = LevelRecord{r.num("exp"), r.num("atk"), r.num("hp")};
  });
}

void readCrafts(GameData& d, const std::optional<json>& doc, std::vector<std::string>& probs) {
  Table t{"dat/craft.jsn", probs};
  t.forEach(doc, [&](const std::string& key, FieldReader& r) {
    auto place = t.idOf(key);
    if (!place) return;
    CraftRecord c;
    // A craft carries its own id; the table's key is the fallback.
    c.id = r.whole("id");
    // A craft at position 3 with id 12 is stored under 12; without an id, or with one that can't
    // be read, it is stored under 3. The position must be a valid key even when the craft's own id
    // is used.
    if (c.id == 0) c.id = *place;
    c.price = r.num("price");
    c.spendTime = r.num("spendTime");
    c.ret_item = r.text("ret_item");
    for (int i = 1; i <= 4; ++i) c.item[i] = r.text(("item" + std::to_string(i)).c_str());
    // If two crafts share an id, the later one replaces the earlier.
    d.craftData[c.id] = c;
  });
}

void readShop(GameData& d, const std::optional<json>& doc, std::vector<std::string>& probs) {
  Table t{"dat/shop.jsn", probs};
  // The key is ignored: rows are appended in the order they are visited, and sortShop gives them
  // their ids afterwards.
  t.forEach(doc, [&](const std::string&, FieldReader& r) {
    ShopRow row;
    row.itemId = r.text("itemId");
    row.price = r.num("price");
    row.unlock = r.whole("unlock");
    d.shopData.push_back(row);
  });
}

void readSpells(GameData& d, const std::optional<json>& doc, std::vector<std::string>& probs) {
  Table t{"dat/spell.jsn", probs};
  t.forEach(doc, [&](const std::string& key, FieldReader& r) {
    auto id = t.idOf(key);
    if (!id) return;
    SpellRecord s;
    s.id = *id;
    s.type = r.text("type");
    s.cost = r.num("cost");
    s.damage = r.num("damage");
    s.attacking = r.flag("attacking");
    s.passive = r.flag("passive");
    s.image = r.text("image");
    s.unlock = r.whole("unlock");
    d.spellData[*id] = s;
  });
}

void readAchievements(GameData& d, const std::optional<json>& doc,
                      std::vector<std::string>& probs) {
  Table t{"dat/achievement.jsn", probs};
  t.forEach(doc, [&](const std::string& key, FieldReader& r) {
    auto id = t.idOf(key);
    if (!id) return;
    AchievementRecord a;
    a.id = *id;
    a.count = r.num("count");
    a.image = r.text("image");
    d.achiData[*id] = a;
  });
}

void readTributes(GameData& d, const std::optional<json>& doc, std::vector<std::string>& probs) {
  Table t{"dat/tribute.jsn", probs};
  t.forEach(doc, [&](const std::string& key, FieldReader& r) {
    auto id = t.idOf(key);
    if (!id) return;
    TributeRecord tr;
    tr.ret_item = r.text("ret_item");
    // Slots 1 to 4 are filled, and an absent one becomes an empty text, which checkStuff accepts
    // as no item.
    for (int i = 1; i <= 4; ++i) tr.item[i] = r.text(("item" + std::to_string(i)).c_str());
    d.tributeData[*id] = tr;
  });
}

// "<itemId>#<count>" or "" names an item of the table.
void checkStuff(const GameData& d, const std::string& stuff, const std::string& where,
                std::vector<std::string>& probs) {
  if (stuff.empty()) return;
  // "potion#3" gives "potion". Without a '#', find returns npos and substr takes the whole text.
  // The count after the '#' is not checked.
  std::string id = stuff.substr(0, stuff.find('#'));
  if (!d.itemsData.count(id)) probs.push_back(where + ": unknown item \"" + id + "\"");
}

// Looks up the ids that records use for each other and only adds notes; the data is left as it is.
// It must run after the tables are filled, or valid references would be reported as unknown.
void checkReferences(const GameData& d, std::vector<std::string>& probs) {
  for (const auto& [id, dg] : d.dungeonData) {
    for (int f = 1; f <= 9; ++f) {
      for (int m : dg.floorMonsters[f]) {
        if (!d.monsterData.count(m)) {
          probs.push_back("dat/dungeon.jsn: " + std::to_string(id) + ".floor_" + std::to_string(f) +
                          ": unknown monster \"" + std::to_string(m) + "\"");
        }
      }
    }
  }
  for (const auto& [id, m] : d.monsterData) {
    for (const auto& item : splitList(m.items, ',')) {
      checkStuff(d, item, "dat/monster.jsn: " + std::to_string(id) + ".items", probs);
    }
  }
  for (const auto& row : d.shopData) {
    // The item id is compared directly, so a row with an empty id is noted here, while checkStuff
    // would let it pass.
    if (!d.itemsData.count(row.itemId)) {
      probs.push_back("dat/shop.jsn: itemId: unknown item \"" + row.itemId + "\"");
    }
  }
  for (const auto& [id, it] : d.itemsData) {
    // The craft field is checked for scrolls alone; other item types may hold text there without a
    // note.
    if (it.type == cst::ITEM_TYPE_SCROLL) {
      auto c = qm::checkedInt(std::string_view(it.craft));
      // The lookup uses the id under which readCrafts stored the record, which may differ from its
      // position in the file.
      if (!c || !d.craftData.count(*c)) {
        probs.push_back("dat/items.jsn: " + id + ".craft: unknown craft \"" + it.craft + "\"");
      }
    }
  }
  for (const auto& [id, c] : d.craftData) {
    std::string where = "dat/craft.jsn: " + std::to_string(id);
    // A craft's result may list several items separated by '|', whereas a tribute's result below
    // is checked as a single one.
    for (const auto& r : splitList(c.ret_item, '|')) checkStuff(d, r, where + ".ret_item", probs);
    for (int i = 1; i <= 4; ++i) checkStuff(d, c.item[i], where + ".item" + std::to_string(i), probs);
  }
  for (const auto& [id, t] : d.tributeData) {
    std::string where = "dat/tribute.jsn: " + std::to_string(id);
    checkStuff(d, t.ret_item, where + ".ret_item", probs);
    for (int i = 1; i <= 4; ++i) checkStuff(d, t.item[i], where + ".item" + std::to_string(i), probs);
  }
  // Each missing level gets its own note, so an unreadable level table adds MAX_LEVEL of them to
  // the note on the file.
  for (int level = 1; level <= cst::MAX_LEVEL; ++level) {
    if (!d.propertiesData.count(level)) {
      probs.push_back("dat/properties.jsn: level " + std::to_string(level) + " is missing");
    }
  }
}

}  // namespace

// Empty pieces are dropped, so ",a,,b," gives {"a","b"}. An index in the result therefore needn't
// match the place in the text.
std::vector<std::string> splitList(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Orders rows by the unlock value of their item, then by price, and numbers them from 1. The row's
// own unlock field has no influence.
void sortShop(std::vector<ShopRow>& rows, const std::map<std::string, ItemRecord>& items) {
  auto itemUnlock = [&](const ShopRow& r) {
    auto it = items.find(r.itemId);
    // A row with an unknown item sorts as unlock 0 and is kept; checkReferences reports it later.
    return it == items.end() ? 0 : it->second.unlock;
  };
  // Stable sorting keeps rows with equal unlock and price in file order, so their ids don't change
  // from one load to the next.
  std::stable_sort(rows.begin(), rows.end(), [&](const ShopRow& a, const ShopRow& b) {
    int ua = itemUnlock(a), ub = itemUnlock(b);
    if (ua != ub) return ua < ub;
    return a.price < b.price;
  });
  // Ids follow the sorted position, so they are set only after the sort, and a change in the table
  // can renumber the rows.
  for (size_t i = 0; i < rows.size(); ++i) rows[i].id = static_cast<int>(i + 1);
}

// The reader supplies a document for each path, or an empty optional if there is none. The result
// is returned even when problems were found, so callers should look at `problems` before relying
// on the data.
GameDataLoad loadGameData(const JsonReader& read) {
  GameDataLoad out;
  auto& d = out.data;
  auto& p = out.problems;
  readDungeons(d, read("dat/dungeon.jsn"), p);
  readItems(d, read("dat/items.jsn"), p);
  readMonsters(d, read("dat/monster.jsn"), p);
  readLevels(d, read("dat/properties.jsn"), p);
  readCrafts(d, read("dat/craft.jsn"), p);
  readShop(d, read("dat/shop.jsn"), p);
  readSpells(d, read("dat/spell.jsn"), p);
  readAchievements(d, read("dat/achievement.jsn"), p);
  readTributes(d, read("dat/tribute.jsn"), p);
  // Needs the item table for the unlock values; sorted earlier, every row would count as 0 and
  // only the price would decide.
  sortShop(d.shopData, d.itemsData);
  checkReferences(d, p);
  return out;
}
