/*
 * Pins the battle's damage, healing, reward and survival rules to worked numbers. Plain formulas
 * are called directly with their inputs, while rules that depend on chance receive a Draw
 * function. Scripted supplies most of these from a fixed queue, so a test checks the result
 * together with the number, order and range of the draws behind it. Many inputs sit on both sides
 * of a threshold, so moving a limit by one breaks a test.
 */
#include "battle/battle_rules.h"

#include <deque>

#include <gtest/gtest.h>

using namespace battle_rules;

namespace {

// Hands out scripted draws in order; fails the test when it runs dry or a draw is out of range.
struct Scripted {
  std::deque<int> values;
  // The function keeps a pointer to this Scripted, which must outlive it. Functions from the same
  // object share one queue, so a second call reads on where the first stopped. Values left over go
  // unnoticed unless the test checks `values` itself.
  Draw draw() {
    return [this](int lo, int hi) {
      EXPECT_FALSE(values.empty()) << "unexpected draw " << lo << ".." << hi;
      // After the failure is noted, `lo` lets the rule under test run to its end instead of
      // reading an empty queue.
      if (values.empty()) return lo;
      int v = values.front();
      values.pop_front();
      EXPECT_GE(v, lo);
      EXPECT_LE(v, hi);
      return v;
    };
  }
};

}  // namespace

