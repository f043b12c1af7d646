/*
 * Works out battle numbers as plain functions that keep no state; chance comes in through the draw
 * argument, so scripted draws give repeatable results. Fractions are cut by floorSafe, and the
 * order of multiplying and cutting is part of each rule. An attacking spell passes through the
 * resistance test, base damage, light or heavy factor, and then buff and bonus.
 */
#include "battle/battle_rules.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace battle_rules {

namespace {

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    part.erase(0, part.find_first_not_of(" \t"));
    // A part of blanks only is already empty here; npos + 1 wraps to 0, so the erase stays valid
    // and the part is dropped.
    part.erase(part.find_last_not_of(" \t") + 1);
    if (!part.empty()) out.push_back(part);
  }
  return out;
}

}  // namespace

long long roundHalfUp(double x) { return static_cast<long long>(std::floor(x + 0.5 + 1e-9)); }

// 0.29 * 100 is stored as 28.999999999999996; the small addition makes it 29 instead of 28.
long long floorSafe(double x) { return static_cast<long long>(std::floor(x + 1e-9)); }

int attackPercent(int count) { return count * 10; }

// Doubling follows rounding: attack 15 with 3 tiles gives 4.5, rounded to 5, then 10, not 9.
int swordDamage(int atk, int count, bool plainSword, int monsterSkill) {
  if (plainSword && (monsterSkill == 4 || monsterSkill == 11)) return 0;
  return std::max(0, boltDamage(atk, count)) * 2;
}

int boltDamage(int atk, int count) {
  // round(atk x count / 10) in whole numbers, so 4.5 is exactly 5.
  long long n = static_cast<long long>(atk) * count;
  if (n <= 0) return 0;
  return static_cast<int>((n + 5) / 10);
}

int meatHeal(int count, double ratio) {
  return static_cast<int>(floorSafe(count + count * (ratio * 0.3)));
}

// Pays at least 2: 3 books at ratio 1 from monster 1 come to 1.8, cut to 1 and raised to 2.
int bookExp(int count, double ratio, int monsterId) {
  return std::max(2, static_cast<int>(floorSafe(count * (ratio + monsterId) * 0.3)));
}

// The whole-number division adds 5 per full ten levels, so level 29 adds 10.
int carrionDebuff(int count, int heroLevel) { return count + (heroLevel / 10) * 5; }

int bombHurt(int count) { return count * 20; }

int mushroomHeal(int count) { return count * 10; }

int spellBaseDamage(int atk, int percent) {
  return std::max(1, static_cast<int>(floorSafe(static_cast<double>(atk) * percent / 100.0)));
}

// Whole trimmed entries are compared, so part of a name does not match, and an empty type is never
// resisted because empty entries are dropped.
bool isResisted(const std::string& type, const std::string& resist) {
  for (const auto& r : splitList(resist))
    if (r == type) return true;
  return false;
}

// The buff comes before the bonus: 10 becomes 20, then 22 + 1 = 23. The + 1 makes the bonus count
// even on tiny damage.
static int withBuffAndBonus(int damage, bool buffed, bool bonusItem) {
  if (buffed) damage *= 2;
  if (bonusItem) damage = static_cast<int>(floorSafe(damage * 1.1)) + 1;
  return damage;
}

// Resistance ends the rule before buff or bonus can add anything. Attack 50 at 90 per cent is 45;
// heavy makes it 67, the buff 134 and the bonus item 148. A light hit of base 1 is cut to 0.
SpellHit spellHit(int atk, int percent, const std::string& type, const std::string& resist,
                  const std::string& light, const std::string& heavy, bool buffed,
                  bool bonusItem) {
  if (isResisted(type, resist)) return {"resist", 0};
  int damage = spellBaseDamage(atk, percent);
  std::string state = "normal";
  if (!type.empty() && type == light) {
    damage = static_cast<int>(floorSafe(damage * 0.5));
    state = "light";
  } else if (!type.empty() && type == heavy) {
    damage = static_cast<int>(floorSafe(damage * 1.5));
    state = "heavy";
  }
  return {state, withBuffAndBonus(damage, buffed, bonusItem)};
}

int spellHeal(int atk, int percent, bool buffed, bool bonusItem) {
  return withBuffAndBonus(spellBaseDamage(atk, percent), buffed, bonusItem);
}

