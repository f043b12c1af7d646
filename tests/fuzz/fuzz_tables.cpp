// The game-data tables: the first byte picks the table that reads the rest of the input; the
// others are the game's own, so references between tables are checked against real data.
#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/enc.h"
#include "core/sptools.h"
#include "fuzz_target.h"
#include "game/game_data.h"

namespace {

constexpr std::array<const char*, 9> kTables{
    "dat/dungeon.jsn",    "dat/items.jsn",       "dat/monster.jsn",
    "dat/properties.jsn", "dat/craft.jsn",       "dat/shop.jsn",
    "dat/spell.jsn",      "dat/achievement.jsn", "dat/tribute.jsn"};

const std::map<std::string, nlohmann::json>& realTables() {
  static const auto tables = [] {
    std::map<std::string, nlohmann::json> t;
    for (const char* name : kTables) {
      std::ifstream in(std::string(QM_RES_DIR) + "/" + name, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      t[name] = sptools::safeJsnDecode(enc::unwrap(s.str()));
    }
    return t;
  }();
  return tables;
}

}  // namespace

QM_FUZZ_TARGET(tables) {
  if (size == 0) return 0;
  const std::string fuzzed = kTables[data[0] % kTables.size()];
  const auto doc = sptools::safeJsnDecode(enc::unwrap(fuzz::text(data + 1, size - 1)));
  const auto& real = realTables();
  auto loaded = loadGameData([&](const std::string& file) -> std::optional<nlohmann::json> {
    const nlohmann::json& v = file == fuzzed ? doc : real.at(file);
    if (v.is_null()) return std::nullopt;
    return v;
  });
  const auto& shop = loaded.data.shopData;
  for (std::size_t i = 0; i < shop.size(); ++i)
    if (shop[i].id != static_cast<int>(i + 1)) fuzz::fail("shop rows are not numbered in order");
  return 0;
}
