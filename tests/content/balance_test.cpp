// The balance tables of docs/balance.md, recomputed from the data with the battle's own rules,
// so the document cannot drift from the tables; and the few limits the curve must keep.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_rules.h"
#include "content/content_data.h"

using namespace content;

namespace {

// Each name gets "1" appended to form the id of its chain's first grade, such as "weapon1"; heroAt
// finds the later grades through the "upgrade" fields.
const char* kChains[] = {"weapon", "armor", "shield", "jewel", "shoes"};

// The defaults are the hero of level 1 before any gain or gear: 1 attack and 30 HP.
struct Hero {
  int baseAtk = 1, baseHp = 30, gearAtk = 0, gearHp = 0;
  [[nodiscard]] int atk() const { return baseAtk + gearAtk; }
  [[nodiscard]] int hp() const { return baseHp + gearHp; }
};

// A hero of level L who took the attack gain on even levels and the HP gain on odd ones, with
// every chain upgraded to the best grade the level allows.
Hero heroAt(int level) {
  const auto& t = tables();
  Hero h;
  // Starts at 2 because level 1 brings no gain: a level 5 hero has the attack of records 2 and 4
  // and the HP of records 3 and 5.
  for (int l = 2; l <= level; ++l) {
    const json& rec = byId(t.levels, l);
    if (l % 2 == 0) h.baseAtk += int(num(rec, "atk"));
    else h.baseHp += int(num(rec, "hp"));
  }
  for (const char* chain : kChains) {
    std::string id = std::string(chain) + "1", best = id;
    // Follows the chain to its end instead of stopping at the first locked grade, so the last
    // grade with an unlock at or below the level wins. The first grade is worn whatever its unlock
    // says. The "upgrade" links must not form a loop, or this never ends.
    while (!id.empty() && t.items.contains(id)) {
      if (num(t.items[id], "unlock") <= level) best = id;
      id = str(t.items[id], "upgrade");
    }
    h.gearAtk += int(num(t.items[best], "atk"));
    h.gearHp += int(num(t.items[best], "hp"));
  }
  return h;
}

// One action on average: a three-tile sword group four times in five (spells, healing and
// coins fill the rest).
double damagePerAction(int atk) { return 0.8 * battle_rules::swordDamage(atk, 3, false, 0); }

// Replaces the random roll with a function that ignores its range and returns r, then averages
// over r = 1 to level. At level 3 that is the mean of the coins for rolls 1, 2 and 3. The level
// must be at least 1, as it is the divisor.
double meanKillCoins(const json& dungeon) {
  int level = int(num(dungeon, "level"));
  double sum = 0;
  for (int r = 1; r <= level; ++r)
    sum += battle_rules::killCoins(level, num(dungeon, "ratio"), [r](int, int) { return r; });
  return sum / level;
}

// Reads the comma-separated monster ids of floor f. A missing or empty field gives an empty list,
// so that floor adds no hits and no kill experience.
std::vector<int> floorMonsters(const json& dungeon, int f) {
  std::vector<int> out;
  for (auto& s : split(str(dungeon, ("floor_" + std::to_string(f)).c_str()), ',')) out.push_back(std::atoi(s.c_str()));
  return out;
}

// The last level before the next dungeon opens: if that one unlocks at 7, the band ends at 6.
// Dungeons from 10 on end at 59, the last level to climb from, since figures caps heroes at 60.
int bandEnd(int d) { return d < 10 ? int(num(byId(tables().dungeons, d + 1), "unlock")) - 1 : 59; }

std::string fixed(double v, int digits) {
  std::ostringstream o;
  o << std::fixed << std::setprecision(digits) << v;
  return o.str();
}

// tapsMin starts huge so that the first ordinary monster lowers it, and a tapsMax still at 0 means
// the dungeon has none. The fields expNeed, passes and gearCost stay 0 above dungeon 10, where
// figures does not fill them.
struct DungeonFigures {
  int tapsMin = 1 << 30, tapsMax = 0, bossTaps = 0;
  double hurtPct = 0, passes = 0, expPass = 0;
  int expNeed = 0;
  double awardFirst = 0, awardRepeat = 0, kills = 0, gearCost = 0;
};

DungeonFigures figures(int d) {
  const auto& t = tables();
  const json& dg = byId(t.dungeons, d);
  DungeonFigures out;
  int dlevel = int(num(dg, "level"));
  // Two heroes are in play: this one, at the dungeon's level, supplies the HP that hurtPct is
  // measured against, while each monster is fought by a hero of the monster's own level.
  Hero at = heroAt(std::min(60, dlevel));
  double hurt = 0;
  for (int f = 1; f <= 9; ++f) {
    double floorHurt = 0;
    for (int id : floorMonsters(dg, f)) {
      const json& m = byId(t.monsters, id);
      Hero h = heroAt(std::min(60, int(num(m, "level"))));
      // Rounded up because a started action counts whole: 25 HP against 8 damage per action is
      // 3.125, so 4 taps.
      int taps = int(std::ceil(num(m, "hp") / damagePerAction(h.atk())));
      if (flag(m, "is_boss")) {
        out.bossTaps = std::max(out.bossTaps, taps);
      } else {
        out.tapsMin = std::min(out.tapsMin, taps);
        out.tapsMax = std::max(out.tapsMax, taps);
      }
      // A monster strikes once per atk_round actions and only full rounds count: 7 taps against a
      // round of 3 give 2 hits.
      floorHurt += std::floor(taps / num(m, "atk_round")) * num(m, "atk");
      out.expPass += std::floor(num(m, "exp") * battle_rules::killExpFactor(dlevel - int(num(m, "level"))));
    }
    hurt = std::max(hurt, floorHurt);
    std::string key = "floor_" + std::to_string(f);
    out.expPass += std::floor(num(dg, (key + "_exp").c_str()) * battle_rules::floorExpFactor(0));
    double award = num(dg, (key + "_award_coins").c_str());
    // Doubled by the coin factor and divided by the nine floors, so both award figures are means
    // per floor.
    out.awardFirst += 2 * award / 9;
    out.awardRepeat += 2 * battle_rules::floorAward(int(award), true) / 9.0;
  }
  out.hurtPct = 100 * hurt / at.hp();
  // Must follow the floor loop and come before passes is computed, so that kill and floor
  // experience are both doubled in the divisor.
  out.expPass *= 2;
  out.kills = 3 * 2 * meanKillCoins(dg);
  if (d <= 10) {
    for (int l = int(num(dg, "unlock")); l <= bandEnd(d); ++l) out.expNeed += int(num(byId(t.levels, l), "exp"));
    out.passes = out.expNeed / out.expPass;
    // An item's price counts only when another item upgrades to it, in the dungeon whose level
    // band holds its unlock. A grade that no item leads to therefore adds nothing.
    for (auto it = t.items.begin(); it != t.items.end(); ++it) {
      std::string next = str(*it, "upgrade");
      if (next.empty()) continue;
      int u = int(num(t.items[next], "unlock"));
      if (u >= int(num(dg, "unlock")) && u <= bandEnd(d)) out.gearCost += num(t.items[next], "price");
    }
  }
  return out;
}

double shopPrice(const std::string& id) {
  for (auto& row : tables().shop)
    if (str(row, "itemId") == id) return num(row, "price");
  return 0;
}

std::string renderTables() {
  const auto& t = tables();
  std::ostringstream o;
  o << "### Hero by level\n\n"
    << "Attack gains taken on even levels, HP gains on odd ones; every chain at the best grade the level allows.\n\n"
    << "| level | exp to leave it | base atk | base HP | gear atk | gear HP | atk | HP |\n"
    << "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (int l : {1, 3, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60}) {
    Hero h = heroAt(l);
    o << "| " << l << " | " << int(num(byId(t.levels, l), "exp")) << " | " << h.baseAtk << " | " << h.baseHp << " | "
      << h.gearAtk << " | " << h.gearHp << " | " << h.atk() << " | " << h.hp() << " |\n";
  }
  o << "\n### Monsters by dungeon\n\n"
    << "Taps: actions to kill a monster for a hero of the monster's level, an action dealing "
       "0.8 × a three-tile sword group. Hurt: the worst floor's monster hits without healing, in % of the "
       "hero's HP at the dungeon's level.\n\n"
    << "| dungeon | opens | level | ratio | monster HP | monster atk | rounds | taps | boss taps | hurt per floor |\n"
    << "|---:|---:|---:|---:|---|---|---|---|---:|---:|\n";
  for (int d = 1; d <= 11; ++d) {
    const json& dg = byId(t.dungeons, d);
    int hpMin = 1 << 30, hpMax = 0, atkMin = 1 << 30, atkMax = 0, rMin = 99, rMax = 0;
    for (auto& m : t.monsters) {
      // These ranges go by the monster's own "dungeon" field and include bosses, while the taps
      // from figures go by the floor lists and keep bosses apart.
      if (int(num(m, "dungeon")) != d) continue;
      hpMin = std::min(hpMin, int(num(m, "hp")));
      hpMax = std::max(hpMax, int(num(m, "hp")));
      atkMin = std::min(atkMin, int(num(m, "atk")));
      atkMax = std::max(atkMax, int(num(m, "atk")));
      rMin = std::min(rMin, int(num(m, "atk_round")));
      rMax = std::max(rMax, int(num(m, "atk_round")));
    }
    DungeonFigures f = figures(d);
    std::string taps = f.tapsMax ? std::to_string(f.tapsMin) + "–" + std::to_string(f.tapsMax) : "–";
    o << "| " << d << " | " << int(num(dg, "unlock")) << " | " << int(num(dg, "level")) << " | "
      << num(dg, "ratio") << " | " << hpMin << "–" << hpMax << " | " << atkMin << "–" << atkMax << " | " << rMin
      << "–" << rMax << " | " << taps << " | " << f.bossTaps << " | " << int(std::round(f.hurtPct)) << "% |\n";
  }
  o << "\n### Experience\n\n"
    << "One pass: every floor won once at the dungeon's level, kill and floor experience, times the factor 2.\n\n"
    << "| dungeon | levels | exp to climb them | exp per pass | passes |\n|---:|---|---:|---:|---:|\n";
  for (int d = 1; d <= 10; ++d) {
    DungeonFigures f = figures(d);
    o << "| " << d << " | " << int(num(byId(t.dungeons, d), "unlock")) << "–" << bandEnd(d) << " | " << f.expNeed
      << " | " << int(f.expPass) << " | " << fixed(f.passes, 2) << " |\n";
  }
  o << "\n### Coins\n\n"
    << "Per floor, times the coin factor 2: the award of a first and of a repeated win, and the mean kill "
       "coins of three monsters (coin tiles come on top). Upgrades: the price of every grade that opens "
       "within the dungeon's levels.\n\n"
    << "| dungeon | award, first | award, repeat | kills | upgrades in its levels | upgrades ÷ first wins |\n"
    << "|---:|---:|---:|---:|---:|---:|\n";
  for (int d = 1; d <= 10; ++d) {
    DungeonFigures f = figures(d);
    double perFloor = f.awardFirst + f.kills;
    o << "| " << d << " | " << int(std::round(f.awardFirst)) << " | " << int(std::round(f.awardRepeat)) << " | "
      << int(std::round(f.kills)) << " | " << int(f.gearCost) << " | " << fixed(f.gearCost / perFloor, 1) << " |\n";
  }
  o << "\nShop: Red Potion " << shopPrice("item15") << ", Greater Potion " << shopPrice("item16")
    << ", Grand Potion " << shopPrice("item17") << ", Phoenix Draught " << shopPrice("item18") << ", Dungeon Key "
    << shopPrice("item114") << "; a second bag 1500, a third 3000.\n";
  return o.str();
}

