/*
 * Holds the hero's level, experience, base stats, equipment and spells in the model store, and
 * adds the equipment's share to the stats when they are asked for. A level gained in addExp is
 * first recorded as an owed choice by showLevelUp, then offered by offerLevelUp, whose answer
 * raises attack or HP and settles the debt. offerOwedLevelUps brings back choices that were left
 * unanswered. openLevels_ lists the levels whose dialogs are waiting in this run, so that none is
 * offered twice.
 */
#include <algorithm>
#include <cmath>

#include "game/cst.h"
#include "game/mgr_game.h"
#include "game/model_store.h"

namespace {

// Item types without a case give null; getEquipped then returns an empty text and setEquipped
// changes nothing.
const char* slotKey(int itemType) {
  switch (itemType) {
    case cst::ITEM_TYPE_WEAPON: return cst::KEY_ROLEWEAPON;
    case cst::ITEM_TYPE_ARMOR: return cst::KEY_ROLEARMOR;
    case cst::ITEM_TYPE_SHIELD: return cst::KEY_ROLESHIELD;
    case cst::ITEM_TYPE_JEWEL: return cst::KEY_ROLEJEWEL;
    default: return nullptr;
  }
}

void storeSlot(const char* key, const std::string& id) {
  // An empty slot is stored as null, not as an empty text.
  model::store().set(key, id.empty() ? nlohmann::json() : nlohmann::json(id));
}

}  // namespace

int mgr_game::getLevel() const {
  long long level = model::wholeOf(cst::KEY_ROLELEVEL);
  // A stored level below 1 counts as 1, which keeps the table lookups and the owed-level
  // arithmetic in range.
  return static_cast<int>(std::clamp<long long>(level, 1, cst::MAX_LEVEL));
}

double mgr_game::getExp() const { return model::store().getInt(cst::KEY_ROLEEXP); }
double mgr_game::getAtk() const { return model::store().getInt(cst::KEY_ROLEATK); }
double mgr_game::getHP() const { return model::store().getInt(cst::KEY_ROLEHP); }

void mgr_game::addAtk(double n) { model::store().set(cst::KEY_ROLEATK, getAtk() + n); }
void mgr_game::addHP(double n) { model::store().set(cst::KEY_ROLEHP, getHP() + n); }

double mgr_game::getEquipmentAtk() {
  double sum = 0;
  // getShoes may store the default pair while being read, so neither equipment sum can be const.
  for (const auto& id : {getWeapon(), getArmor(), getShield(), getJewel(), getShoes()}) {
    if (id.empty()) continue;
    if (const auto* item = findItem(id)) sum += item->atk;
  }
  return sum;
}

double mgr_game::getEquipmentHP() {
  double sum = 0;
  for (const auto& id : {getWeapon(), getArmor(), getShield(), getJewel(), getShoes()}) {
    if (id.empty()) continue;
    if (const auto* item = findItem(id)) sum += item->hp;
  }
  return sum;
}

double mgr_game::getFixedAtk() { return getAtk() + getEquipmentAtk(); }
double mgr_game::getFixedHP() { return getHP() + getEquipmentHP(); }

double mgr_game::getLevelUpExp() const {
  const auto* rec = findLevel(getLevel());
  return rec ? rec->exp : 0;
}
double mgr_game::getLevelUpAtk(int level) const {
  // A level of 0 or less stands for the current one. offerLevelUp passes the level explicitly,
  // because the hero may be further on by the time an older choice is offered.
  const auto* rec = findLevel(level > 0 ? level : getLevel());
  return rec ? rec->atk : 0;
}
double mgr_game::getLevelUpHP(int level) const {
  const auto* rec = findLevel(level > 0 ? level : getLevel());
  return rec ? rec->hp : 0;
}

// Returns true when a level was gained. With 90 experience, 20 more at a factor of 1 and 100
// needed, rest is -10: the level rises and 10 is kept. One call gains at most one level, and at
// MAX_LEVEL nothing is added.
bool mgr_game::addExp(double amount, std::function<void()> onDone) {
  if (getLevel() >= cst::MAX_LEVEL) return false;
  double total = getExp() + amount * getExpTimes();
  // Worked out before the level is stored, since getLevelUpExp looks up the current level.
  double rest = getLevelUpExp() - total;
  if (rest <= 0) {
    // Saved together with the choice it now owes (in showLevelUp).
    model::store().set(cst::KEY_ROLELEVEL, getLevel() + 1, /*noSave=*/true);
    showLevelUp(std::move(onDone));
    model::store().set(cst::KEY_ROLEEXP, -rest);
    return true;
  }
  model::store().set(cst::KEY_ROLEEXP, total);
  return false;
}

void mgr_game::showLevelUp(std::function<void()> onDone) {
  // Owed until answered, so that quitting with the dialog open does not lose the choice.
  setOwedLevelUps(owedLevelUps() + 1);
  offerLevelUp(getLevel(), std::move(onDone));
}

int mgr_game::owedLevelUps() const {
  return static_cast<int>(
      std::clamp<long long>(model::wholeOf(cst::KEY_LEVELUPS_OWED), 0, cst::MAX_LEVEL));
}

void mgr_game::setOwedLevelUps(int n, bool noSave) {
  // Nothing owed is stored as null, the state offerOwedLevelUps expects when it compares.
  model::store().set(cst::KEY_LEVELUPS_OWED, n > 0 ? nlohmann::json(n) : nlohmann::json(), noSave);
}

