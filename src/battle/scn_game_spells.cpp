// The hero's spells and the passive ones.
#include <cmath>

#include "battle/battle_rules.h"
#include "battle/scn_game.h"
#include "battle/tile_images.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"

using namespace qm;

namespace {

const char* bonusOf(const std::string& type) {
  if (type == "fire") return "item116";
  if (type == "water") return "item117";
  if (type == "air") return "item118";
  return "item119";
}

// One copy in the bag is enough for the bonus, and asking does not use it up.
bool owns(const std::string& id) { return mgr_game::instance().getCountFromInventroy(id) > 0; }

}  // namespace

// Starts the spell in slot 1 to 4. Energy is taken and the bar locked here, the hero's "ready"
// animation plays, and castEffect then does the actual work. The bar stays locked until
// onSpellFinished, so each path through castEffect has to reach it.
void scn_game::spell(int slot) {
  if (!built || !spellBar || slot < 1 || slot > 4) return;
  auto& data = spellBar->spellData[slot - 1];
  if (!data || data->spell.passive) return;
  // Remembered because onSpellFinished looks the record up again by this id to see whether the
  // spell was an attack.
  lastSpellId = data->spell.id;
  if (!monsterRole || monsterRole->hp <= 0 || isVictory || isDefeated) return;
  mgr_game& game = mgr_game::instance();
  if (data->current < data->spell.cost) {
    game.showtip("tip." + data->spell.type + "_elements_short");
    return;
  }
  game.addAchi(19, 1);
  const std::string& type = data->spell.type;
  game.addAchi(type == "fire" ? 20 : type == "water" ? 21 : type == "air" ? 22 : 23, 1);
  spellBar->setEnabled(false);
  sweepBanner("images/spell_" + std::to_string(data->spell.id) + ".png", false);
  // A copy, since the effect starts after the animation and the slot in the bar can change
  // meanwhile.
  const SpellSlot cast = *data;
  spellBar->add(type + "_s", -100);
  playGameSound("spellbefore");
  auto then = [this, cast] { castEffect(cast); };
  // With no hero node to animate, the effect starts straight away so that the bar does not stay
  // locked.
  if (selfRole && selfRole->node())
    playAnim(*selfRole->node(), "ready", {130, -165}, 4, then, 0.75);
  else
    then();
}

// Works out the hit from attack, spell damage, element, the monster's traits, buff 1 and the bonus
// item, then applies it. thenEnd runs whether or not the hit was resisted, so a resisted spell
// still ends properly.
void scn_game::spellDamage(const SpellRecord& spell, const std::string& bonusItem, std::function<void()> thenEnd,
                           bool checkVictory) {
  const MonsterRecord& m = monsterRole->monsterData;
  auto hit = battle_rules::spellHit(static_cast<int>(selfRole->atk), static_cast<int>(spell.damage), spell.type,
                                    m.resist, m.light, m.heavy, selfRole->buff.value_or(0) == 1, owns(bonusItem));
  if (hit.state != "normal") sweepBanner("images/hit_" + hit.state + ".png", true);
  // A resisted spell hurts nobody and leaves buff 1 in place for the next one. Any other result
  // spends the buff.
  if (hit.state != "resist") {
    if (selfRole->buff.value_or(0) == 1) selfRole->clearBuff();
    fxOnMonster("attack", 10, 600, 2);
    monsterRole->hurt(hit.damage);
    if (checkVictory) checkIfVictory();
  }
  if (thenEnd) thenEnd();
}

// Ends the hero's action first, then unlocks the bar and gives a skill 10 monster its answer.
void scn_game::endSpell() {
  onRoleActionFinished();
  onSpellFinished();
}

// Removes each tile of the given kinds and returns how many there were. It pays nothing out:
// callers that want the usual reward or penalty pass the count to onItemClear themselves.
int scn_game::vanishKind(const std::string& kinds) {
  auto cells = ge->getCubesByType(kinds);
  for (const auto& c : cells) ge->discardAt(c.x, c.y, true);
  if (!cells.empty()) ge->regroup();
  return static_cast<int>(cells.size());
}

