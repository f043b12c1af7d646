// The turn loop: the end of the hero's action, the monster's answer, kills, the next monster,
// victory and defeat.
#include <cmath>

#include "battle/battle_rules.h"
#include "battle/scn_game.h"
#include "battle/tile_images.h"
#include "core/mgr_audio.h"
#include "toolkit/mgr_popup.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/log.h"

using namespace qm;

namespace {

void addSetting(const std::string& key, int n) {
  auto& s = mgr_settings::instance();
  s.set(key, s.getInt(key) + n);
}

}  // namespace

// Does nothing without a board in ge, and reason has no effect here: it only labels the call for
// the reader.
void scn_game::doPause(const std::string& reason) {
  if (ge) ge->pause();
  (void)reason;
}

void scn_game::doResume(const std::string& reason) {
  (void)reason;
  // Refuses while the monster is missing, dead or casting, and below once the battle is decided.
  // Late callbacks can therefore ask for a resume without checking these states themselves.
  if (!ge || !monsterRole || monsterRole->hp <= 0 || monsterSpelling) return;
  if (isVictory || isDefeated) return;
  ge->resume();
}

// Hands the turn to the monster: the board runs again, then the monster's skill, if it has one,
// goes ahead of the countdown that may lead to its attack.
void scn_game::onRoleActionFinished() {
  if (!monsterRole || monsterRole->hp <= 0 || isVictory || isDefeated) return;
  doResume("action finished");
  auto countdown = alive([this] {
    // Checked again because the countdown may run only after monsterSpell has finished with it,
    // when the battle can already be decided.
    if (!monsterRole || monsterRole->hp <= 0 || isVictory || isDefeated) return;
    monsterRole->decRound(alive([this] { doPause("monster attacks"); }),
                          [this, w = std::weak_ptr<bool>(token_)](double atk) {
                            // The callbacks that take a number hold a weak copy of token_ and
                            // check it by hand, so they touch no member once the token is gone.
                            if (!w.lock()) return;
                            double a = atk;
                            fxOnMonster("attack", 10, 600, -2);
                            // With spell 12 equipped, a draw of 801 or more turns the hit into 0
                            // damage, while 800 still lets it through. hurt is called in both
                            // cases.
                            if (actorGame_->spellEquipped(12) && randomBetween(1, 1000) > 800) {
                              a = 0;
                              airBlock();
                            }
                            selfRole->hurt(a);
                            // Only a hero who survives the hit can strike back. goDefeated sets
                            // isDefeated, which also makes later doResume calls do nothing.
                            if (selfRole->hp <= 0) goDefeated();
                            else if (actorGame_->spellEquipped(3)) fireCounterAttack();
                          },
                          [this, w = std::weak_ptr<bool>(token_)](double) {
                            if (w.lock() && selfRole && selfRole->hp > 0) doResume("monster attack over");
                          });
    // A countdown that starts no attack leaves nothing to resume the board but this.
    if (monsterRole->round > 0) doResume("no attack");
  });
  const MonsterRecord& rec = monsterRole->monsterData;
  // monsterSpell receives the countdown to run later instead of having it run here. A
  // skill_strength of 0 or less is passed as 1.
  if (rec.skill > 0) monsterSpell(rec.skill, rec.skill_strength > 0 ? static_cast<int>(rec.skill_strength) : 1, countdown);
  else countdown();
}

// Safe to call repeatedly: deathHandled_ lets each dead monster pay out once, and rebornNewMonster
// clears it for the next one.
void scn_game::checkIfVictory() {
  if (!monsterRole || monsterRole->hp > 0 || deathHandled_) return;
  deathHandled_ = true;
  const int c = battle_rules::killCoins(static_cast<int>(currentDungeonData.level), currentDungeonData.ratio,
                                        [](int lo, int hi) { return mgr_game::randomInt(lo, hi); });
  // The multiplier applies to the balance only: with c = 5 and a factor of 2, addCoins gets 10 and
  // dropCoins gets 5.
  addCoins(static_cast<long long>(c) * mgr_game::instance().getCoinsTimes());
  dropCoins(c);
  doPause("monster killed");
  // Outside survival mode the kill at level 3 ends the floor. It returns before the item drop and
  // the experience below, because goVictory picks its own award item and calls monsterDieAddExp
  // itself.
  if (!survivalmode && level >= 3) {
    monsterRole->die(false, alive([this] { goVictory(); }));
    return;
  }
  const bool dropped = dropItem();
  monsterRole->die(dropped, alive([this, dropped] {
                     // The first battle ends with this kill's talk, however fast it is dismissed.
                     const bool firstBattle = !mgr_game::instance().getTour(10);
                     monsterDieAddExp();
                     if (firstBattle) mgr_game::instance().setAchi(1, 1);
                     else if (!dropped) rebornNewMonster();
                   }));
  // getNewMonsterId picks by this number: after the kill at level 1 it is 2, which selects the
  // second monster of the floor.
  ++level;
  if (!survivalmode) updateLevel();
}