// Returns false when there is nothing to offer, and then onDone is not called. At level 5 with 2
// owed, the first level is 5 - 2 + 1 = 4; if its dialog is still open, 5 is taken instead.
bool mgr_game::offerOwedLevelUps(std::function<void()> onDone) {
  // Only levels above 1 can be owed; a larger count is a damaged save.
  const int owed = std::min(owedLevelUps(), getLevel() - 1);
  const auto stored = model::store().get(cst::KEY_LEVELUPS_OWED);
  // Writes only when the stored value differs from the corrected one.
  if (owed > 0 ? stored != nlohmann::json(owed) : !stored.is_null()) setOwedLevelUps(owed);
  // The oldest owed level whose dialog is not already waiting for its answer in this run.
  int level = getLevel() - owed + 1;
  while (level <= getLevel() && std::count(openLevels_.begin(), openLevels_.end(), level) > 0)
    ++level;
  if (owed == 0 || level > getLevel()) return false;
  offerLevelUp(level, [this, onDone = std::move(onDone)]() mutable {
    // onDone is moved into the next round, so a copy stays here for the case that the round offers
    // nothing. That way the caller hears back once, after the last dialog.
    auto last = onDone;
    if (!offerOwedLevelUps(std::move(onDone)) && last) last();
  });
  return true;
}

void mgr_game::offerLevelUp(int level, std::function<void()> onDone) {
  // The gains are those the dialog shows when it opens, taken once: the player may answer
  // after a further level was stored, or tap twice.
  auto taken = std::make_shared<bool>(false);
  // The flag is shared, not held by value, so that all copies of this callback see the first
  // answer.
  auto choose = [this, level, atk = getLevelUpAtk(level), hp = getLevelUpHP(level), taken,
                 onDone = std::move(onDone)](const std::string& choice) {
    if (*taken) return;
    *taken = true;
    if (auto it = std::find(openLevels_.begin(), openLevels_.end(), level); it != openLevels_.end())
      openLevels_.erase(it);
    // The gain and the settled choice reach the file in one write.
    if (choice == "atk") {
      // Not saved yet; setOwedLevelUps below does the write for both. Any answer other than "atk"
      // goes to HP.
      model::store().set(cst::KEY_ROLEATK, getAtk() + atk, /*noSave=*/true);
    } else {
      model::store().set(cst::KEY_ROLEHP, getHP() + hp, /*noSave=*/true);
    }
    // Must precede onDone, which may call offerOwedLevelUps and would count this level as still
    // owed.
    setOwedLevelUps(owedLevelUps() - 1);
    if (onDone) onDone();
  };
  offeredLevel_ = level;
  // Entered before the view runs, because a view may answer at once and choose then has to find
  // the entry to remove it.
  openLevels_.push_back(level);
  if (levelUpView) {
    levelUpView(std::move(choose));
  } else {
    model::warn("no level-up dialog; the gain goes to HP");
    choose("hp");
  }
  // offeredLevel_ is set only while the view is being opened, not while the dialog waits.
  offeredLevel_ = 0;
}

void mgr_game::setWeapon(const std::string& id) { storeSlot(cst::KEY_ROLEWEAPON, id); }
void mgr_game::setArmor(const std::string& id) { storeSlot(cst::KEY_ROLEARMOR, id); }
void mgr_game::setShield(const std::string& id) { storeSlot(cst::KEY_ROLESHIELD, id); }
void mgr_game::setJewel(const std::string& id) { storeSlot(cst::KEY_ROLEJEWEL, id); }
void mgr_game::setShoes(const std::string& id) { storeSlot(cst::KEY_ROLESHOES, id); }

std::string mgr_game::getWeapon() const { return model::textOf(cst::KEY_ROLEWEAPON); }
std::string mgr_game::getArmor() const { return model::textOf(cst::KEY_ROLEARMOR); }
std::string mgr_game::getShield() const { return model::textOf(cst::KEY_ROLESHIELD); }
std::string mgr_game::getJewel() const { return model::textOf(cst::KEY_ROLEJEWEL); }

std::string mgr_game::getShoes() {
  // An empty slot is filled with the starting pair and saved, so reading the shoes can write to
  // the store.
  if (model::textOf(cst::KEY_ROLESHOES).empty()) setShoes(cst::LEVEL_1_SHOES);
  return model::textOf(cst::KEY_ROLESHOES);
}

std::string mgr_game::getEquipped(int itemType) const {
  const char* key = slotKey(itemType);
  return key ? model::textOf(key) : std::string();
}

void mgr_game::setEquipped(int itemType, const std::string& id) {
  if (const char* key = slotKey(itemType)) storeSlot(key, id);
}

std::array<int, 4> mgr_game::getEquipedSpells() const {
  std::array<int, 4> out{};
  for (int slot = 1; slot <= 4; ++slot) {
    // Slots count from 1 in the store and from 0 in the array: "role.spell1" goes to out[0].
    out[slot - 1] = static_cast<int>(model::wholeOf("role.spell" + std::to_string(slot)));
  }
  return out;
}

bool mgr_game::checkSpellEquiped(int spellId) const {
  auto slots = getEquipedSpells();
  return std::find(slots.begin(), slots.end(), spellId) != slots.end();
}

void mgr_game::equipSpell(int slot, int spellId) {
  model::store().set("role.spell" + std::to_string(slot), spellId);
}

double mgr_game::getSpellDamage(double atk, int spellId) const {
  const auto* spell = findSpell(spellId);
  double damage = spell ? spell->damage : 0;
  // The spell's damage is a percentage of atk, rounded down: 37 at 150 gives 55. The result is at
  // least 1, also for an unknown spell.
  return std::max(1.0, std::floor(atk * damage / 100));
}
