/*
 * Sets up the game model and answers its table lookups. The constructor installs default views and
 * a clock as replaceable functions; init then loads the tables, builds the images and writes
 * missing defaults to the settings store. Lookups search the loaded tables, so they find nothing
 * before init has run, and they hand out pointers into those tables instead of copies.
 */
#include "game/mgr_game.h"

#include <ctime>
#include <set>

#include "core/log.h"
#include "core/mgr_audio.h"
#include "core/mgr_lang.h"
#include "core/mgr_res.h"
#include "game/cst.h"
#include "game/model_store.h"
#include "game/pop_levelup.h"
#include "platform/json/json.h"
#include "game/pop_talking.h"
#include "game/tip_view.h"
#include "platform/core/random.h"

namespace model {

void warn(const std::string& line) { log::error("mgr_game", line); }

// The whole line is the key and the set lasts as long as the process, so the same id missing from
// two tables is logged once for each.
void warnOnce(const std::string& line) {
  static std::set<std::string> told;
  if (told.insert(line).second) warn(line);
}

}  // namespace model

namespace {

void warnUnknown(const char* table, const std::string& id) {
  model::warnOnce(std::string("unknown ") + table + " \"" + id + "\"");
}

// Uses find because operator[] would add an empty record for an unknown key and cannot be called
// on a const map.
template <class Map, class Key>
auto findIn(const Map& m, const Key& k) -> const typename Map::mapped_type* {
  auto it = m.find(k);
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace

mgr_game::mgr_game() {
  clockSeconds = [] { return static_cast<long long>(std::time(nullptr)); };
  tipView = [](const std::string& key, const std::vector<std::string>& values) {
    std::vector<nlohmann::json> params(values.begin(), values.end());
    // Without a language manager the tip shows the bare key, whereas lang() gives an empty text in
    // that case.
    showTipLayout(mgr_lang::bound() ? mgr_lang::instance().getString(key, params) : key);
  };
  levelUpView = [](std::function<void(const std::string&)> choose) {
    pop_levelup::show(std::move(choose));
  };
  stopMusic = [] {
    if (mgr_audio::bound()) mgr_audio::instance().stopMusic();
  };
  talkView = [](int kind, const std::string& text, TalkDone onFinished) {
    pop_talking::show({.text = text, .onFinished = std::move(onFinished), .ghost = kind == 2});
  };
}

mgr_game::~mgr_game() = default;

void mgr_game::init() {
  init([](const std::string& file) -> std::optional<nlohmann::json> {
    auto v = mgr_res::instance().readObjfromFile(file);
    // A null result becomes "nothing", the form in which a JsonReader reports a missing or
    // undecodable file.
    if (v.is_null()) return std::nullopt;
    return v;
  });
}

void mgr_game::init(const JsonReader& read) {
  auto loaded = loadGameData(read);
  for (const auto& p : loaded.problems) model::warn(p);
  // Replaces all tables at once, so record pointers obtained from an earlier load must not be used
  // afterwards. Reported problems do not stop this: whatever could be read is put to use.
  data_ = std::move(loaded.data);
  initImages();
  initSave();
  if (mgr_res::bound() && !mgr_res::instance().getFileName("dat/sprite.jsn").empty()) {
    spriteData = asprite::newSpriteData("dat/sprite.jsn");
  }
  // One warning covers every cause: no resource manager, no such file, or data that gave no
  // sprites.
  if (!spriteData) model::warn("dat/sprite.jsn: no sprite data; the animated sprites stay empty");
}

void mgr_game::set(const std::string& key, const nlohmann::json& value) {
  model::store().set(key, value);
}

// Only null counts as missing, so a stored 0, such as coins all spent, is kept.
void mgr_game::setDefault(const std::string& key, const nlohmann::json& value) {
  if (model::store().get(key).is_null()) model::store().set(key, value);
}

void mgr_game::initSave() {
  setDefault(cst::KEY_ROLELEVEL, 1);
  setDefault(cst::KEY_ROLEEXP, 0);
  setDefault(cst::KEY_COINS, 0);
  setDefault(cst::KEY_BAGCOUNT, 1);
  // The values above are refilled on any start that finds them missing; those below are given only
  // until the flag is set.
  if (model::store().get("initedDefault").is_null()) {
    setDefault(cst::KEY_ROLEHP, cst::LEVEL_1_HP);
    setDefault(cst::KEY_ROLEATK, cst::LEVEL_1_ATK);
    setDefault(cst::KEY_ROLEWEAPON, cst::LEVEL_1_WEAPON);
    setDefault(cst::KEY_ROLEARMOR, cst::LEVEL_1_ARMOR);
    setDefault(cst::KEY_ROLESHIELD, cst::LEVEL_1_SHIELD);
    setDefault(cst::KEY_ROLEJEWEL, cst::LEVEL_1_JEWEL);
    setDefault(cst::KEY_ROLESHOES, cst::LEVEL_1_SHOES);
    // Nothing here checks for spells already chosen, so the flag alone keeps later starts from
    // equipping 1 and 7 again.
    equipSpell(1, 1);
    equipSpell(2, 7);
  }
  // Written last, so a first run that stops halfway goes through the block again, and setDefault
  // keeps what was already stored.
  model::store().set("initedDefault", true);
}

const ItemRecord* mgr_game::findItem(const std::string& id) const {
  auto* r = findIn(data_.itemsData, id);
  if (!r) warnUnknown("item", id);
  return r;
}

const MonsterRecord* mgr_game::findMonster(int id) const {
  auto* r = findIn(data_.monsterData, id);
  if (!r) warnUnknown("monster", std::to_string(id));
  return r;
}

const DungeonRecord* mgr_game::findDungeon(int id) const {
  auto* r = findIn(data_.dungeonData, id);
  if (!r) warnUnknown("dungeon", std::to_string(id));
  return r;
}

const SpellRecord* mgr_game::findSpell(int id) const {
  auto* r = findIn(data_.spellData, id);
  if (!r) warnUnknown("spell", std::to_string(id));
  return r;
}

const CraftRecord* mgr_game::findCraft(const std::string& id) const {
  const CraftRecord* r = nullptr;
  // Crafts are keyed by number but named by text elsewhere; text that yields no number ends in the
  // same warning as an unknown id.
  if (auto n = qm::checkedInt(std::string_view(id))) r = findIn(data_.craftData, *n);
  if (!r) warnUnknown("craft", id);
  return r;
}

const LevelRecord* mgr_game::findLevel(int level) const {
  auto* r = findIn(data_.propertiesData, level);
  if (!r) warnUnknown("level", std::to_string(level));
  return r;
}

const TributeRecord* mgr_game::findTribute(int id) const {
  auto* r = findIn(data_.tributeData, id);
  if (!r) warnUnknown("tribute", std::to_string(id));
  return r;
}

std::string mgr_game::lang(const std::string& key) const {
  return mgr_lang::bound() ? mgr_lang::instance().getString(key) : std::string();
}

void mgr_game::showtipValues(const std::string& key, const std::vector<std::string>& values) {
  playSound("tip");
  if (tipView) tipView(key, values);
}

int mgr_game::randomInt(int lo, int hi) { return qm::Random::global().next(lo, hi); }
