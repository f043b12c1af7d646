/*
 * Tests the monster actor on a fake game that holds two monster records, 7 and 8. MonsterWorld
 * registers the records, builds the child nodes and only then creates the actor for 7, so a test
 * starts with a live monster of 40 hp and 9 attack. Hits and round counts take effect within the
 * call, while attack, death and rebirth finish through callbacks as the test steps the engine.
 */
#include <gtest/gtest.h>

#include "battle/actor_fixture.h"
#include "battle/obj_monsterrole.h"

namespace qm {
namespace {

using test::ActorWorld;

struct MonsterWorld : ActorWorld {
  GroupPtr node = group("layerMonsterRole");
  std::shared_ptr<MonsterActor> monster;
  MonsterWorld() {
    MonsterRecord rec;
    rec.id = 7;
    rec.hp = 40;
    rec.atk = 9;
    rec.atk_round = 3;
    rec.icons = "fire_s,water_s,meat";
    rec.extra_icons = "skull";
    rec.ani_type = "AT_FLOAT";
    game->monsters[7] = rec;
    // Monster 8 reuses the same record with a new id and the boss flag, so its other values equal
    // those of 7.
    rec.id = 8;
    rec.is_boss = true;
    game->monsters[8] = rec;
    node->insert(group("layerRole"));
    node->insert(group("layerEffect"));
    for (const char* id : {"lblHP", "lblRound", "lblName"}) node->insert(label(id));
    auto skill = group("layerMSkill");
    skill->insert(label("lblMSkill"));
    node->insert(skill);
    layer->insert(node);
    monster = MonsterActor::create(node, 7, game);
  }
};

TEST(MonsterActor, TakesItsValuesFromTheRecord) {
  MonsterWorld w;
  ASSERT_TRUE(w.monster);
  EXPECT_EQ(w.monster->hp, 40);
  EXPECT_EQ(w.monster->round, 3);
  EXPECT_EQ(w.monster->icons, (std::vector<std::string>{"fire_s", "water_s", "meat"}));
  EXPECT_EQ(w.monster->name, "[monster.7.name]");
  EXPECT_EQ(ActorWorld::text(w.node, "lblHP"), "40/40");
  EXPECT_EQ(ActorWorld::text(w.node, "lblRound"), "3");
  EXPECT_EQ(w.game->tips.back(), "tip.newmonsterappear:[monster.7.name]");
  EXPECT_FALSE(w.node->findById("layerMSkill")->isVisible);
  auto effect = std::dynamic_pointer_cast<Group>(w.node->findById("layerEffect"));
  EXPECT_EQ(effect->numChildren(), 1) << "a puff of smoke as the monster comes";
  w.monster->uninit();
  EXPECT_EQ(w.monster->smoke().running(), 0u);
  EXPECT_EQ(MonsterActor::create(w.node, 99, w.game), nullptr) << "unknown monster";
}

struct MonsterHurtCase {
  const char* what;
  double startHp;
  double damage;
  bool god;
  double expectHp;
  double achi25;
};

class MonsterHurt : public ::testing::TestWithParam<MonsterHurtCase> {};

TEST_P(MonsterHurt, HpStaysWithinZeroAndMax) {
  const MonsterHurtCase& c = GetParam();
  MonsterWorld w;
  w.game->god = c.god;
  w.monster->hp = c.startHp;
  w.monster->hurt(c.damage);
  EXPECT_EQ(w.monster->hp, c.expectHp);
  // Counter 25 takes the full damage, 55, although only 40 hp were there. Healing adds 0, and in
  // god mode the damage of 5 becomes 10000, the one case that passes 1000 and sets 24.
  EXPECT_EQ(w.game->achiAdded[25], c.achi25);
  EXPECT_EQ(w.game->achiSet.count(24), c.achi25 >= 1000 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Monster, MonsterHurt,
                         ::testing::Values(MonsterHurtCase{"overkill_stops_at_zero", 40, 55, false, 0, 55},
                                           MonsterHurtCase{"negative_heals_to_max", 30, -30, false, 40, 0},
                                           MonsterHurtCase{"god_hits_ten_thousand", 40, 5, true, 0, 10000}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(MonsterActor, AttacksOnTheThirdRoundAndCountsAgain) {
  MonsterWorld w;
  int began = 0, hits = 0, done = 0;
  auto count = [&] { w.monster->decRound([&] { ++began; }, [&](double a) { hits += a == 9; }, [&](double) { ++done; }); };
  count();
  count();
  EXPECT_EQ(began, 0);
  // Two counts leave 1 of 3 rounds; adding 2 gives 3 again, so the attack starts on the third
  // count from here.
  w.monster->addRound(2);  // two more turns before the attack
  count();
  count();
  EXPECT_EQ(began, 0);
  count();
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ActorWorld::text(w.node, "lblRound"), "0");
  w.engine.step(30);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(done, 1);
  // The round is 0 when the attack begins and is back at the record's 3 once it has ended.
  EXPECT_EQ(w.monster->round, 3);
}

TEST(MonsterActor, LowHpTalkOnlyFromLevelTwoAndOnce) {
  MonsterWorld w;
  w.game->lvl = 1;
  w.monster->hurt(32);  // 8 left
  EXPECT_TRUE(w.game->openTalks.empty());
  w.game->lvl = 2;
  // The hit at level one does not use the talk up: at level two the next hit, from 8 to 7 hp,
  // opens it.
  w.monster->hurt(1);
  w.monster->hurt(1);  // while the talk is open
  ASSERT_EQ(w.game->openTalks.size(), 1u);
  w.game->openTalks[0].second();
  EXPECT_EQ(w.game->given, (std::vector<std::pair<std::string, int>>{{"item19", 1}}));
  w.monster->hurt(1);
  EXPECT_EQ(w.game->openTalks.size(), 1u);
}

TEST(MonsterActor, DeathFadesTheImageMadeAtCreationThenHidesTheNode) {
  MonsterWorld w;
  ASSERT_TRUE(w.monster->monsterImg());
  // This copy of the pointer keeps the image alive, so it can still be checked after the actor has
  // let go of it.
  auto img = w.monster->monsterImg();
  bool gone = false;
  w.monster->die(false, [&] { gone = true; });
  w.engine.step(30);
  EXPECT_LT(img->alpha, 1);
  EXPECT_FALSE(gone);
  w.engine.step(35);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(w.node->isVisible);
  EXPECT_EQ(w.monster->monsterImg(), nullptr);
  EXPECT_EQ(img->parent(), nullptr);

  bool shown = false;
  // reborn() changes the values and gives the tip within the call; the callback follows during the
  // next 30 steps.
  w.monster->reborn(8, [&] { shown = true; });
  EXPECT_TRUE(w.node->isVisible);
  EXPECT_TRUE(w.monster->isBoss);
  EXPECT_EQ(w.game->tips.back(), "tip.bossappear:[monster.8.name]");
  w.engine.step(30);
  EXPECT_TRUE(shown);
  EXPECT_EQ(w.monster->monsterImg()->alpha, 1);
}

}  // namespace
}  // namespace qm