void scn_game::castEffect(const SpellSlot& slot) {
  if (!built) return;
  // The lambdas below capture s by value, which copies the whole record. They run after this
  // function returns, when the slot may no longer exist.
  const SpellRecord& s = slot.spell;
  const int id = s.id;
  const auto size = Engine::current().contentSize();
  auto onMonster = [this](const std::string& ani, double scale, std::function<void()> then) {
    animOnMonster(ani, scale, std::move(then));
  };
  auto heal = [this, s](int slotNo) {
    double amount = battle_rules::spellHeal(static_cast<int>(selfRole->atk), static_cast<int>(s.damage),
                                            selfRole->buff.value_or(0) == 1, owns("item117"));
    if (selfRole->buff.value_or(0) == 1) selfRole->clearBuff();
    selfRole->heal(amount);
    // Each cast makes the spell one point dearer: a cost of 5 becomes 6 for the next cast.
    if (auto& d = spellBar->spellData[slotNo - 1]) d->spell.cost += 1;
    spellBar->update();
  };
  switch (id) {
    case 1: case 2:
      playGameSound("flame");
      onMonster(id == 1 ? "fire_0" : "fire_1", 4, [this, s] { spellDamage(s, "item116", [this] { endSpell(); }); });
      break;
    case 7:
      playGameSound("monsterspell4");
      onMonster("ice_arrow", 4, [this, s] { spellDamage(s, "item117", [this] { endSpell(); }); });
      break;
    case 11:
      playGameSound("monsterspell4");
      onMonster("air_blade", 3, [this, s] { spellDamage(s, "item118", [this] { endSpell(); }); });
      break;
    case 19:
      playGameSound("earth");
      onMonster("earth", 3, [this, s] { spellDamage(s, "item119", [this] { endSpell(); }); });
      break;
    case 4:
      playGameSound("sword");
      playGameSound("flame");
      playAnim(view(), "fire_2", {static_cast<double>(size.width / 2), static_cast<double>(size.height / 2 + 200)}, 4, [this, s] {
               const bool resisted = battle_rules::isResisted(s.type, monsterRole->monsterData.resist);
               // The victory check is held back and no ending is passed, because the two rows
               // below still have to be cleared and paid out before the battle may be decided.
               spellDamage(s, "item116", {}, false);
               if (!resisted) {
                 std::map<std::string, int> kinds;
                 for (int row = 1; row <= 2; ++row)
                   for (int col = 1; col <= ge->core().config().columns; ++col)
                     if (auto& cube = ge->core().getCubeByPos(col, row)) {
                       // The kind is read before the tile is discarded, as the cube is gone from
                       // its place afterwards.
                       ++kinds[ge->core().kindName(*cube)];
                       ge->discardAt(col, row, false);
                     }
                 ge->regroup();
                 // Paid out per kind after the board has settled: two coins and three skulls give
                 // one call with 2 and one with 3.
                 for (const auto& [k, n] : kinds) onItemClear(k, n);
               }
               checkIfVictory();
               endSpell();
             });
      break;
    case 6: case 8:
      playGameSound("spellheal");
      animOnHero("heal", 3, [this, heal] {
        heal(2);
        endSpell();
      });
      break;
    case 9:
      playGameSound("spellheal");
      animOnHero("heal", 3, [this] {
        selfRole->clearDebuff();
        if (auto& d = spellBar->spellData[1]) d->spell.cost += 1;
        spellBar->update();
        endSpell();
        playGameSound("heal");
      });
      break;
    case 10:
      playGameSound("monsterspell5");
      playFx(view(), "skill", 350, 15, 1000, size.width / 2 + 70, size.height / 2, 5, 5, 1, alive([this] {
               // Each water tile becomes earth, as no count is given.
               changeKind("water_s", "earth_s", std::nullopt);
               endSpell();
             }));
      break;
    case 13:
      playGameSound("monsterspell10");
      fxOnMonster("stuck", 10, 800, 2);
      // The spell's damage field is used as a number of rounds here; the monster is not hurt.
      monsterRole->addRound(static_cast<int>(s.damage));
      onRoleActionFinished();
      if (auto& d = spellBar->spellData[2]) d->spell.cost += 1;
      spellBar->update();
      onSpellFinished();
      break;
    case 14:
      playGameSound("airblade");
      // Buff 1 is what spellDamage and the heal lambda look for, so it lasts until the next spell
      // that uses it.
      selfRole->addBuff(1);
      animOnHero("air_rage", 3, [this] { endSpell(); }, -50, 90);
      break;
    case 15: {
      playGameSound("flame");
      const int n = vanishKind("fire_s");
      // The vanished fire tiles count as a normal clear, so they charge the fire element as if the
      // player had matched them.
      if (n > 0) onItemClear("fire_s", n);
      endSpell();
      break;
    }
    case 18: {
      playGameSound("earth");
      auto cells = ge->getCubesByType(std::string("brick"));
      for (const auto& c : cells) {
        ge->discardAt(c.x, c.y, true);
        playGameSound("itembrick", 100 + static_cast<int>(randomBetween(100, 200)));
      }
      if (!cells.empty()) ge->regroup();
      endSpell();
      break;
    }
    case 20: {
      playGameSound("earth");
      const int skulls = vanishKind("skull");
      // The skulls become health, based on maximum health and their number. They skip onItemClear,
      // so they are not counted as a clear.
      selfRole->heal(battle_rules::skullHeal(static_cast<int>(selfRole->maxhp), skulls));
      endSpell();
      break;
    }
    default:
      // An id without an effect still unlocks the bar, but the hero's action is not ended.
      onSpellFinished();
      break;
  }
}

// Unlocks the bar. If the spell just cast was an attack and the monster has skill 10, the monster
// strikes back as it would after a sword clear.
void scn_game::onSpellFinished() {
  if (!built) return;
  spellBar->setEnabled(true);
  const SpellRecord* rec = mgr_game::instance().findSpell(lastSpellId);
  if (rec && rec->attacking && monsterRole && monsterRole->monsterData.skill == 10) {
    const std::string kept = lastClearedItem;
    // skillFires lets skill 10 through after a sword clear alone, so the last cleared kind is
    // swapped for the check and the done callback puts the old one back. A strength of 0 or less
    // is raised to 1.
    lastClearedItem = "sword";
    const MonsterRecord& m = monsterRole->monsterData;
    monsterSpell(10, m.skill_strength > 0 ? static_cast<int>(m.skill_strength) : 1,
                 [this, kept] { lastClearedItem = kept; });
  }
}

// Uses spell 3 as an answer from the hero. No ending is passed to spellDamage, so neither the
// hero's action nor the spell bar is touched.
void scn_game::fireCounterAttack() {
  const SpellRecord* s = mgr_game::instance().findSpell(3);
  if (!s) return;
  playGameSound("flame");
  sweepBanner("images/spell_3.png", false);
  SpellRecord fire = *s;
  fire.type = "fire";
  animOnMonster("fire_0", 4, [this, fire] {
    // The monster may have died while the animation played, so it is checked again before the hit.
    if (monsterRole && monsterRole->hp > 0) spellDamage(fire, "item116", {});
  });
}

void scn_game::airBlock() {
  // The count from vanishKind is ignored: the skulls disappear without any effect of their own.
  sweepBanner("images/spell_12.png", false, alive([this] { vanishKind("skull"); }));
}
