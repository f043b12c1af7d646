// The monsters' fifteen skills.
#include <algorithm>

#include "battle/battle_rules.h"
#include "battle/scn_game.h"
#include "battle/tile_images.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"

using namespace qm;

namespace {

const char* kElements = "water_s,fire_s,earth_s,air_s";

// Fisher-Yates shuffle: position i-1 is swapped with a random one at or before it. randomInt
// counts from 1 here, hence the -1 on the index. Zero or one element leaves the loop unentered.
template <class V>
void shuffle(V& v) {
  for (size_t i = v.size(); i > 1; --i)
    std::swap(v[i - 1], v[static_cast<size_t>(mgr_game::randomInt(1, static_cast<int>(i))) - 1]);
}

}  // namespace

// Decides whether a skill goes off now. It reads monsterRole without a check, so the caller must
// make sure there is one, as monsterSpell does.
bool scn_game::skillFires(int skill, int strength) const {
  const int round = monsterRole->round;
  switch (skill) {
    // Skill 10 answers a sword clear and ignores the round. onSpellFinished sets lastClearedItem
    // to "sword" for a moment to pass this test.
    case 10: return lastClearedItem == "sword" && selfRole->hp > 0 && monsterRole->hp > 0;
    case 11: return true;
    // With strength 3, a board holding 3 bombs still lets the skill fire, while 4 bombs stop it.
    case 12: return round == 1 && static_cast<int>(ge->getCubesByType(std::string("bomb")).size()) <= strength;
    default: return skill >= 1 && skill <= 15 && round == 1;
  }
}

// Runs a skill in three stages: the banner and show, then work once the show ends, then skillWork,
// which calls finish. A call made while another skill is running is dropped without calling done.
void scn_game::monsterSpell(int skill, int strength, std::function<void()> done) {
  if (monsterSpelling) return;
  if (skill <= 0 || !monsterRole) {
    if (done) done();
    return;
  }
  monsterSpelling = false;
  // A skill that does not fire still calls done, so whatever the caller chained behind it goes on.
  if (monsterRole->hp <= 0 || !skillFires(skill, strength)) {
    if (done) done();
    return;
  }
  monsterSpelling = true;
  doPause("monster skill");
  sweepBanner("images/mskill" + std::to_string(skill) + ".png", true);
  const auto size = Engine::current().contentSize();
  const double bx = size.width / 2, by = size.height / 2 + 200, fy = size.height / 2 + 100;
  // The flag is cleared before done runs, so done may itself start another skill.
  auto finish = alive([this, skill, done] {
    monsterSpelling = false;
    if (done) done();
    if (skill == 10) doResume("skill 10 over");
    // Skill 11 resumes the board directly; the usual checks still keep a dead monster's board.
    if (skill == 11) doResume("skill 11 over");
  });
  // The monster can die during the show. The flag must be dropped here too, or later skills would
  // be refused; done is not called in that case.
  auto work = alive([this, skill, strength, finish] {
    // A monster that died while its show ran does nothing more.
    if (!monsterRole || monsterRole->hp <= 0) {
      monsterSpelling = false;
      return;
    }
    skillWork(skill, strength, finish);
  });
  // Without an effect or an emitter the work runs at once. Skipping it would leave monsterSpelling
  // set and the skill unfinished.
  auto burst = [this, bx, by, work](const std::shared_ptr<EffectBurst>& b) {
    if (auto g = b ? b->newEmitter(bx, by, work) : nullptr) view().insert(g);
    else work();
  };
  auto fx = [this, bx, fy, work](const std::string& name, int frames, double ms, double scale, double alpha) {
    playFx(view(), name, 192, frames, ms, bx, fy, scale, scale, alpha, work);
  };
  auto nineSounds = [] {
    for (int i = 1; i <= 5; ++i) playGameSound("monsterspell9", (i - 1) * 100 + mgr_game::randomInt(200, 500));
  };
  // This switch picks just sound and picture. Each branch hands work on, so the board changes when
  // the show is over.
  switch (skill) {
    case 1: playGameSound("monsterspell1"); burst(eff_steal_); break;
    case 2: fx("enemyskill3", 15, 1000, 10, 0.9); break;
    case 3: playGameSound("monsterspell2"); fx("enemyskill3", 15, 1000, 10, 0.9); break;
    case 4: playGameSound("monsterspell4"); burst(eff_ghostfire_); break;
    case 5: playGameSound("monsterspell5"); fx("enemyskill1", 10, 1000, 6, 1); break;
    case 6: playGameSound("monsterspell6"); burst(eff_brick_); break;
    case 7: playGameSound("monsterspell7"); burst(eff_sick_); break;
    case 8: playGameSound("monsterspell8"); fx("enemyskill6", 15, 1000, 8, 0.9); break;
    case 9: nineSounds(); fx("enemyskill7", 25, 1200, 8, 0.9); break;
    case 10: playGameSound("monsterspell10"); burst(eff_thorn_); break;
    case 11: playGameSound("monsterspell11"); fx("enemyskill1", 10, 800, 5, 0.9); break;
    case 12: playGameSound("monsterspell12"); fx("enemyskill9", 15, 1000, 8, 0.9); break;
    case 13: playGameSound("monsterspell4"); fx("enemyskill13", 10, 1000, 8, 0.9); break;
    case 14: nineSounds(); fx("enemyskill6", 15, 1000, 8, 0.9); break;
    case 15: playGameSound("monsterspell4"); fx("bomb", 15, 1000, 8, 0.9); break;
    default: work(); break;
  }
}

