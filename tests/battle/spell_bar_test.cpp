/*
 * Tests the spell bar with four slots: fire at cost 5, water at cost 8, a passive air spell and an
 * empty one. A gain or a cast changes the slot's charge within the call and sends up a floating
 * label. For a gain, the count text and the ready pulse follow only when the label lands, so tests
 * step the engine before they check them. The last tests look at what reset() and uninit() leave
 * behind.
 */
#include <gtest/gtest.h>

#include "battle/actor_fixture.h"
#include "battle/obj_spellbar.h"

namespace qm {
namespace {

using test::ActorWorld;

struct BarWorld : ActorWorld {
  GroupPtr node = group("layerSkill");
  std::shared_ptr<SpellBar> bar;
  BarWorld() {
    game->spellTable[1] = SpellRecord{.id = 1, .type = "fire", .cost = 5, .image = "fire_s"};
    game->spellTable[2] = SpellRecord{.id = 2, .type = "water", .cost = 8, .image = "water_s"};
    game->spellTable[16] = SpellRecord{.id = 16, .type = "air", .cost = 0, .passive = true, .image = "air_s"};
    for (int i = 1; i <= 4; ++i) {
      auto slot = group("layerSpell" + std::to_string(i));
      auto icon = group("layerIcon");
      auto spr = Shape::rect(10, 10);
      spr->id = "sprIcon";
      icon->insert(spr);
      slot->insert(icon);
      slot->insert(label("lblCount"));
      slot->insert(group("btnSpell" + std::to_string(i)));
      node->insert(slot);
    }
    layer->insert(node);
    // The array is ordered by slot, and 0 leaves a slot without a spell. Slots count from 1 in the
    // node names and in pulsing(), but spellData counts from 0, so slot 1 is spellData[0].
    bar = SpellBar::create(node, game, std::array<int, 4>{1, 2, 16, 0});
  }
  [[nodiscard]] GroupPtr slot(int i) const {
    return std::dynamic_pointer_cast<Group>(node->findById("layerSpell" + std::to_string(i)));
  }
  [[nodiscard]] std::string caption(int i) const {
    // The first caption found is returned, so a test lets an earlier label land before it reads
    // the next.
    for (auto& c : slot(i)->children())
      if (auto g = std::dynamic_pointer_cast<Group>(c))
        if (auto t = std::dynamic_pointer_cast<Text>(g->findById("lblCaption"))) return t->text();
    return "<none>";
  }
};

TEST(SpellBar, ChargeCapsAndTheReadyPulseFollowsTheLanding) {
  BarWorld w;
  w.bar->add("fire_s", 3);
  w.engine.step(70);
  // 3 + 7 would be 10, so the charge stops at the cost of 5, while the label shows the full 7.
  w.bar->add("fire_s", 7);
  EXPECT_EQ(w.bar->spellData[0]->current, 5) << "the charge holds at once";
  EXPECT_EQ(w.caption(1), "+7");
  EXPECT_EQ(ActorWorld::text(w.slot(1), "lblCount"), "3/5") << "the count follows the landing";
  EXPECT_FALSE(w.bar->pulsing(1));
  // 56 steps at 60 a second are about 933 ms.
  w.engine.step(56);  // past 900 ms
  EXPECT_EQ(ActorWorld::text(w.slot(1), "lblCount"), "5/5");
  EXPECT_TRUE(w.bar->pulsing(1));
  EXPECT_EQ(w.game->soundCount("spellready"), 1);
  w.bar->update();
  w.bar->update();
  EXPECT_EQ(w.game->soundCount("spellready"), 1) << "further updates restart the pulse silently";
  EXPECT_TRUE(w.bar->pulsing(1));
}

TEST(SpellBar, CastEmptiesTheSlotAndStopsThePulse) {
  BarWorld w;
  w.bar->add("fire_s", 5);
  w.engine.step(70);
  ASSERT_TRUE(w.bar->pulsing(1));
  // Taking 100 from 5 stops at 0, and here the label shows the 5 really taken.
  w.bar->add("fire_s", -100);
  EXPECT_EQ(w.bar->spellData[0]->current, 0);
  EXPECT_EQ(w.caption(1), "-5");
  w.engine.step(70);
  EXPECT_FALSE(w.bar->pulsing(1));
  // Stopping the pulse must also give the slot its normal size back.
  EXPECT_EQ(w.slot(1)->xScale, 1);
}

TEST(SpellBar, OtherKindsEmptySlotsAndPassiveSpells) {
  BarWorld w;
  w.bar->add("sword", 4);
  w.bar->add("earth_s", 4);  // slot 4 holds no spell
  EXPECT_EQ(w.bar->labels().flying(), 0u);
  EXPECT_FALSE(w.slot(4)->findById("btnSpell4")->isVisible);
  EXPECT_FALSE(w.slot(3)->findById("btnSpell3")->isVisible) << "passive: no button";
  EXPECT_FALSE(w.slot(3)->findById("lblCount")->isVisible);
  EXPECT_TRUE(w.slot(2)->findById("btnSpell2")->isVisible);
  w.bar->add("air_s", 3);
  EXPECT_EQ(w.bar->spellData[2]->current, 0) << "a cost of 0 never charges";
}

int effectsIn(const GroupPtr& g) {
  int n = 0;
  // Only direct children count. The comparison adds 1 for a match and 0 otherwise.
  for (auto& c : g->children()) n += c->id == "effect:passive";
  return n;
}

TEST(SpellBar, APassiveSlotPlaysOneEndlessEffectInItsIcon) {
  BarWorld w;
  ASSERT_EQ(w.game->effects.size(), 1u) << "only the passive slot";
  const EffectOptions& o = w.game->effects[0];
  EXPECT_EQ(o.name, "passive");
  EXPECT_EQ(o.width, 104);
  EXPECT_EQ(o.height, 104);
  EXPECT_EQ(o.count, 8);
  EXPECT_EQ(o.time, 1000);
  EXPECT_EQ(o.loop, 0) << "without end";
  EXPECT_EQ(o.loopDirection, "backward");
  auto icon3 = std::dynamic_pointer_cast<Group>(w.slot(3)->findById("layerIcon"));
  EXPECT_EQ(o.layer, icon3.get());
  EXPECT_EQ(effectsIn(icon3), 1);
  w.bar->reset();
  w.bar->reset();
  EXPECT_EQ(effectsIn(icon3), 1) << "a reset replaces the effect, never stacks it";
  for (int i : {1, 2, 4})
    EXPECT_EQ(effectsIn(std::dynamic_pointer_cast<Group>(w.slot(i)->findById("layerIcon"))), 0) << "slot " << i;
}

TEST(SpellBar, ResetStartsAtZeroAndUninitStopsEverything) {
  BarWorld w;
  w.bar->add("water_s", 8);
  w.engine.step(70);
  ASSERT_TRUE(w.bar->pulsing(2));
  // This label is still in the air when uninit() comes, so both a pulse and a label have to stop.
  w.bar->add("water_s", 1);
  w.bar->uninit();
  EXPECT_FALSE(w.bar->pulsing(2));
  EXPECT_EQ(w.bar->labels().flying(), 0u);
  w.bar->reset();
  EXPECT_EQ(w.bar->spellData[1]->current, 0);
  EXPECT_EQ(ActorWorld::text(w.slot(2), "lblCount"), "0/8");
}

}  // namespace
}  // namespace qm
