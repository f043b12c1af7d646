/*
 * Keeps achievement progress, dungeon, monster and tour flags and the coin count on top of the
 * model store. Progress lives under "achi." plus the id, and getAchi copies it into the record in
 * data_.achiData before anything is decided. setAchi and addAchi stop at a complete record and
 * otherwise hand the new value to moveAchi. getDungeonPercent also feeds setAchi, so asking for a
 * percentage can complete an achievement.
 */
#include <algorithm>
#include <cmath>

#include "game/cst.h"
#include "game/mgr_game.h"
#include "game/model_store.h"

long long mgr_game::getCoins() const {
  return std::max<long long>(0, model::wholeOf(cst::KEY_COINS));
}

std::optional<AchievementRecord> mgr_game::getAchi(int id) {
  auto it = data_.achiData.find(id);
  if (it == data_.achiData.end()) {
    model::warnOnce("unknown achievement " + std::to_string(id));
    return std::nullopt;
  }
  // The stored value replaces the one in memory on each read. Callers get a copy, which keeps the
  // progress from before their change.
  it->second.current = static_cast<double>(model::wholeOf("achi." + std::to_string(id)));
  return it->second;
}

namespace {

// Stores new progress unless the achievement is complete; the call that completes it tips.
void moveAchi(mgr_game& game, int id, double progress, std::optional<AchievementRecord> rec) {
  game.set("achi." + std::to_string(id), progress);
  if (progress >= rec->count) {
    game.showtip("tip.finish_achi", game.lang("achi." + std::to_string(id) + ".name"));
  }
}

}  // namespace

void mgr_game::setAchi(int id, double value) {
  auto rec = getAchi(id);
  // The hub sets the dungeon achievements on every visit; unchanged progress writes nothing.
  if (!rec || rec->current >= rec->count || value == rec->current) return;
  data_.achiData[id].current = value;
  moveAchi(*this, id, value, rec);
}

void mgr_game::addAchi(int id, double delta) {
  auto rec = getAchi(id);
  // With a count of 10 and progress 8, adding 3 stores 11 and tips; a further call ends here.
  if (!rec || rec->current >= rec->count || delta == 0) return;
  double progress = rec->current + delta;
  data_.achiData[id].current = progress;
  moveAchi(*this, id, progress, rec);
}

int mgr_game::getDungeonPercent(int dungeonId) {
  int n = 0;
  for (int f = 1; f <= 9; ++f) {
    if (model::store().getBool("dungeon." + std::to_string(dungeonId) + "." + std::to_string(f))) ++n;
  }
  const auto* d = findDungeon(dungeonId);
  if (d && d->achi > 0) setAchi(d->achi, n);
  // Whole-number division: 4 of 9 give 44, and 100 needs all nine.
  return n * 100 / 9;
}

bool mgr_game::getMonsterUnlocked(int id) const {
  return model::store().getBool("monster." + std::to_string(id));
}

bool mgr_game::getTour(int n) const { return model::store().getBool("tour." + std::to_string(n)); }

void mgr_game::finishTour(int n) { model::store().set("tour." + std::to_string(n), true); }