void scn_game::changeRandom(int n, const std::string& kind, bool soundEach) {
  CellList cells = ge->getCubesByType(std::nullopt);
  for (int i = 0; i < n && i < static_cast<int>(cells.size()); ++i) {
    ge->change(cells[i].x, cells[i].y, kind);
    if (soundEach) playGameSound("monsterspell2", 100 + mgr_game::randomInt(100, 300));
  }
}

// Turns up to n tiles of one kind into another, or all of them when n is nullopt. The shuffle
// makes a partial change hit random tiles: n = 3 with 5 matches changes 3 of the 5, and n = 3 with
// 2 matches changes both.
void scn_game::changeKind(const std::string& from, const std::string& to, std::optional<int> n) {
  auto cells = ge->getCubesByType(from);
  shuffle(cells);
  const int count = n ? std::min(*n, static_cast<int>(cells.size())) : static_cast<int>(cells.size());
  for (int i = 0; i < count; ++i) ge->change(cells[i].x, cells[i].y, to);
}

// Applies the skill's rules to board, hero and monster. finish is called once at the bottom; the
// branches where the hero is defeated return before it, so nothing follows a lost battle.
void scn_game::skillWork(int skill, int strength, std::function<void()> finish) {
  const auto& cfg = ge->core().config();
  switch (skill) {
    case 1: {
      static const char* kinds[] = {"fire_s", "water_s", "air_s", "earth_s"};
      // Takes strength away from one of the four elements, picked at random.
      if (spellBar) spellBar->add(kinds[mgr_game::randomInt(1, 4) - 1], -strength);
      break;
    }
    case 2: changeKind("sword", "skull", strength); break;
    case 3:
      monsterRole->hurt(-strength);
      changeRandom(strength, "bone", true);
      break;
    // In onItemClear a plain sword does no damage to a monster with this skill, but "sword_fire"
    // does. A hero with spell 5 equipped therefore gets usable swords out of the water tiles.
    case 4: changeKind("water_s", actorGame_->spellEquipped(5) ? "sword_fire" : "fire_s", std::nullopt); break;
    case 5: {
      const int skulls = vanishKind("skull");
      // Each skull taken off the board adds one to the monster's attack: 4 skulls, 4 more attack.
      monsterRole->atk += skulls;
      monsterRole->update();
      break;
    }
    case 6: changeRandom(strength, "brick", false); break;
    case 7:
      changeKind("meat", "carrion", strength);
      // Five percent of the fixed attack, rounded down: 50 gives 2, and anything below 20 gives 0.
      selfRole->addDebuff(1, std::floor(mgr_game::instance().getFixedAtk() * 0.05));
      break;
    case 8: changeRandom(strength, "mushroom", false); break;
    case 9:
      for (int i = 0; i < strength; ++i) {
        // An even chance between a whole column and a whole row, drawn again on each pass. Lines
        // may cross or repeat, so fewer tiles may change than strength suggests.
        if (mgr_game::randomInt(1, 1000) > 500) {
          const int col = mgr_game::randomInt(1, cfg.columns);
          for (int row = 1; row <= cfg.rows; ++row) ge->change(col, row, "bone");
        } else {
          const int row = mgr_game::randomInt(1, cfg.rows);
          for (int col = 1; col <= cfg.columns; ++col) ge->change(col, row, "bone");
        }
      }
      break;
    case 10:
      fxOnHero("attack", 192, 10, 1000, 2);
      selfRole->hurt(strength);
      if (selfRole->hp <= 0) {
        goDefeated();
        return;  // the battle is over: no done, no attack afterwards
      }
      break;
    case 11: changeRandom(strength, "bolt", false); break;
    case 12: {
      auto bombs = ge->getCubesByType(std::string("bomb"));
      if (bombs.empty()) {
        changeRandom(strength, "bomb", false);
        break;
      }
      const std::string k = battle_rules::bombSwapKind([](int lo, int hi) { return mgr_game::randomInt(lo, hi); });
      // Both lists are taken before any tile changes. Reading the second one after the first loop
      // would also find the fresh tiles and turn them straight back into bombs.
      auto others = ge->getCubesByType(k);
      for (const auto& c : bombs) ge->change(c.x, c.y, k);
      for (const auto& c : others) ge->change(c.x, c.y, "bomb");
      break;
    }
    case 13: {
      auto cells = ge->getCubesByType(std::string(kElements));
      shuffle(cells);
      for (int i = 0; i < strength && i < static_cast<int>(cells.size()); ++i) {
        auto& cube = ge->core().getCubeByPos(cells[i].x, cells[i].y);
        // Tiles that are already sealed still use up a draw: strength 3 with one sealed tile among
        // the three adds 2 seals.
        if (cube && !cube->isSeal) ge->core().sealAt(cells[i].x, cells[i].y);
      }
      break;
    }
    // Negative damage for exactly the missing health: at 30 of 80 this is hurt(-50).
    case 14: monsterRole->hurt(-(monsterRole->maxhp - monsterRole->hp)); break;
    case 15: {
      auto bombs = ge->getCubesByType(std::string("bomb"));
      if (bombs.empty()) break;
      // The hero is hit for all the bombs on the board, while at most strength of them are removed
      // below. With 5 bombs and strength 2, the hit counts 5 and 3 bombs stay.
      onItemClear("bomb", static_cast<int>(bombs.size()));
      if (isDefeated) return;
      for (int i = 0; i < strength && i < static_cast<int>(bombs.size()); ++i)
        ge->discardAt(bombs[i].x, bombs[i].y, true);
      ge->regroup();
      break;
    }
    default: break;
  }
  finish();
}