void scn_game::rebornNewMonster() {
  mgr_game& game = mgr_game::instance();
  game.setAchi(1, 1);
  // Until tour 10 is done no next monster is started from here.
  if (!game.getTour(10)) return;
  const int id = getNewMonsterId();
  // Leaves before deathHandled_ is cleared, so the dead monster cannot be rewarded a second time.
  if (!game.findMonster(id)) {
    logWarn("scn_game: no next monster " + std::to_string(id));
    return;
  }
  deathHandled_ = false;
  // The board is refilled in the callback, from the icons monsterRole holds by then, and cleared
  // afterwards if the new monster's record asks for it.
  monsterRole->reborn(id, alive([this] {
                        ge->resetIcons(boardIcons(monsterRole->icons), monsterRole->extraIcons);
                        if (monsterRole->monsterData.clear) ge->clear();
                        if (survivalmode) {
                          showLayerLevel();
                          changeBG();
                        }
                      }));
  doResume("new monster");
}

// More than a lookup: each call counts a battle, and in survival mode it also moves dungeonId and
// currentDungeonData to the drawn monster's dungeon. Call it once per new monster.
int scn_game::getNewMonsterId() {
  mgr_game& game = mgr_game::instance();
  addSetting("summary.battle", 1);
  if (survivalmode) {
    if (auto p = tui->tui_all("layerProgress")) p->isVisible = false;
    const auto& monsters = game.monsterData();
    if (monsters.empty()) return 0;
    auto draw = [](int lo, int hi) { return mgr_game::randomInt(lo, hi); };
    const int cap = battle_rules::survivalCap(level, draw);
    // Only monsters under the cap can be drawn; a table without any gives its weakest one.
    std::vector<const MonsterRecord*> pool;
    const MonsterRecord* weakest = nullptr;
    for (const auto& [id, m] : monsters) {
      if (m.dungeon <= cap && m.dungeon >= 1) pool.push_back(&m);
      // The strict comparison keeps the first of several equally weak monsters.
      if (!weakest || m.dungeon < weakest->dungeon) weakest = &m;
    }
    // The draw counts from 1 and the vector from 0: with three candidates, a draw of 3 takes
    // pool[2].
    const MonsterRecord* pick = pool.empty() ? weakest : pool[draw(1, static_cast<int>(pool.size())) - 1];
    dungeonId = pick->dungeon;
    // checkIfVictory computes the kill coins from this copy, so survival rewards follow the drawn
    // monster's dungeon. Without a record the previous data stays.
    if (const DungeonRecord* d = game.findDungeon(dungeonId)) currentDungeonData = *d;
    return pick->id;
  }
  static const std::vector<int> none;
  const auto& ids = floorId >= 1 && floorId <= 9 ? currentDungeonData.floorMonsters[floorId] : none;
  const int idx = std::clamp(level, 1, static_cast<int>(ids.size()));
  const int id = ids.empty() ? 0 : ids[idx - 1];
  game.set("monster." + std::to_string(id), true);
  return id;
}

void scn_game::onLevelUpDone() {
  if (!selfRole) return;
  if (mgr_audio::bound()) {
    mgr_audio::instance().stopMusic();
    mgr_audio::instance().playMusic("battle");
  }
  // A level-up heals fully: hp and maxhp both take the new fullHP before update is called.
  selfRole->hp = selfRole->fullHP();
  selfRole->maxhp = selfRole->fullHP();
  selfRole->atk = selfRole->baseAtk();
  selfRole->update();
  // Takes up the turn again, so the monster's answer follows the level-up; with a dead monster
  // this call returns at once.
  onRoleActionFinished();
}

void scn_game::goVictory() {
  if (isDefeated || isVictory) return;
  mgr_game& game = mgr_game::instance();
  addSetting("summary.victory", 1);
  isVictory = true;
  doPause("victory");
  const std::string flag = "dungeon." + std::to_string(dungeonId) + "." + std::to_string(floorId);
  // Read before the flag is set below, so floorAward can tell a first clear from a repeat. Dungeon
  // 2, floor 5 uses "dungeon.2.5".
  const bool before = mgr_settings::instance().getBool(flag);
  const int award = battle_rules::floorAward(static_cast<int>(currentDungeonData.floor_award_coins[floorId]), before);
  if (dungeonId > 0 && floorId > 0) game.set(flag, true);
  nlohmann::json params = {{"coins", award}};
  if (auto item = getAwardItem(true)) params["item"] = *item;
  PopupOptions o;
  o.isModal = true;
  o.bgalpha = 0.8;
  o.effect = "zoomInOutFade";
  o.time = 800;
  o.params = params;
  mgr_popup::instance().show("pop_victory", o);
  monsterDieAddExp();
  victoryAddExp();
}

void scn_game::goDefeated() {
  if (isVictory || isDefeated) return;
  // Set before the pause and the death, so no callback from either can resume the board or declare
  // a victory.
  isDefeated = true;
  doPause("defeated");
  if (selfRole) selfRole->die();
  PopupOptions o;
  o.isModal = true;
  o.bgalpha = 0.5;
  o.effect = "fade";
  o.time = 1200;
  o.params = {{"survivalmode", survivalmode}, {"level", level}};
  mgr_popup::instance().show("pop_defeated", o);
}
