/*
 * Loads the game's JSON files for the content tests and offers small accessors that tolerate gaps
 * in them. A file that is missing or malformed is recorded as a test failure, yet the caller still
 * gets a value and runs on. The tables are built together on the first call of tables() and shared
 * as const from then on. Field readers turn an absent or wrongly typed field into "", 0 or false,
 * so a misspelt key shows up as a default value and not as an error.
 */
#pragma once

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// The shipped data tables and language files, read straight from the built resource tree
// so the checks see exactly what the game loads.
namespace content {

using nlohmann::json;

inline std::string resPath(const std::string& name) { return std::string(QM_RES_DIR) + "/" + name; }

inline json readJson(const std::string& name) {
  std::ifstream in(resPath(name), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing " << name;
    return json();
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions off, bad JSON comes back as a discarded value, whereas a missing file gives
  // null above.
  json j = json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) ADD_FAILURE() << name << " is not valid JSON";
  return j;
}

struct Tables {
  json dungeons = readJson("dat/dungeon.jsn");
  json monsters = readJson("dat/monster.jsn");
  json items = readJson("dat/items.jsn");
  json levels = readJson("dat/properties.jsn");
  json crafts = readJson("dat/craft.jsn");
  json shop = readJson("dat/shop.jsn");
  json spells = readJson("dat/spell.jsn");
  json achievements = readJson("dat/achievement.jsn");
  json tributes = readJson("dat/tribute.jsn");
  json usditems = readJson("dat/usditems.jsn");
  json percent = readJson("dat/percent.jsn");
  json sprite = readJson("dat/sprite.jsn");
};

// Loaded once per test program; the tables are read-only.
inline const Tables& tables() {
  static const Tables t;
  return t;
}

// A record's list position is its id: list[id - 1].
inline const json& byId(const json& list, int id) { return list.at(static_cast<size_t>(id - 1)); }

// Empty parts are kept, so "a,,b" gives three and "a," gives two, but an empty text gives none.
inline std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  if (s.empty()) return out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

inline std::string str(const json& rec, const char* key) {
  auto it = rec.find(key);
  return it != rec.end() && it->is_string() ? it->get<std::string>() : std::string();
}
inline double num(const json& rec, const char* key) {
  auto it = rec.find(key);
  return it != rec.end() && it->is_number() ? it->get<double>() : 0.0;
}
inline bool flag(const json& rec, const char* key) {
  auto it = rec.find(key);
  return it != rec.end() && it->is_boolean() && it->get<bool>();
}

// "<itemId>#<count>" material texts; "" is none.
struct Material {
  std::string id;
  int count = 0;
};
inline std::vector<Material> materials(const json& rec, int slots) {
  std::vector<Material> out;
  for (int i = 1; i <= slots; ++i) {
    std::string key = "item" + std::to_string(i);
    std::string m = str(rec, key.c_str());
    if (m.empty()) continue;
    auto parts = split(m, '#');
    // "item2#3" becomes id "item2" with count 3; without a "#" the count is 0. Empty slots are
    // skipped, so a position in the result is not a slot number.
    Material mat{parts[0], parts.size() > 1 ? std::atoi(parts[1].c_str()) : 0};
    out.push_back(mat);
  }
  return out;
}

// Language files merge as the game merges them: lang_<l> then clang_<l>.
inline std::map<std::string, std::string> language(const std::string& lang) {
  std::map<std::string, std::string> out;
  // The order matters: a key present in both files keeps the text of the second.
  for (const char* base : {"lang/lang_", "lang/clang_"}) {
    json j = readJson(std::string(base) + lang + ".jsn");
    if (!j.is_object()) continue;
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it->is_string()) out[it.key()] = it->get<std::string>();
  }
  return out;
}

}  // namespace content
