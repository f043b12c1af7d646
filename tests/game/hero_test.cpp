#include <gtest/gtest.h>

#include "game/cst.h"
#include "game_fixture.h"

namespace {

using nlohmann::json;

class Hero : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game.levelUpView = [this](std::function<void(const std::string&)> choose) {
      ++dialogs;
      levelSeenByDialog = game.getLevel();
      if (!choice.empty()) choose(choice);
    };
  }
  std::string choice = "atk";
  int dialogs = 0;
  int levelSeenByDialog = 0;
};

TEST_F(Hero, FirstRun_Defaults) {
  EXPECT_EQ(game.getLevel(), 1);
  EXPECT_EQ(game.getExp(), 0);
  EXPECT_EQ(game.getCoins(), 0);
  EXPECT_EQ(game.getBagCount(), 1);
  EXPECT_EQ(game.getHP(), 30);
  EXPECT_EQ(game.getAtk(), 1);
  EXPECT_EQ(game.getWeapon(), "weapon1");
  EXPECT_EQ(game.getArmor(), "armor1");
  EXPECT_EQ(game.getShield(), "shield1");
  EXPECT_EQ(game.getJewel(), "jewel1");
  EXPECT_EQ(game.getShoes(), "shoes1");
  EXPECT_EQ(game.getEquipedSpells(), (std::array<int, 4>{1, 7, 0, 0}));
  EXPECT_TRUE(settings.getBool("initedDefault"));
}

TEST_F(Hero, LaterStart_WritesNoFirstRunValuesAgain) {
  game.setWeapon("");
  game.setArmor("");
  game.equipSpell(1, 0);
  settings.set(cst::KEY_ROLELEVEL, json());
  settings.set(cst::KEY_COINS, json());
  game.initSave();
  EXPECT_EQ(game.getWeapon(), "");
  EXPECT_EQ(game.getArmor(), "");
  EXPECT_EQ(game.getEquipedSpells()[0], 0);
  EXPECT_EQ(game.getLevel(), 1);
  EXPECT_EQ(settings.getInt(cst::KEY_COINS), 0);
  EXPECT_FALSE(settings.get(cst::KEY_COINS).is_null());
}

TEST_F(Hero, LevelRead_ClampedTo1To60) {
  struct Case {
    json stored;
    int level;
  } cases[] = {{75, 60}, {"abc", 1}, {0, 1}, {-3, 1}, {"12", 12}, {json(), 1}, {59.7, 59}};
  for (const auto& c : cases) {
    settings.set(cst::KEY_ROLELEVEL, c.stored);
    EXPECT_EQ(game.getLevel(), c.level) << c.stored.dump();
  }
}

TEST_F(Hero, AddExp_OneLevelPerCall) {
  // Level L needs 100 × L in the fixture table; gains are doubled.
  struct Case {
    int level;
    double exp;
    double amount;
    bool gained;
    int levelAfter;
    double expAfter;
  } cases[] = {
      {1, 90, 5, true, 2, 0},       // a rest of exactly 0 counts
      {1, 0, 10, false, 1, 20},     // below the threshold: stored doubled
      {1, 50, 500, true, 2, 950},   // surplus above the next threshold stays whole
      {2, 950, 0, true, 3, 750},    // ... and the next call, even of 0, raises the next level
      {60, 10, 1000, false, 60, 10},  // at the cap nothing moves
  };
  for (const auto& c : cases) {
    settings.set(cst::KEY_ROLELEVEL, c.level);
    settings.set(cst::KEY_ROLEEXP, c.exp);
    dialogs = 0;
    bool done = false;
    EXPECT_EQ(game.addExp(c.amount, [&] { done = true; }), c.gained) << c.level << "/" << c.exp;
    EXPECT_EQ(game.getLevel(), c.levelAfter);
    EXPECT_EQ(game.getExp(), c.expAfter);
    EXPECT_EQ(dialogs, c.gained ? 1 : 0);
    EXPECT_EQ(done, c.gained) << "onDone runs only after a level's choice";
  }
}

TEST_F(Hero, LevelUpChoice_AppliesTheNewLevelsGain) {
  settings.set(cst::KEY_ROLEEXP, 99);
  ASSERT_TRUE(game.addExp(1));
  EXPECT_EQ(levelSeenByDialog, 2) << "the level is stored before the dialog opens";
  EXPECT_EQ(game.getAtk(), 1 + 2);  // level 2's atk gain
  EXPECT_EQ(game.getHP(), 30);

  choice = "hp";
  settings.set(cst::KEY_ROLEEXP, 199);
  ASSERT_TRUE(game.addExp(1));
  EXPECT_EQ(game.getHP(), 30 + 30);  // level 3's hp gain
}

TEST_F(Hero, LevelUpChoice_LaterAnswerContinuesTheCaller) {
  std::function<void(const std::string&)> pending;
  game.levelUpView = [&](std::function<void(const std::string&)> choose) { pending = choose; };
  settings.set(cst::KEY_ROLEEXP, 99);
  bool done = false;
  ASSERT_TRUE(game.addExp(1, [&] { done = true; }));
  EXPECT_FALSE(done);
  pending("atk");
  EXPECT_TRUE(done);
  EXPECT_EQ(game.getAtk(), 3);
}