int skullHeal(int maxHp, int skulls) {
  return static_cast<int>(floorSafe(maxHp * (skulls * 2 / 100.0)));
}

int killCoins(int dungeonLevel, double ratio, const Draw& draw) {
  // The upper bound is kept at 1 or more so the draw's range is valid for level 0. A draw of 7 at
  // ratio 1.5 pays 5.
  int r = draw(1, std::max(1, dungeonLevel));
  return static_cast<int>(floorSafe(std::min(100.0, r * ratio / 2.0)));
}

int floorAward(int award, bool wonBefore) {
  return wonBefore ? static_cast<int>(floorSafe(award * 0.33)) : award;
}

// Each limit belongs to its own step: 5 still pays in full, 6 pays half. A hero below the monster
// has a negative d and also gets 1.0.
double killExpFactor(int d) {
  if (d <= 5) return 1.0;
  if (d <= 8) return 0.5;
  if (d <= 10) return 0.25;
  if (d <= 15) return 0.2;
  return 0.1;
}

double floorExpFactor(int d) {
  if (d <= 2) return 1.0;
  if (d <= 4) return 0.5;
  if (d <= 6) return 0.25;
  if (d <= 8) return 0.2;
  return 0.1;
}

// Wave 1 and the tens up to 90 return 1 without using a draw. Wave 25 falls in the band up to 29
// and draws 2 to 4; wave 100 is past the bands and draws 7 to 10.
int survivalCap(int wave, const Draw& draw) {
  if (wave <= 1 || (wave % 10 == 0 && wave <= 90)) return 1;
  struct Band {
    int below;  // waves up to this one
    int lo, hi;
  };
  // The first band that fits wins, so the limits must stay in rising order.
  static constexpr Band bands[] = {{9, 1, 2},  {19, 2, 3}, {29, 2, 4}, {39, 3, 5}, {49, 4, 5},
                                   {59, 5, 6}, {69, 5, 7}, {79, 6, 7}, {89, 6, 8}};
  for (const auto& b : bands)
    if (wave <= b.below) return draw(b.lo, b.hi);
  return draw(7, 10);
}

// Every step makes a fresh draw, reached only if the steps before missed: 5 per cent, then 15, 15,
// 45 and 15. A step that hits an item already owned ends the chain with nothing instead of trying
// the next one.
std::optional<std::string> fallbackAward(int heroLevel,
                                         const std::function<bool(const std::string&)>& owns,
                                         const Draw& draw) {
  auto unlessOwned = [&](std::string id) -> std::optional<std::string> {
    if (owns(id)) return std::nullopt;
    return id;
  };
  // The draw comes before the level test, so heroes below level 10 use it up too.
  if (draw(1, 1000) > 950 && heroLevel >= 10) return std::string("item114");
  if (draw(1, 1000) > 850) return unlessOwned("item76");
  if (draw(1, 1000) > 850) return unlessOwned("item86");
  if (draw(1, 1000) > 550) return unlessOwned("item113");
  if (draw(1, 1000) > 850) return unlessOwned("item" + std::to_string(draw(90, 98)));
  return std::nullopt;
}

std::optional<std::string> monsterDrop(
    const std::vector<std::string>& items,
    const std::function<std::optional<int>(const std::string&)>& rateOf, const Draw& draw) {
  if (items.empty()) return std::nullopt;
  // The draw counts from 1, the vector from 0.
  const std::string& id = items[draw(1, static_cast<int>(items.size())) - 1];
  auto rate = rateOf(id);
  if (!rate) return std::nullopt;
  // A rate of 25 keeps the item on draws 1 to 25; a rate of 0 never does.
  if (draw(1, 100) <= *rate) return id;
  return std::nullopt;
}

bool hasDroppable(const std::vector<std::string>& items,
                  const std::function<std::optional<int>(const std::string&)>& rateOf) {
  for (const auto& id : items) {
    auto rate = rateOf(id);
    if (rate && *rate > 0) return true;
  }
  return false;
}

// Later draws happen only after a miss, so the real shares are meat 30 per cent, skull 35, coin
// 24.5 and sword 10.5.
std::string bombSwapKind(const Draw& draw) {
  if (draw(1, 1000) > 700) return "meat";
  if (draw(1, 1000) > 500) return "skull";
  if (draw(1, 1000) > 300) return "coin";
  return "sword";
}

}  // namespace battle_rules