// Returns the text between the markers, or "" when the file cannot be read or the markers are
// missing or reversed, which never equals the rendered tables. The begin marker includes its
// newline, so the result starts at the first heading and keeps the newline that renderTables ends
// with.
std::string documented() {
  std::ifstream in(std::string(QM_SOURCE_DIR) + "/docs/balance.md");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string doc = ss.str();
  const std::string begin = "<!-- tables: begin -->\n", end = "<!-- tables: end -->";
  auto a = doc.find(begin), b = doc.find(end);
  if (a == std::string::npos || b == std::string::npos || b < a) return "";
  return doc.substr(a + begin.size(), b - a - begin.size());
}

}  // namespace

TEST(ContentBalance, DocumentShowsTheCurveOfTheData) {
  std::string fresh = renderTables();
  // Written before the comparison, so a failing run leaves the fresh tables to paste. The
  // temporary stream closes at the end of this statement.
  std::ofstream(std::string(QM_RES_DIR) + "/../balance_tables.md") << fresh;
  EXPECT_TRUE(documented() == fresh) << "docs/balance.md is stale: paste build/balance_tables.md between its markers";
}

TEST(ContentBalance, EveryDungeonIsClimbedInOneToThreePasses) {
  for (int d = 1; d <= 10; ++d) {
    double passes = figures(d).passes;
    EXPECT_GE(passes, 1.0) << "dungeon " << d << " levels the hero past the next dungeon in one pass";
    EXPECT_LE(passes, 3.0) << "dungeon " << d << " needs too much grinding";
  }
}

