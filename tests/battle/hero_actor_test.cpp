/*
 * Tests the hero actor against a fake game and a hand-built scene tree. HeroWorld builds the nodes
 * when it is constructed, but the actor exists only after make(), so values that the actor reads
 * at creation are set on the game first. Calls on the actor change its numbers at once and leave
 * floating labels in the tree, which lastCaption() reads back. Movement such as the lunge advances
 * as the test steps the engine.
 */
#include <gtest/gtest.h>

#include "battle/actor_fixture.h"
#include "battle/obj_selfrole.h"

namespace qm {
namespace {

using test::ActorWorld;

struct HeroWorld : ActorWorld {
  GroupPtr node = group("layerSelfRole");
  std::shared_ptr<HeroActor> hero;
  HeroWorld() {
    auto role = group("sprRole");
    auto front = Shape::rect(80, 120);
    front->id = "sprRoleFront";
    auto shadow = Shape::rect(80, 20);
    shadow->id = "sprRoleShadow";
    role->insert(shadow);
    role->insert(front);
    node->insert(role);
    node->insert(group("layerWeapon"));
    node->insert(label("lblHP"));
    node->x = 100;
    node->y = 300;
    layer->insert(node);
  }
  HeroActor& make() {
    hero = HeroActor::create(node, game);
    return *hero;
  }
  // The caption of the last floating label.
  [[nodiscard]] std::string lastCaption() const {
    std::string caption = "<none>";
    // The layer is searched first and sprRole second, and each match overwrites the one before, so
    // a label in sprRole wins over one in the layer.
    for (auto& parent : {layer, std::dynamic_pointer_cast<Group>(node->findById("sprRole"))})
      for (auto& child : parent->children())
        if (auto g = std::dynamic_pointer_cast<Group>(child))
          if (auto t = std::dynamic_pointer_cast<Text>(g->findById("lblCaption"))) caption = t->text();
    return caption;
  }
};

TEST(HeroActor, NothingWithoutANode) { EXPECT_EQ(HeroActor::create(nullptr, std::make_shared<test::FakeGame>()), nullptr); }

struct HurtCase {
  const char* what;
  double hp;
  double damage;
  bool god;
  double expectHp;
  const char* caption;
  const char* hpLabel;
};

class HeroHurt : public ::testing::TestWithParam<HurtCase> {};

TEST_P(HeroHurt, TakesDamageAndShowsIt) {
  const HurtCase& c = GetParam();
  HeroWorld w;
  w.game->god = c.god;
  HeroActor& hero = w.make();
  hero.hp = c.hp;
  hero.hurt(c.damage);
  EXPECT_EQ(hero.hp, c.expectHp);
  EXPECT_EQ(w.lastCaption(), c.caption);
  EXPECT_EQ(ActorWorld::text(w.node, "lblHP"), c.hpLabel);
  EXPECT_EQ(w.game->soundCount("hit"), 1);
  // Only real damage is added up: 0 in god mode and 0 for a negative hurt. The first case counts
  // the full 15 although only 12 hp were left.
  EXPECT_EQ(w.game->totals["summary.hurt"], c.damage > 0 && !c.god ? c.damage : 0);
}

// The text in what becomes the test name, and GoogleTest takes only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(
    Hero, HeroHurt,
    ::testing::Values(HurtCase{"below_zero_shows_zero", 12, 15, false, -3, "-15", "0/100"},
                      HurtCase{"god_mode_takes_nothing", 50, 15, true, 50, "-0", "50/100"},
                      // A negative hurt heals, and never above the maximum.
                      HurtCase{"negative_heals_up_to_max", 90, -30, false, 100, "+30", "100/100"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(HeroActor, HealStopsAtTheMaximum) {
  HeroWorld w;
  HeroActor& hero = w.make();
  hero.hp = 95;
  hero.heal(20);
  // 95 + 20 stops at 100, yet the label shows the 20 that was asked for, not the 5 gained.
  EXPECT_EQ(hero.hp, 100);
  EXPECT_EQ(w.lastCaption(), "HP +20");
  hero.heal(-5);
  EXPECT_EQ(w.lastCaption(), "-5");
}

TEST(HeroActor, DebuffsLowerAttackAndClearingRestoresIt) {
  HeroWorld w;
  HeroActor& hero = w.make();
  ASSERT_EQ(hero.atk, 20);
  hero.addDebuff(1, 5);
  hero.addDebuff(1, 3);
  // Debuffs with the same first argument add up: 20 - 5 - 3 = 12. A further 50 would give -38, so
  // the floor of 1 applies.
  EXPECT_EQ(hero.atk, 12);
  hero.addDebuff(1, 50);
  EXPECT_EQ(hero.atk, 1) << "never below 1";
  hero.clearDebuff();
  EXPECT_EQ(hero.atk, 20);
  EXPECT_FALSE(hero.debuff);
  EXPECT_EQ(hero.debuffImg(), nullptr);
}

TEST(HeroActor, PassiveSpellsRaiseFullHpAndAttack) {
  HeroWorld w;
  w.game->hpValue = 105;
  w.game->atkValue = 13;
  w.game->equipped = {16, 17};
  HeroActor& hero = w.make();
  // 105 becomes 126, a gain of one fifth; the same gain on 13 gives 15.6, and 15 is expected. The
  // update() below must leave 126 alone and not raise it again to 151.
  EXPECT_EQ(hero.maxhp, 126);
  EXPECT_EQ(hero.hp, 126);
  EXPECT_EQ(hero.atk, 15);
  hero.update();
  EXPECT_EQ(hero.maxhp, 126);
}

TEST(HeroActor, LowHpTalkGivesItsGiftOnceEvenWithTwoHitsWhileOpen) {
  HeroWorld w;
  HeroActor& hero = w.make();
  hero.hp = 15;
  hero.hurt(6);  // 9 left: the talk opens
  hero.hurt(1);  // while it is open
  ASSERT_EQ(w.game->openTalks.size(), 1u);
  EXPECT_EQ(w.game->openTalks[0].first, 16);
  w.game->openTalks[0].second();
  ASSERT_EQ(w.game->given.size(), 1u);
  EXPECT_EQ(w.game->given[0], std::make_pair(std::string("item15"), 1));
  hero.hurt(1);
  EXPECT_EQ(w.game->openTalks.size(), 1u) << "finished talks never come back";
}

TEST(HeroActor, ExperienceLabelAndLevelSixty) {
  HeroWorld w;
  HeroActor& hero = w.make();
  EXPECT_FALSE(hero.addExp(12.7, [] {}));
  EXPECT_EQ(w.lastCaption(), "EXP +12x2");
  w.game->lvl = 60;
  bool called = false;
  EXPECT_FALSE(hero.addExp(30, [&] { called = true; }));
  EXPECT_EQ(w.lastCaption(), "EXP +0");
  EXPECT_FALSE(called);
}

TEST(HeroActor, AttackHitsAtTheEndOfTheLungeThenComesBack) {
  HeroWorld w;
  HeroActor& hero = w.make();
  double hitWith = -1;
  bool done = false;
  hero.attack([&](double a) { hitWith = a; }, [&] { done = true; });
  // Twelve steps make 200 ms, so one step is a sixtieth of a second and 11 steps stop just short
  // of the hit, at about 183 ms.
  w.engine.step(11);
  EXPECT_EQ(hitWith, -1);
  w.engine.step(1);  // 200 ms
  EXPECT_EQ(hitWith, 20);
  EXPECT_NEAR(w.node->x, 300, 1e-6);
  EXPECT_FALSE(done);
  w.engine.step(12);
  EXPECT_TRUE(done);
  EXPECT_NEAR(w.node->x, 100, 1e-6);
}

TEST(HeroActor, UninitStopsFloatingLabelsAndTheBuffPulse) {
  HeroWorld w;
  HeroActor& hero = w.make();
  hero.addBuff(1);
  hero.hurt(3);
  hero.heal(3);
  ASSERT_EQ(hero.labels().flying(), 2u);
  hero.uninit();
  EXPECT_EQ(hero.labels().flying(), 0u);
  EXPECT_EQ(w.lastCaption(), "<none>");
  // The value is taken after uninit(), so a pulse still running would change it during the 30
  // steps.
  const double alpha = hero.buffImg()->alpha;
  w.engine.step(30);
  EXPECT_EQ(hero.buffImg()->alpha, alpha);
}

}  // namespace
}  // namespace qm
