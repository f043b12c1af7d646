#pragma once

#include <array>
#include <optional>
#include <string>

// The Hole's own bookkeeping, apart from the board and the screen: the level counter, the
// chests won and whether a chest stands on the board.
class HoleRules {
 public:
  // The drawn tile kinds, then the chests (board kind indices 7..10).
  static constexpr std::array<const char*, 6> ICONS = {"ti_pop_stone", "ti_pop_air", "ti_pop_fire",
                                                       "ti_pop_water", "ti_pop_earth", "ti_pop_coin"};
  static constexpr std::array<const char*, 4> CHESTS = {"chest_1", "chest_2", "chest_3", "chest_4"};

  // What one reported clear asks of the scene.
  struct Clear {
    int chestTier = 0;      // 1..4 when a chest was cleared
    std::string spellKind;  // "fire_s".."earth_s" to charge, or ""
    int coins = 0;          // coins to pay
  };

  int level = 1;
  std::array<int, 4> chests{};  // tiers 1..4
  bool chestAppeared = false;

  // The chest tier a new chest gets at a level. The bands leave 200 and 400 open; a level
  // there still counts as the lower band, so a tier is only reached after passing its start.
  [[nodiscard]] static int tierFor(int level);
  // The 1..4 tier of a chest kind, 0 for any other kind.
  [[nodiscard]] static int chestTierOf(const std::string& kind);

  // One cube of a pushed row with its draw (1..1000): the board kind index of a chest, or
  // nothing to keep the drawn kind. At most one chest stands at a time.
  std::optional<int> onAppend(int draw);
  // A reported clear of `count` tiles of `kind`: every report raises the level by one.
  Clear onClear(const std::string& kind, int count);
  // The fire spell: whatever chest stood is no longer watched for.
  void onFireSpell() { chestAppeared = false; }
};