TEST(ContentBalance, FightsTakeAHandfulOfTapsAndFloorsCanBeSurvived) {
  for (int d = 1; d <= 11; ++d) {
    DungeonFigures f = figures(d);
    SCOPED_TRACE("dungeon " + std::to_string(d));
    if (f.tapsMax) {
      EXPECT_GE(f.tapsMin, 3);
      EXPECT_LE(f.tapsMax, 20);
    }
    EXPECT_GE(f.bossTaps, 8);
    EXPECT_LE(f.bossTaps, 30);
    // The hits are counted without healing, so more than 100 is allowed: a hero with 200 HP may
    // face up to 300 damage on the worst floor.
    EXPECT_LE(f.hurtPct, 150) << "a floor's hits far beyond the hero's HP";
  }
}

TEST(ContentBalance, UpgradesCostAFewFloorsOfIncome) {
  for (int d = 1; d <= 10; ++d) {
    DungeonFigures f = figures(d);
    // Income is a first win's award plus the kill coins: at 200 coins per floor, the dungeon's
    // upgrades must cost between 600 and 2000.
    double perFloor = f.awardFirst + f.kills;
    EXPECT_LE(f.gearCost, 10 * perFloor) << "dungeon " << d << ": gear out of reach";
    EXPECT_GE(f.gearCost, 3 * perFloor) << "dungeon " << d << ": coins pile up with nothing to buy";
  }
}
