/*
 * Decides locks, progress and earned achievements from plain numbers and a lookup the caller
 * passes in. Only floorCleared reads the settings, and callers can hand it over as that lookup.
 */
#include "screens/hub_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/mgr_settings.h"

namespace hub {

bool floorCleared(int dungeon, int floor) {
  return mgr_settings::instance().getBool("dungeon." + std::to_string(dungeon) + "." + std::to_string(floor));
}

int previousDungeon(int d) { return std::max(1, d - 1); }

bool looksLocked(int d, int unlock, int heroLevel, const Cleared& cleared) {
  return heroLevel < unlock && !cleared(previousDungeon(d), 9);
}

// With unlock 10, a level 7 hero and floors 1 to 3 of the previous dungeon cleared, the row looks
// locked but the tap is accepted.
bool tapRefused(int d, int unlock, int heroLevel, const Cleared& cleared) {
  return heroLevel < unlock && !cleared(previousDungeon(d), 3);
}

int percent(int d, const Cleared& cleared) {
  int n = 0;
  for (int f = 1; f <= 9; ++f) n += cleared(d, f) ? 1 : 0;
  // Multiplying first keeps the integer division useful: 5 floors give 500 / 9 = 55, and all 9
  // give exactly 100.
  return n * 100 / 9;
}

FloorState floorState(int d, int f, const Cleared& cleared) {
  FloorState s;
  s.cleared = cleared(d, f);
  // Floor 1 ends the test early, so floor 0 is never looked up.
  s.open = f == 1 || cleared(d, f - 1);
  s.focused = s.open && !s.cleared;
  return s;
}

int popIdxOf(const nlohmann::json& params) {
  if (!params.is_object() || !params.contains("popIdx")) return -1;
  const auto& v = params["popIdx"];
  if (!v.is_number()) return -1;
  const double n = v.get<double>();
  // The range is checked on the double, since casting one that does not fit an int is undefined.
  // The cast drops fractions: 2.7 gives 2.
  if (!std::isfinite(n) || n <= 0 || n > 1000) return -1;
  return static_cast<int>(n);
}

std::vector<int> levelAchievements(int level) {
  // Pairs of achievement and the level it needs; level 20 earns 12, 13 and 14.
  static const std::pair<int, int> kThresholds[] = {{12, 2}, {13, 10}, {14, 20}, {15, 40}, {16, 60}};
  std::vector<int> out;
  for (const auto& [achi, lv] : kThresholds)
    if (level >= lv) out.push_back(achi);
  return out;
}

}  // namespace hub
