/*
 * Answers the actors from the manager singletons, which are looked up again on each call, so
 * nothing is cached here and a manager may be bound later than this object is created. While the
 * manager a call needs is not bound, the call gives a plain stand-by value (100 HP, 10 attack,
 * level 1, an empty string, null) or does nothing. Item icons, named images and sounds go straight
 * to shared helper functions without that check.
 */
#include "battle/actor_game.h"

#include "battle/tile_images.h"
#include "core/mgr_lang.h"
#include "core/mgr_res.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/log.h"
#include "platform/display/image.h"

namespace qm {

namespace {

mgr_game* game() { return mgr_game::bound() ? &mgr_game::instance() : nullptr; }
mgr_settings* settings() { return mgr_settings::bound() ? &mgr_settings::instance() : nullptr; }

}  // namespace

double ModelActorGame::fixedHP() { return game() ? game()->getFixedHP() : 100; }
double ModelActorGame::fixedAtk() { return game() ? game()->getFixedAtk() : 10; }
bool ModelActorGame::spellEquipped(int spellId) { return game() && game()->checkSpellEquiped(spellId); }
std::array<int, 4> ModelActorGame::equippedSpells() { return game() ? game()->getEquipedSpells() : std::array<int, 4>{}; }
const SpellRecord* ModelActorGame::spell(int id) { return game() ? game()->findSpell(id) : nullptr; }

// Two lookups in a row, the equipped id and then its item record; a miss in either gives "".
std::string ModelActorGame::weaponImage() {
  if (!game()) return "";
  const std::string id = game()->getWeapon();
  if (id.empty()) return "";
  const ItemRecord* item = game()->findItem(id);
  return item ? item->image : "";
}

int ModelActorGame::level() { return game() ? game()->getLevel() : 1; }
int ModelActorGame::expFactor() { return game() ? game()->getExpTimes() : 1; }
// Without a game the result is false and onDone is dropped, so a caller must not wait for it.
bool ModelActorGame::addExp(double amount, std::function<void()> onDone) {
  return game() && game()->addExp(amount, std::move(onDone));
}
bool ModelActorGame::tourDone(int n) { return game() && game()->getTour(n); }

void ModelActorGame::showTour(int n, std::function<void()> onClosed) {
  if (!game()) return;
  // The dialog hands its callback a Group that actors have no use for; the wrapper swallows it and
  // also allows an empty onClosed.
  game()->showTour(n, [onClosed = std::move(onClosed)](Group&) {
    if (onClosed) onClosed();
  });
}

void ModelActorGame::finishTour(int n) {
  if (game()) game()->finishTour(n);
}
void ModelActorGame::giveItem(const std::string& itemId, int count) {
  if (game()) game()->insertToInventroy(itemId, count);
}
const MonsterRecord* ModelActorGame::monster(int id) { return game() ? game()->findMonster(id) : nullptr; }
void ModelActorGame::addAchi(int id, double delta) {
  if (game()) game()->addAchi(id, delta);
}
void ModelActorGame::setAchi(int id, double value) {
  if (game()) game()->setAchi(id, value);
}
DisplayPtr ModelActorGame::itemImage(const std::string& name) { return itemIconImage(name); }
// An unbound resource manager or a picture missing from the sheet both end in an Image made with
// an empty name.
DisplayPtr ModelActorGame::monsterImage(const MonsterRecord& monster) {
  if (mgr_res::bound())
    if (auto img = mgr_res::instance().newImage("images/texture_monster.jsn", monster.image)) return img;
  return Image::create(std::string());
}
DisplayPtr ModelActorGame::image(const std::string& name) { return resourceImage(name); }
DisplayPtr ModelActorGame::effect(const EffectOptions& options) {
  return game() ? game()->addEffect(options) : nullptr;
}
// Without the language manager the key itself is shown.
std::string ModelActorGame::text(const std::string& key) {
  return mgr_lang::bound() ? mgr_lang::instance().getString(key) : key;
}
void ModelActorGame::tip(const std::string& key, const std::string& value) {
  if (game()) game()->showtip(key, value);
}
void ModelActorGame::sound(const std::string& id) { playGameSound(id); }
bool ModelActorGame::godMode() { return settings() && settings()->getBool("god"); }
std::string ModelActorGame::roleModel() { return settings() ? settings()->getStr("role.model") : ""; }
// Reads the stored total, adds to it and writes it back: 40 plus an amount of 2 is stored as 42.
void ModelActorGame::addTotal(const std::string& key, double amount) {
  if (!settings()) return;
  settings()->set(key, settings()->getInt(key) + amount);
}

}  // namespace qm
