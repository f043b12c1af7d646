#include <algorithm>
#include <cmath>

#include "game/cst.h"
#include "game/mgr_game.h"
#include "game/model_store.h"

namespace {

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
  model::store().set(key, id.empty() ? nlohmann::json() : nlohmann::json(id));
}

}  // namespace

int mgr_game::getLevel() const {
  long long level = model::wholeOf(cst::KEY_ROLELEVEL);
  return static_cast<int>(std::clamp<long long>(level, 1, cst::MAX_LEVEL));
}

double mgr_game::getExp() const { return model::store().getInt(cst::KEY_ROLEEXP); }
double mgr_game::getAtk() const { return model::store().getInt(cst::KEY_ROLEATK); }
double mgr_game::getHP() const { return model::store().getInt(cst::KEY_ROLEHP); }

void mgr_game::addAtk(double n) { model::store().set(cst::KEY_ROLEATK, getAtk() + n); }
void mgr_game::addHP(double n) { model::store().set(cst::KEY_ROLEHP, getHP() + n); }

double mgr_game::getEquipmentAtk() {
  double sum = 0;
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
double mgr_game::getLevelUpAtk() const {
  const auto* rec = findLevel(getLevel());
  return rec ? rec->atk : 0;
}
double mgr_game::getLevelUpHP() const {
  const auto* rec = findLevel(getLevel());
  return rec ? rec->hp : 0;
}

bool mgr_game::addExp(double amount, std::function<void()> onDone) {
  if (getLevel() >= cst::MAX_LEVEL) return false;
  double total = getExp() + amount * getExpTimes();
  double rest = getLevelUpExp() - total;
  if (rest <= 0) {
    model::store().set(cst::KEY_ROLELEVEL, getLevel() + 1);
    showLevelUp(std::move(onDone));
    model::store().set(cst::KEY_ROLEEXP, -rest);
    return true;
  }
  model::store().set(cst::KEY_ROLEEXP, total);
  return false;
}

void mgr_game::showLevelUp(std::function<void()> onDone) {
  // The gains are those the dialog shows when it opens, taken once: the player may answer
  // after a further level was stored, or tap twice.
  auto taken = std::make_shared<bool>(false);
  auto choose = [this, atk = getLevelUpAtk(), hp = getLevelUpHP(), taken,
                 onDone = std::move(onDone)](const std::string& choice) {
    if (*taken) return;
    *taken = true;
    if (choice == "atk") {
      addAtk(atk);
    } else {
      addHP(hp);
    }
    if (onDone) onDone();
  };
  if (levelUpView) {
    levelUpView(std::move(choose));
  } else {
    model::warn("no level-up dialog; the gain goes to HP");
    choose("hp");
  }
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
  return std::max(1.0, std::floor(atk * damage / 100));
}
