// Every spell, passive, monster skill and battle item played in a real battle of the real
// game, each checked by what it does to the monster, the board or the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "real_game_fixture.h"

namespace {

using json = nlohmann::json;

// Slots count from 1, while spellBar->spellData counts from 0, so slot 2 is spellData[1]. Any type
// other than fire, water or air falls into slot 4.
int slotOf(const std::string& type) {
  return type == "fire" ? 1 : type == "water" ? 2 : type == "air" ? 3 : 4;
}

// ---- Spells ----

struct SpellCase {
  int id;
  // May be empty, in which case the battle is used as it was entered; the test looks before it
  // calls.
  std::function<void(RealGame&)> before;              // shapes the battle after it is entered
  std::function<void(RealGame&, const json&)> check;  // gets what `before` noted
};

// GoogleTest finds this overload by the argument's type and uses it to name the case in failure
// messages.
void PrintTo(const SpellCase& c, std::ostream* os) { *os << "spell " << c.id; }

// What a case notes before the cast.
json g_noted;

// Needs the monsterHp note, which the test body takes after the case's own setup and just before
// the cast.
void damaged(RealGame& b, const json& n) {
  EXPECT_LT(b.battle()->monsterRole->hp, n["monsterHp"].get<double>()) << "the monster is hurt";
}

// The table is built before any test runs, so whatever depends on the game's data or on a battle
// is looked up inside the lambdas.
std::vector<SpellCase> spellCases() {
  auto hurtHero = [](RealGame& b) {
    b.battle()->selfRole->hp = 20;
    b.battle()->selfRole->update();
  };
  // Relies on hurtHero having set hp to 20. It reads spellData[1], so it suits only spells that
  // sit in slot 2, the water ones. A cast leaves the slot's cost one above the cost in the spell's
  // record.
  auto healedAndCostRaised = [](RealGame& b, const json&) {
    EXPECT_GT(b.battle()->selfRole->hp, 20);
    EXPECT_EQ(
        b.battle()->spellBar->spellData[1]->spell.cost,
        mgr_game::instance().findSpell(b.battle()->spellBar->spellData[1]->spell.id)->cost + 1);
  };
  return {
      {1, {}, damaged},
      {2, {}, damaged},
      {4,
       [](RealGame& b) {
         auto& core = b.battle()->ge->core();
         // By id: a new cube may take a cleared cube's freed address.
         json cubes = json::array();
         for (int row = 1; row <= 2; ++row)
           for (int col = 1; col <= core.config().columns; ++col)
             if (auto cube = core.getCubeByPos(col, row)) cubes.push_back(cube->id);
         g_noted["bottom"] = cubes;
       },
       [](RealGame& b, const json& n) {
         damaged(b, n);
         // The ids are searched for over the whole board, since a tile that survived could have
         // moved to another row.
         std::set<std::uint64_t> before;
         for (const auto& c : n["bottom"]) before.insert(c.get<std::uint64_t>());
         // Without any noted id the count below would be 0 whatever the spell did.
         ASSERT_FALSE(before.empty());
         int kept = 0;
         b.battle()->ge->forEachCube(
             [&](qm::CellPos, const qm::CubePtr& c) { kept += before.count(c->id) ? 1 : 0; });
         EXPECT_EQ(kept, 0) << "the two bottom rows were cleared";
       }},
      {6, hurtHero, healedAndCostRaised},
      {7, {}, damaged},
      {8, hurtHero, healedAndCostRaised},
      {9, [](RealGame& b) { b.battle()->selfRole->addDebuff(1, 3); },
       [](RealGame& b, const json&) {
         EXPECT_FALSE(b.battle()->selfRole->debuff) << "the debuff is cleansed";
         EXPECT_EQ(b.battle()->spellBar->spellData[1]->spell.cost,
                   mgr_game::instance().findSpell(9)->cost + 1);
       }},
      {10, [](RealGame& b) { b.place("water_s", 5); },
       [](RealGame& b, const json&) {
         EXPECT_EQ(b.count("water_s"), 0);
         // At least five, not exactly five, because the board may hold other earth tiles already.
         EXPECT_GE(b.count("earth_s"), 5);
       }},
      {11, {}, damaged},
      {13,
       {},
       [](RealGame& b, const json& n) {
         // For this spell the damage field is a number of rounds added to the monster's wait, and
         // the action that ends with the cast takes one off. A round of 3 and a damage of 2 give 3
         // + 2 - 1 = 4.
         EXPECT_EQ(b.battle()->monsterRole->round,
                   n["round"].get<int>() +
                       static_cast<int>(mgr_game::instance().findSpell(13)->damage) - 1);
       }},
      {14,
       {},
       [](RealGame& b, const json&) { EXPECT_EQ(b.battle()->selfRole->buff.value_or(0), 1); }},
      {15, [](RealGame& b) { b.place("fire_s", 4); },
       [](RealGame& b, const json&) {
         // The vanished fire tiles recharge the fire slot.
         EXPECT_GE(b.battle()->spellBar->spellData[0]->current,
                   std::min(4.0, b.battle()->spellBar->spellData[0]->spell.cost));
       }},
      {18, [](RealGame& b) { b.place("brick", 3); },
       [](RealGame& b, const json&) { EXPECT_EQ(b.count("brick"), 0); }},
      {19, {}, damaged},
      {20,
       [](RealGame& b) {
         b.place("skull", 5);
         // Low enough for the gain to show. A tenth of maxhp is added, rounded down and capped at
         // maxhp: with a maxhp of 3000, 100 becomes 400.
         b.battle()->selfRole->hp = 100;
       },
       [](RealGame& b, const json&) {
         EXPECT_EQ(b.count("skull"), 0);
         EXPECT_DOUBLE_EQ(b.battle()->selfRole->hp,
                          std::min(b.battle()->selfRole->maxhp,
                                   100 + std::floor(b.battle()->selfRole->maxhp * 0.1)));
       }},
  };
}

class EverySpell : public ::testing::TestWithParam<SpellCase> {};

// The order matters: the spell is equipped, the battle entered, the case's setup run, the starting
// values noted, and only then is the slot charged and its button pressed.
TEST_P(EverySpell, IsCastInARealBattleAndDoesWhatItSays) {
  const SpellCase& c = GetParam();
  // Level 60 unlocks every spell; a weak attack keeps the monster alive to be measured.
  RealGame b(RealGame::veteran(60, 1, 3000));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  const SpellRecord* spell = mgr_game::instance().findSpell(c.id);
  ASSERT_TRUE(spell);
  const int slot = slotOf(spell->type);
  // Equipped before the battle is entered, so that the battle starts with the spell in its bar.
  mgr_game::instance().equipSpell(slot, c.id);
  ASSERT_TRUE(b.enter(1, 1));
  scn_game& s = *b.battle();
  b.allowEveryKind();
  // The notes are shared by all cases, so each test starts with an empty object.
  g_noted = json::object();
  if (c.before) c.before(b);
  // Noted after the case's setup, so that changes made there belong to the starting point and not
  // to the spell.
  g_noted["monsterHp"] = s.monsterRole->hp;
  g_noted["round"] = s.monsterRole->round;
  b.charge(slot);
  s.onButton("btnSpell" + std::to_string(slot), {});
  // No frame has run since the button call, so this pins the charge being spent in the call itself
  // and not when the effect lands.
  EXPECT_DOUBLE_EQ(s.spellBar->spellData[slot - 1]->current, 0) << "the charge is spent at once";
  EXPECT_TRUE(b.watchFor("ready", 400)) << "the lead-in is drawn";
  // The checks look at the finished effect, so the battle runs on past the lead-in first.
  b.ms(2200);
  c.check(b, g_noted);
}

// GoogleTest needs a distinct name for each case, so an id may stand in the table only once.
INSTANTIATE_TEST_SUITE_P(Spells, EverySpell, ::testing::ValuesIn(spellCases()),
                         [](const auto& info) { return "spell" + std::to_string(info.param.id); });

// A monster hit on the hero: its round is brought to 1 and an action ends.
void monsterHits(RealGame& b) {
  // The board comes to rest first, so that moves still under way do not mix with the hit.
  b.settle();
  b.battle()->monsterRole->round = 1;
  b.battle()->onRoleActionFinished();
  b.ms(2500);
}

TEST(EveryPassive, FireCounterAttackAnswersAMonsterHit) {
  RealGame b(RealGame::veteran(60, 1, 3000));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  mgr_game::instance().equipSpell(1, 3);
  ASSERT_TRUE(b.enter(1, 1));
  scn_game& s = *b.battle();
  // Both values are taken before the hit, since the hero must lose hp and the monster must lose hp
  // in answer.
  const double hp = s.monsterRole->hp, heroHp = s.selfRole->hp;
  s.monsterRole->round = 1;
  s.onRoleActionFinished();
  EXPECT_TRUE(b.watchFor("fire_0", 2500)) << "the counter-attack is drawn on the monster";
  EXPECT_LT(s.selfRole->hp, heroHp) << "the monster hit";
  EXPECT_LT(s.monsterRole->hp, hp) << "and the fire answered";
  EXPECT_FALSE(s.tui->tui_all("btnSpell1")->isVisible) << "a passive slot offers no button";
}

TEST(EveryPassive, SwordsFromFireKeepFireTilesOffTheBoard) {
  RealGame b(RealGame::veteran(60, 1, 3000));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  // The floor is chosen because its monster brings fire tiles; on another floor their absence
  // would prove nothing about the passive. A first value of 0 means that no floor matched.
  const auto [d, f] = RealGame::floorWhere(
      [](const MonsterRecord& m) { return m.icons.find("fire_s") != std::string::npos; });
  ASSERT_GT(d, 0) << "a floor whose monster deals fire tiles";
  mgr_game::instance().equipSpell(1, 5);
  ASSERT_TRUE(b.enter(d, f));
  const auto& icons = b.battle()->ge->core().icons();
  // The pool that new tiles are drawn from is checked as well as the board, so fire tiles cannot
  // come back with later refills.
  EXPECT_EQ(std::count(icons.begin(), icons.end(), "fire_s"), 0);
  EXPECT_GT(std::count(icons.begin(), icons.end(), "sword"), 0);
  EXPECT_EQ(b.count("fire_s"), 0);
}

TEST(EveryPassive, AirBlockTurnsSomeHitsAsideAndSweepsTheSkulls) {
  RealGame b(RealGame::veteran(60, 1, 30000));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  mgr_game::instance().equipSpell(3, 12);
  ASSERT_TRUE(b.enter(1, 1));
  scn_game& s = *b.battle();
  b.allowEveryKind();
  int blocked = 0, landed = 0;
  // Blocking is a matter of chance, so up to 25 hits are tried and the loop stops at the first
  // block; blocked is therefore 0 or 1 at the end.
  for (int i = 0; i < 25 && blocked == 0; ++i) {
    // Skulls are put down before each hit, so that a block has something to sweep away.
    b.place("skull", 2);
    const double hp = s.selfRole->hp;
    monsterHits(b);
    // Exactly unchanged hp is what marks a hit as blocked.
    if (s.selfRole->hp == hp) {
      ++blocked;
      EXPECT_EQ(b.count("skull"), 0) << "the block sweeps every skull away";
    } else {
      ++landed;
    }
  }
  EXPECT_EQ(blocked, 1) << "one hit in five is blown aside";
  EXPECT_GT(landed, 0) << "but not every hit";
}

TEST(EveryPassive, VigourAndMightRaiseTheHerosHpAndAttack) {
  RealGame b(RealGame::veteran(60, 50, 1000));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  // Read before either passive is equipped, as the base for both battles. A base of 1000 hp
  // becomes floor(1000 * 1.2) = 1200 with spell 16.
  const double hp = mgr_game::instance().getFixedHP(), atk = mgr_game::instance().getFixedAtk();
  // Both are earth passives; one battle for each.
  mgr_game::instance().equipSpell(4, 16);
  ASSERT_TRUE(b.enter(1, 1));
  EXPECT_DOUBLE_EQ(b.battle()->selfRole->maxhp, std::floor(hp * 1.2));
  EXPECT_DOUBLE_EQ(b.battle()->selfRole->atk, atk);
  // Spell 17 takes the place of 16 in the same slot, and a new battle is entered for it. maxhp
  // must then be back at its base, so the first passive leaves nothing behind.
  mgr_game::instance().equipSpell(4, 17);
  ASSERT_TRUE(b.enter(1, 1));
  EXPECT_DOUBLE_EQ(b.battle()->selfRole->maxhp, hp);
  EXPECT_DOUBLE_EQ(b.battle()->selfRole->atk, std::floor(atk * 1.2));
}

// ---- Monster skills ----

struct SkillCase {
  int skill;
  // Both functions get the strength the skill is played with, so amounts are set up and checked
  // against the monster's own record.
  std::function<void(RealGame&, int strength)> before;
  std::function<void(RealGame&, int strength, const json& noted)> check;
};

std::vector<SkillCase> skillCases() {
  // Pairs with note() or with a setup that stores "count" itself. At least one tile and at most
  // strength tiles may be added: from 5 with strength 3, a count of 6 to 8 passes. The kind is
  // captured by value because the returned function outlives this call.
  auto grew = [](const std::string& kind) {
    return [kind](RealGame& b, int strength, const json& n) {
      const int before = n["count"].get<int>();
      EXPECT_GT(b.count(kind), before) << kind;
      EXPECT_LE(b.count(kind), before + strength) << kind;
    };
  };
  auto note = [](const std::string& kind) {
    return [kind](RealGame& b, int) { g_noted["count"] = b.count(kind); };
  };
  return {
      {1,
       [](RealGame& b, int) {
         // All four slots are charged, so whichever slot the skill picks has something to lose.
         for (int slot = 1; slot <= 4; ++slot) b.charge(slot);
         double sum = 0;
         // An empty slot is a null entry and counts as 0.
         for (const auto& d : b.battle()->spellBar->spellData) sum += d ? d->current : 0;
         g_noted["charge"] = sum;
       },
       [](RealGame& b, int strength, const json& n) {
         double sum = 0;
         for (const auto& d : b.battle()->spellBar->spellData) sum += d ? d->current : 0;
         EXPECT_LT(sum, n["charge"].get<double>()) << "one slot was drained";
         EXPECT_GE(sum, n["charge"].get<double>() - strength);
       }},
      {2,
       [](RealGame& b, int s) {
         // One more sword than the strength, so the skill does not run short of tiles to turn into
         // skulls. The skulls are counted afterwards, since placing tiles changes the board.
         b.place("sword", s + 1);
         g_noted["count"] = b.count("skull");
       },
       grew("skull")},
      {3,
       [](RealGame& b, int s) {
         // Leaves room for the whole heal below maxhp. With a maxhp of 50 and strength 10 the
         // monster starts at 35 and must end at 45; the lower bound of 1 keeps a small monster
         // alive.
         b.battle()->monsterRole->hp = std::max(1.0, b.battle()->monsterRole->maxhp - s - 5);
         g_noted["hp"] = b.battle()->monsterRole->hp;
         g_noted["count"] = b.count("bone");
       },
       [](RealGame& b, int s, const json& n) {
         EXPECT_DOUBLE_EQ(b.battle()->monsterRole->hp, n["hp"].get<double>() + s);
         EXPECT_GT(b.count("bone"), n["count"].get<int>());
       }},
      {4,
       [](RealGame& b, int) {
         // Fire tiles already on the board become coins first, so the three or more found later
         // must come from the water tiles.
         b.remove("fire_s", "coin");
         b.place("water_s", 3);
       },
       [](RealGame& b, int, const json&) {
         EXPECT_EQ(b.count("water_s"), 0);
         EXPECT_GE(b.count("fire_s"), 3);
       }},
      {5,
       [](RealGame& b, int) {
         // Old skulls are replaced first to leave exactly four, because the attack must rise by
         // one for each skull eaten.
         b.remove("skull", "coin");
         b.place("skull", 4);
         g_noted["atk"] = b.battle()->monsterRole->atk;
       },
       [](RealGame& b, int, const json& n) {
         EXPECT_EQ(b.count("skull"), 0);
         EXPECT_DOUBLE_EQ(b.battle()->monsterRole->atk, n["atk"].get<double>() + 4);
       }},
      {6, note("brick"), grew("brick")},
      {7,
       [](RealGame& b, int s) {
         b.place("meat", s + 1);
         g_noted["count"] = b.count("carrion");
       },
       [grew](RealGame& b, int s, const json& n) {
         // grew() reads the carrion count noted after the meat was placed; on top of that the hero
         // must carry debuff 1.
         grew("carrion")(b, s, n);
         EXPECT_EQ(b.battle()->selfRole->debuff.value_or(0), 1);
       }},
      {8, note("mushroom"), grew("mushroom")},
      {9, note("bone"),
       [](RealGame& b, int, const json& n) {
         EXPECT_GE(b.count("bone"), n["count"].get<int>() + 1) << "a line turned to bone";
       }},
      {10,
       [](RealGame& b, int) {
         b.battle()->lastClearedItem = "sword";
         g_noted["hp"] = b.battle()->selfRole->hp;
       },
       [](RealGame& b, int s, const json& n) {
         // The loss is the strength itself, with the monster's attack playing no part.
         EXPECT_DOUBLE_EQ(b.battle()->selfRole->hp, n["hp"].get<double>() - s);
       }},
      {11, note("bolt"), grew("bolt")},
      {12,
       [](RealGame& b, int) {
         // With the old bombs gone the count starts from a known 0, so it is written down without
         // counting.
         b.remove("bomb", "coin");
         g_noted["count"] = 0;
       },
       grew("bomb")},
      {13,
       [](RealGame& b, int s) {
         // One more element tile than the skill seals, so the exact rise by its strength can be
         // expected.
         b.place("air_s", s + 1);
         g_noted["count"] = b.sealed();
       },
       [](RealGame& b, int s, const json& n) {
         EXPECT_EQ(b.sealed(), n["count"].get<int>() + s) << "element tiles sealed in ice";
       }},
      {14, [](RealGame& b, int) { b.battle()->monsterRole->hp = 1; },
       [](RealGame& b, int, const json&) {
         EXPECT_DOUBLE_EQ(b.battle()->monsterRole->hp, b.battle()->monsterRole->maxhp);
       }},
      {15,
       [](RealGame& b, int) {
         // Exactly three bombs are left on the board, so the hero must lose 3 * 20 = 60 whatever
         // the strength.
         b.remove("bomb", "coin");
         b.place("bomb", 3);
         g_noted["hp"] = b.battle()->selfRole->hp;
       },
       [](RealGame& b, int s, const json& n) {
         EXPECT_DOUBLE_EQ(b.battle()->selfRole->hp, n["hp"].get<double>() - 60) << "20 per bomb";
         // Strength limits only how many bombs are used up: strength 2 leaves one, and strength 5
         // leaves none.
         EXPECT_EQ(b.count("bomb"), 3 - std::min(3, s));
       }},
  };
}

void PrintTo(const SkillCase& c, std::ostream* os) { *os << "skill " << c.skill; }

class EverySkill : public ::testing::TestWithParam<SkillCase> {};

TEST_P(EverySkill, FiresInARealBattleAndDoesWhatItSays) {
  const SkillCase& c = GetParam();
  RealGame b(RealGame::veteran(60, 1, 3000));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  // Filling every slot gives skill 1 charges to drain.
  for (auto [slot, id] : {std::pair{1, 1}, {2, 7}, {3, 11}, {4, 19}})
    mgr_game::instance().equipSpell(slot, id);
  // The monster must own the skill, so that the strength read from its record below belongs to
  // this skill.
  const auto [d, f] =
      RealGame::floorWhere([&](const MonsterRecord& m) { return m.skill == c.skill; });
  ASSERT_GT(d, 0) << "a floor whose first monster has skill " << c.skill;
  ASSERT_TRUE(b.enter(d, f));
  scn_game& s = *b.battle();
  b.allowEveryKind();
  const MonsterRecord& m = s.monsterRole->monsterData;
  // A strength of zero or less counts as 1; otherwise the fraction is cut off, so 2.5 plays as 2.
  const int strength = m.skill_strength > 0 ? static_cast<int>(m.skill_strength) : 1;
  g_noted = json::object();
  if (c.before) c.before(b, strength);
  s.monsterRole->round = 1;
  bool done = false;
  // The skill is started directly instead of waiting for the monster's turn. The callback shows
  // that it ran to its end, and it writes to a local that lives until the test is over.
  s.monsterSpell(c.skill, strength, [&] { done = true; });
  EXPECT_TRUE(s.ge->isPaused()) << "the board rests while the skill plays";
  b.ms(3000);
  EXPECT_TRUE(done);
  EXPECT_FALSE(s.monsterSpelling);
  c.check(b, strength, g_noted);
}

INSTANTIATE_TEST_SUITE_P(Skills, EverySkill, ::testing::ValuesIn(skillCases()),
                         [](const auto& info) {
                           return "skill" + std::to_string(info.param.skill);
                         });

// ---- Items used in battle ----

struct ItemCase {
  // Matched against use_style in the item data and also used as the test's name, so it must be
  // unique and a valid name.
  std::string style;
  std::function<void(RealGame&, const ItemRecord&)> before;
  std::function<void(RealGame&, const ItemRecord&, const json&)> check;
};

std::vector<ItemCase> itemCases() {
  return {
      {"EAT", [](RealGame& b, const ItemRecord&) { b.battle()->selfRole->hp = 10; },
       [](RealGame& b, const ItemRecord& it, const json&) {
         // Starts from the 10 hp set above and is capped at maxhp: an item worth 30 hp leaves the
         // hero at 40.
         EXPECT_DOUBLE_EQ(b.battle()->selfRole->hp,
                          std::min(b.battle()->selfRole->maxhp, 10 + it.hp));
       }},
      {"REMOVE", [](RealGame& b, const ItemRecord&) { b.battle()->selfRole->addDebuff(1, 3); },
       [](RealGame& b, const ItemRecord&, const json&) {
         EXPECT_FALSE(b.battle()->selfRole->debuff);
       }},
      {"STUCK",
       {},
       [](RealGame& b, const ItemRecord& it, const json& n) {
         // atk is a number of rounds here. One extra round is added and the ending action takes
         // one off, so the net gain is atk itself: round 2 with atk 3 becomes 5.
         EXPECT_EQ(b.battle()->monsterRole->round,
                   n["round"].get<int>() + static_cast<int>(it.atk) + 1 - 1);
       }},
      {"MELT",
       [](RealGame& b, const ItemRecord&) {
         // Makes its own ice by sealing each water tile on the board, and checks that at least
         // three are sealed, or the later count of 0 would prove nothing.
         b.place("water_s", 3);
         for (const auto& p : b.battle()->ge->getCubesByType(std::string("water_s")))
           b.battle()->ge->core().sealAt(p.x, p.y);
         ASSERT_GE(b.sealed(), 3);
       },
       [](RealGame& b, const ItemRecord&, const json&) { EXPECT_EQ(b.sealed(), 0); }},
      {"BRICK", [](RealGame& b, const ItemRecord&) { b.place("brick", 4); },
       [](RealGame& b, const ItemRecord&, const json&) { EXPECT_EQ(b.count("brick"), 0); }},
      {"CLEAN",
       [](RealGame& b, const ItemRecord&) {
         b.place("carrion", 3);
         // Counted after the carrion is placed, because that may cover meat. Each carrion must
         // turn to meat, so 4 becomes at least 7.
         g_noted["meat"] = b.count("meat");
       },
       [](RealGame& b, const ItemRecord&, const json& n) {
         EXPECT_EQ(b.count("carrion"), 0);
         EXPECT_GE(b.count("meat"), n["meat"].get<int>() + 3);
       }},
      {"THROW",
       {},
       [](RealGame& b, const ItemRecord& it, const json& n) {
         EXPECT_DOUBLE_EQ(b.battle()->monsterRole->hp,
                          std::max(0.0, n["monsterHp"].get<double>() - it.atk));
       }},
  };
}

void PrintTo(const ItemCase& c, std::ostream* os) { *os << "use style " << c.style; }

class EveryItem : public ::testing::TestWithParam<ItemCase> {};

TEST_P(EveryItem, IsUsedInARealBattleAndLeavesTheBagsWhenItLands) {
  const ItemCase& c = GetParam();
  RealGame b(RealGame::veteran(60, 1, 3000));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  std::string itemId;
  // The first item of the wanted style is taken, in the order in which the data is walked.
  for (const auto& [id, it] : mgr_game::instance().itemsData())
    if (it.use_style == c.style && itemId.empty()) itemId = id;
  ASSERT_FALSE(itemId.empty()) << c.style;
  const ItemRecord item = *mgr_game::instance().findItem(itemId);
  // Two are put in the bags, so that using one leaves a count of 1 and not an empty place.
  ASSERT_TRUE(mgr_game::instance().insertToInventroy(itemId, 2));
  // A sturdy monster: a thrown item must not kill it.
  const auto [d, f] = RealGame::floorWhere(
      [&](const MonsterRecord& m) { return m.hp > item.atk * 2 && m.skill == 0; });
  // The floor's monster also has no skill, which keeps skills from disturbing the values checked.
  // An item with atk 40 needs a monster with more than 80 hp.
  ASSERT_TRUE(b.enter(d, f));
  scn_game& s = *b.battle();
  b.allowEveryKind();
  g_noted = json::object();
  if (c.before) c.before(b, item);
  g_noted["monsterHp"] = s.monsterRole->hp;
  g_noted["round"] = s.monsterRole->round;
  s.useItem(itemId);
  EXPECT_EQ(s.lastClearedItem, "useItem");
  // Read before any frame runs: the item is taken from the bags when it lands, not when useItem is
  // called.
  EXPECT_EQ(mgr_game::instance().getCountFromInventroy(itemId), 2)
      << "still in the bags while it flies";
  b.ms(2500);
  EXPECT_EQ(mgr_game::instance().getCountFromInventroy(itemId), 1);
  c.check(b, item, g_noted);
}

INSTANTIATE_TEST_SUITE_P(Items, EveryItem, ::testing::ValuesIn(itemCases()),
                         [](const auto& info) { return info.param.style; });

}  // namespace
