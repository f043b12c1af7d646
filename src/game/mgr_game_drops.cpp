/*
 * Draws drops in two steps: one id is picked from a comma-separated list, then a roll from 1 to
 * 100 is held against that item's rate. An empty text means no drop.
 */
#include "game/mgr_game.h"
#include "game/model_store.h"

namespace {

// Empty pieces are kept, so "a,,b" gives three and the blank one takes part in the draw.
std::vector<std::string> splitAt(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    size_t at = s.find(sep, start);
    if (at == std::string::npos) at = s.size();
    out.push_back(s.substr(start, at - start));
    start = at + 1;
  }
  return out;
}

}  // namespace

std::string mgr_game::getRandomItem(const std::string& list) {
  if (list.empty()) return "";
  auto ids = splitAt(list, ',');
  const std::string& id = ids[randomInt(1, static_cast<int>(ids.size())) - 1];
  const ItemRecord* item = findItem(id);
  if (!item) return "";
  // A rate of 30 drops on rolls 1 to 30.
  return randomInt(1, 100) <= item->rate ? id : "";
}

std::string mgr_game::getMonsterRandomItem(int monsterId) {
  const MonsterRecord* m = findMonster(monsterId);
  return m ? getRandomItem(m->items) : "";
}
