#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The numbers of a battle, free of display and timing: what a cleared group, a spell,
// a kill or a won floor is worth. The battle scene plays the animations around them.
namespace battle_rules {

// A uniform draw from lo..hi inclusive (the scene passes the game's random generator).
using Draw = std::function<int(int lo, int hi)>;

// x to the nearest whole number, halves up (for x >= 0).
[[nodiscard]] long long roundHalfUp(double x);
// floor() that forgives the last bit of a product such as 10 * 0.3.
[[nodiscard]] long long floorSafe(double x);

// Attack percent a group of `count` tiles shows: 10 per tile.
[[nodiscard]] int attackPercent(int count);
// Damage of a sword group: 2 x round(atk x count / 10). Plain swords do nothing to
// monsters whose skill is 4 or 11; fire swords always bite.
[[nodiscard]] int swordDamage(int atk, int count, bool plainSword, int monsterSkill);
// Damage of a bolt group: round(atk x count / 10).
[[nodiscard]] int boltDamage(int atk, int count);
[[nodiscard]] int meatHeal(int count, double ratio);
[[nodiscard]] int bookExp(int count, double ratio, int monsterId);
[[nodiscard]] int carrionDebuff(int count, int heroLevel);
[[nodiscard]] int bombHurt(int count);
// Amount the monster heals from mushrooms (a negative hurt).
[[nodiscard]] int mushroomHeal(int count);

// A spell's base damage from the hero's attack: max(1, floor(atk x percent / 100)).
[[nodiscard]] int spellBaseDamage(int atk, int percent);

struct SpellHit {
  std::string state;  // "normal", "light", "heavy" or "resist"
  int damage = 0;
};
// The whole damage rule of an attacking spell against a monster's resist / light / heavy
// lists; `buffed` doubles it, `bonusItem` adds floor(x 1.1) + 1.
[[nodiscard]] SpellHit spellHit(int atk, int percent, const std::string& type,
                                const std::string& resist, const std::string& light,
                                const std::string& heavy, bool buffed, bool bonusItem);
// True when `type` is one of the comma-separated entries of `resist`.
[[nodiscard]] bool isResisted(const std::string& type, const std::string& resist);
// A healing spell's amount (plain damage, no light/heavy), with buff and bonus item.
[[nodiscard]] int spellHeal(int atk, int percent, bool buffed, bool bonusItem);
// Spell 20: 2 per cent of the maximum HP per skull.
[[nodiscard]] int skullHeal(int maxHp, int skulls);

// Coins a kill pays before the coin factor: floor(min(100, r x ratio / 2)), r in 1..level.
[[nodiscard]] int killCoins(int dungeonLevel, double ratio, const Draw& draw);
// Award coins of a won floor; a repeat pays a third.
[[nodiscard]] int floorAward(int award, bool wonBefore);
// Experience factors by level difference d = hero level - monster (or dungeon) level.
[[nodiscard]] double killExpFactor(int d);
[[nodiscard]] double floorExpFactor(int d);

// Highest dungeon a survival wave may draw its monster from.
[[nodiscard]] int survivalCap(int wave, const Draw& draw);

// The fallback chain of a monster's award when its own drop gave nothing.
// `owns(itemId)` tells whether the bags hold one already.
[[nodiscard]] std::optional<std::string> fallbackAward(int heroLevel,
                                                       const std::function<bool(const std::string&)>& owns,
                                                       const Draw& draw);

// The monster's own drop: one id of its list with equal chance, kept when 1..100 <= rate.
// `rateOf` returns nullopt for ids without an item record.
[[nodiscard]] std::optional<std::string> monsterDrop(
    const std::vector<std::string>& items,
    const std::function<std::optional<int>(const std::string&)>& rateOf, const Draw& draw);
// True when some id of the list has a record with rate above 0 (a guaranteed draw can end).
[[nodiscard]] bool hasDroppable(const std::vector<std::string>& items,
                                const std::function<std::optional<int>(const std::string&)>& rateOf);

// Kind a bomb swap (skill 12) turns the bombs into.
[[nodiscard]] std::string bombSwapKind(const Draw& draw);

}  // namespace battle_rules