// A choice left open (the game stopped with the dialog shown) is offered again, oldest level
// first, each level once and each gain taken once; a damaged count offers no more levels than
// the hero has gained.
TEST_F(Hero, OwedLevelUpChoices_OfferedAgainOldestFirstAndSettledOnce) {
  struct Case {
    json owed;
    int level;
    std::vector<int> offered;
  } cases[] = {{json(), 3, {}}, {0, 3, {}},     {-2, 3, {}},     {"x", 3, {}},
               {1, 3, {3}},     {2, 3, {2, 3}}, {99, 3, {2, 3}}, {1, 1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owed.dump() + " at level " + std::to_string(c.level));
    settings.set(cst::KEY_ROLELEVEL, c.level);
    settings.set(cst::KEY_LEVELUPS_OWED, c.owed);
    const double atk = game.getAtk(), hp = game.getHP();
    std::vector<int> offered;
    std::vector<std::function<void(const std::string&)>> answers;
    game.levelUpView = [&](std::function<void(const std::string&)> choose) {
      offered.push_back(game.offeredLevel());
      answers.push_back(choose);
    };
    int done = 0;
    EXPECT_EQ(game.offerOwedLevelUps([&] { ++done; }), !c.offered.empty());
    // Further visits while dialogs wait offer only levels not shown yet.
    for (int i = 0; i < 5 && game.offerOwedLevelUps(); ++i) {
    }
    for (size_t i = 0; i < answers.size(); ++i) {
      const auto answer = answers[i];  // answering may open the next dialog, growing the list
      answer(i == 0 ? "atk" : "hp");
      answer("atk");  // a second answer counts nothing
    }
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(done, c.offered.empty() ? 0 : 1);
    double atkGain = 0, hpGain = 0;
    for (size_t i = 0; i < c.offered.size(); ++i) {
      const LevelRecord* r = game.findLevel(c.offered[i]);
      if (i == 0)
        atkGain += r->atk;
      else
        hpGain += r->hp;
    }
    EXPECT_EQ(game.getAtk(), atk + atkGain);
    EXPECT_EQ(game.getHP(), hp + hpGain);
    EXPECT_TRUE(settings.get(cst::KEY_LEVELUPS_OWED).is_null());
    EXPECT_FALSE(game.offerOwedLevelUps());
  }
}

TEST_F(Hero, LevelUpChoice_OwedFromTheLevelUntilAnswered) {
  std::function<void(const std::string&)> pending;
  game.levelUpView = [&](std::function<void(const std::string&)> choose) { pending = choose; };
  settings.set(cst::KEY_ROLEEXP, 99);
  ASSERT_TRUE(game.addExp(1));
  EXPECT_EQ(game.getLevel(), 2);
  EXPECT_EQ(game.owedLevelUps(), 1);
  EXPECT_FALSE(game.offerOwedLevelUps()) << "the open dialog is not offered twice";
  pending("hp");
  EXPECT_EQ(game.owedLevelUps(), 0);
  EXPECT_TRUE(settings.get(cst::KEY_LEVELUPS_OWED).is_null()) << "saves look as they did before";
}

TEST_F(Hero, FixedValues_BasePlusEquipment) {
  // weapon1 atk 3, shield1 atk 1 hp 5, armor1 hp 20, shoes1 hp 1.
  EXPECT_EQ(game.getEquipmentAtk(), 4);
  EXPECT_EQ(game.getEquipmentHP(), 26);
  EXPECT_EQ(game.getFixedAtk(), 5);
  EXPECT_EQ(game.getFixedHP(), 56);
  game.setWeapon("weapon2");  // its hp is a numeric text
  EXPECT_EQ(game.getFixedHP(), 58);
  game.setWeapon("");
  game.setShield("no-such-item");  // a data fault counts 0 instead of failing
  EXPECT_EQ(game.getEquipmentAtk(), 0);
}

TEST_F(Hero, ReadingStrengthWithEmptyShoes_WritesShoes1) {
  game.setShoes("");
  EXPECT_TRUE(settings.get(cst::KEY_ROLESHOES).is_null());
  (void)game.getFixedAtk();
  EXPECT_EQ(str(cst::KEY_ROLESHOES), "shoes1");
}

TEST_F(Hero, SpellDamage_AtLeastOne) {
  struct Case {
    double atk;
    int spell;
    double damage;
  } cases[] = {{1, 2, 1}, {10, 2, 5}, {7, 1, 10}, {3, 3, 1}, {100, 99, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(game.getSpellDamage(c.atk, c.spell), c.damage) << c.atk << " " << c.spell;
  }
}

TEST_F(Hero, Spells_EquipAndCheck) {
  game.equipSpell(3, 5);
  EXPECT_TRUE(game.checkSpellEquiped(5));
  EXPECT_FALSE(game.checkSpellEquiped(4));
  settings.set("role.spell4", "6");
  EXPECT_EQ(game.getEquipedSpells(), (std::array<int, 4>{1, 7, 5, 6}));
}

}  // namespace
