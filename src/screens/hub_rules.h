#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

// The hub's and the floor chooser's rules, over "is floor f of dungeon d cleared".
namespace hub {

using Cleared = std::function<bool(int dungeon, int floor)>;

// The settings flag of a cleared floor.
bool floorCleared(int dungeon, int floor);

// The dungeon whose floors open dungeon d early: the one before it (dungeon 1 counts itself).
[[nodiscard]] int previousDungeon(int d);

// The row's look: locked while the hero is below `unlock`, unless the previous dungeon's last
// floor is cleared.
[[nodiscard]] bool looksLocked(int d, int unlock, int heroLevel, const Cleared& cleared);

// A tap is more lenient than the look: floor 3 of the previous dungeon is enough.
[[nodiscard]] bool tapRefused(int d, int unlock, int heroLevel, const Cleared& cleared);

// Whole percent of the nine floors cleared, rounded down.
[[nodiscard]] int percent(int d, const Cleared& cleared);

struct FloorState {
  bool cleared = false;
  bool open = false;     // floor 1, or the floor before it cleared
  bool focused = false;  // open and not yet cleared
};
[[nodiscard]] FloorState floorState(int d, int f, const Cleared& cleared);

// The hub parameter `popIdx`: the dungeon to reopen, or -1 (absent, not a number, not above 0).
[[nodiscard]] int popIdxOf(const nlohmann::json& params);

// The level achievements (12 to 16) the hero of `level` has earned.
[[nodiscard]] std::vector<int> levelAchievements(int level);

}  // namespace hub