// The rows fit a tenth of atk times count, rounded, and doubled for swords only afterwards: 5 x 3
// gives 1.5, so the bolt does 2 and the sword 4, not 3. 1 x 4 gives 0.4, which rounds to 0 for
// both.
TEST(TileEffects, SwordAndBoltDamageRoundHalvesUp) {
  struct Case {
    int atk, count;
    int sword, bolt;
  };
  const Case cases[] = {
      {15, 2, 6, 3}, {5, 2, 2, 1}, {5, 3, 4, 2}, {15, 3, 10, 5}, {0, 5, 0, 0}, {1, 4, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(swordDamage(c.atk, c.count, true, 0), c.sword) << c.atk << "x" << c.count;
    EXPECT_EQ(boltDamage(c.atk, c.count), c.bolt) << c.atk << "x" << c.count;
  }
  EXPECT_EQ(attackPercent(12), 120);
}

// The third argument marks plain swords and the last is the skill. Skill 10 is there to show that
// the rule names single skills and is no range from 4 to 11.
TEST(TileEffects, PlainSwordsAreHarmlessAgainstSkillsFourAndEleven) {
  EXPECT_EQ(swordDamage(15, 2, true, 4), 0);
  EXPECT_EQ(swordDamage(15, 2, true, 11), 0);
  EXPECT_EQ(swordDamage(15, 2, false, 4), 6);  // fire swords still bite
  EXPECT_EQ(swordDamage(15, 2, true, 10), 6);
}

TEST(TileEffects, HealExperienceAndHarm) {
  EXPECT_EQ(meatHeal(5, 2), 8);
  EXPECT_EQ(meatHeal(10, 1), 13);  // 10 * 0.3 must not floor to 2
  EXPECT_EQ(bookExp(2, 1, 7), 4);
  EXPECT_EQ(bookExp(2, 0, 0), 2);  // never below 2
  EXPECT_EQ(carrionDebuff(3, 25), 13);
  EXPECT_EQ(bombHurt(4), 80);
  EXPECT_EQ(mushroomHeal(3), 30);
}

// The base is 10 at 150 percent, 15. Light halves it to 7.5 and heavy raises it to 22.5; both lose
// the fraction, giving 7 and 22. The first flag doubles the base to 30, the second lifts it to 17.
TEST(Spells, DamageRuleWithLightHeavyBuffAndBonus) {
  EXPECT_EQ(spellHit(10, 150, "fire", "", "", "", false, false).damage, 15);
  auto light = spellHit(10, 150, "fire", "", "fire", "", false, false);
  EXPECT_EQ(light.state, "light");
  EXPECT_EQ(light.damage, 7);
  auto heavy = spellHit(10, 150, "fire", "", "water", "fire", false, false);
  EXPECT_EQ(heavy.state, "heavy");
  EXPECT_EQ(heavy.damage, 22);
  EXPECT_EQ(spellHit(10, 150, "fire", "", "", "", true, false).damage, 30);
  EXPECT_EQ(spellHit(10, 150, "fire", "", "", "", false, true).damage, 17);
}

// 10 at 1 percent is 0.1, yet the hit does 1. The light case still ends at 0, so the minimum does
// not protect a halved hit; the second flag brings it back to 1. Resistance beats both flags, and
// it matches whole names in the list, so "firestorm" does not cover "fire".
TEST(Spells, MinimumDamageAndResistance) {
  EXPECT_EQ(spellHit(10, 1, "air", "", "", "", false, false).damage, 1);
  EXPECT_EQ(spellHit(10, 1, "air", "", "air", "", false, false).damage, 0);
  EXPECT_EQ(spellHit(10, 1, "air", "", "air", "", false, true).damage, 1);
  auto resisted = spellHit(50, 200, "earth", "fire, earth", "", "", true, true);
  EXPECT_EQ(resisted.state, "resist");
  EXPECT_EQ(resisted.damage, 0);
  EXPECT_FALSE(isResisted("fire", "firestorm"));
}

TEST(Spells, HealsAndSkulls) {
  EXPECT_EQ(spellHeal(10, 150, true, false), 30);
  EXPECT_EQ(skullHeal(200, 5), 20);
}

TEST(Rewards, KillCoinsAreCappedAt100) {
  Scripted s{{1, 40}};
  EXPECT_EQ(killCoins(1, 3, s.draw()), 1);
  EXPECT_EQ(killCoins(40, 10, s.draw()), 100);
}

TEST(Rewards, RepeatFloorPaysAThird) {
  EXPECT_EQ(floorAward(100, false), 100);
  EXPECT_EQ(floorAward(100, true), 33);
}

// The two factors step down at different differences: for a kill the edges lie at 5/6, 8/9, 10/11
// and 15/16, while the floor factor has already halved at 3. A negative difference pays in full.
TEST(Rewards, ExperienceTiers) {
  struct Case {
    int d;
    double kill, floor;
  };
  const Case cases[] = {{-3, 1, 1},      {0, 1, 1},     {2, 1, 1},     {3, 1, 0.5},
                        {5, 1, 0.25},    {6, 0.5, 0.25}, {8, 0.5, 0.2}, {9, 0.25, 0.1},
                        {10, 0.25, 0.1}, {11, 0.2, 0.1}, {15, 0.2, 0.1}, {16, 0.1, 0.1}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(killExpFactor(c.d), c.kill) << c.d;
    EXPECT_DOUBLE_EQ(floorExpFactor(c.d), c.floor) << c.d;
  }
}

TEST(Survival, CapByWave) {
  // The queue is empty, so these waves must give 1 without drawing at all; a single draw would
  // fail the test.
  Scripted none;
  for (int wave : {1, 10, 20, 50, 90}) EXPECT_EQ(survivalCap(wave, none.draw()), 1) << wave;
  struct Case {
    int wave, lo, hi;
  };
  const Case cases[] = {{2, 1, 2},  {9, 1, 2},  {11, 2, 3}, {21, 2, 4}, {39, 3, 5},
                        {41, 4, 5}, {55, 5, 6}, {61, 5, 7}, {79, 6, 7}, {81, 6, 8},
                        {91, 7, 10}, {100, 7, 10}, {250, 7, 10}};
  for (const auto& c : cases) {
    // The range is recorded as well as the result, since returning `hi` alone would not reveal a
    // wrong lower bound. -1 remains if no draw happens.
    int seenLo = -1, seenHi = -1;
    Draw d = [&](int lo, int hi) {
      seenLo = lo;
      seenHi = hi;
      return hi;
    };
    EXPECT_EQ(survivalCap(c.wave, d), c.hi) << c.wave;
    EXPECT_EQ(seenLo, c.lo) << c.wave;
    EXPECT_EQ(seenHi, c.hi) << c.wave;
  }
}

// Each line of the chain makes its own draw and a failed one passes on to the next. At level 10 a
// 960 wins at once; at level 9 the same 960 is refused and three more draws follow.
TEST(Rewards, FallbackChainStopsAtFirstHoldingLine) {
  auto ownsNothing = [](const std::string&) { return false; };
  auto ownsAll = [](const std::string&) { return true; };
  {
    Scripted s{{960}};
    EXPECT_EQ(fallbackAward(10, ownsNothing, s.draw()), "item114");
  }
  {
    Scripted s{{960, 100, 100, 600}};  // key needs level 10; then line 4
    EXPECT_EQ(fallbackAward(9, ownsNothing, s.draw()), "item113");
  }
  {
    Scripted s{{1, 900}};  // line 2 holds but the bag has one: nothing, no further lines
    EXPECT_EQ(fallbackAward(1, ownsAll, s.draw()), std::nullopt);
    EXPECT_TRUE(s.values.empty());
  }
  {
    // Four lines fail, the fifth holds on 900, and the sixth draw then picks the number in the
    // item's id: 93 gives "item93".
    Scripted s{{1, 1, 1, 1, 900, 93}};
    EXPECT_EQ(fallbackAward(1, ownsNothing, s.draw()), "item93");
  }
  {
    Scripted s{{1, 1, 1, 1, 1}};
    EXPECT_EQ(fallbackAward(1, ownsNothing, s.draw()), std::nullopt);
  }
}

TEST(Rewards, MonsterDropHonoursRateAndUnknownIds) {
  auto rateOf = [](const std::string& id) -> std::optional<int> {
    if (id == "item1") return 30;
    if (id == "item2") return 0;
    return std::nullopt;
  };
  // A call first draws the place in the list, from 1, then the roll against the rate: 30 meets a
  // rate of 30, 31 misses it. The 3 picks "ghost", which has no rate and so makes no second draw.
  // The queue is then empty, so the last call, with an empty list, must not draw either.
  Scripted s{{1, 30, 1, 31, 3}};
  std::vector<std::string> list{"item1", "item2", "ghost"};
  EXPECT_EQ(monsterDrop(list, rateOf, s.draw()), "item1");
  EXPECT_EQ(monsterDrop(list, rateOf, s.draw()), std::nullopt);
  EXPECT_EQ(monsterDrop(list, rateOf, s.draw()), std::nullopt);  // no record
  EXPECT_TRUE(hasDroppable(list, rateOf));
  EXPECT_FALSE(hasDroppable({"item2", "ghost"}, rateOf));
  EXPECT_EQ(monsterDrop({}, rateOf, s.draw()), std::nullopt);
}

// Up to three draws are made, each with a lower limit than the one before. 701 settles the first,
// 700 falls through to the second; when all three miss, the kind is "sword".
TEST(Skills, BombSwapKindDrawsInOrder) {
  Scripted a{{701}}, b{{700, 501}}, c{{1, 1, 301}}, d{{1, 1, 1}};
  EXPECT_EQ(bombSwapKind(a.draw()), "meat");
  EXPECT_EQ(bombSwapKind(b.draw()), "skull");
  EXPECT_EQ(bombSwapKind(c.draw()), "coin");
  EXPECT_EQ(bombSwapKind(d.draw()), "sword");
}
