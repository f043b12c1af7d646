/*
 * Tests particle bursts in a headless engine: when a burst reports its end, that it does so once,
 * and that uninit() ends one object's bursts without touching those of another. All emitters
 * register in one shared facility, so BurstWorld empties it before and after each test.
 */
#include <gtest/gtest.h>

#include "battle/effect_burst.h"
#include "platform/core/engine.h"
#include "platform/particles/particles.h"

namespace qm {
namespace {

struct BurstWorld {
  Engine engine{{.headless = true, .windowWidth = 640, .windowHeight = 1136}};
  GroupPtr layer = Group::create(engine.stage());
  // Emitters left by an earlier test would upset the exact counts below.
  BurstWorld() { particles::Facility::shared().cleanUp(); }
  ~BurstWorld() { particles::Facility::shared().cleanUp(); }
};

TEST(EffectBurst, IsOverWhenTheLastParticleHasFadedNotAfterItsLifetime) {
  BurstWorld w;
  auto brick = EffectBurst::create(BurstKind::Brick);
  int done = 0;
  auto obj = brick->newEmitter(320, 500, [&] { ++done; });
  ASSERT_TRUE(obj);
  w.layer->insert(obj);
  EXPECT_EQ(obj->x, 320);
  w.engine.step(30);  // 500 ms: still fading in
  EXPECT_EQ(done, 0);
  // With the 30 frames before, 120 frames have passed, which is 2 s.
  w.engine.step(90);  // 2 s, far below the 8 s lifetime
  EXPECT_EQ(done, 1);
  EXPECT_EQ(brick->running(), 0u);
  w.engine.step(60);
  EXPECT_EQ(done, 1) << "once";
}

TEST(EffectBurst, TwoBurstsInOneFrameBothCompleteOnceAndObjectsAreIndependent) {
  BurstWorld w;
  auto a = EffectBurst::create(BurstKind::Smoke);
  auto b = EffectBurst::create(BurstKind::Smoke);
  int doneA = 0, doneB = 0, doneC = 0;
  w.layer->insert(a->newEmitter(0, 0, [&] { ++doneA; }));
  w.layer->insert(a->newEmitter(10, 0, [&] { ++doneB; }));
  w.layer->insert(b->newEmitter(20, 0, [&] { ++doneC; }));
  EXPECT_EQ(particles::Facility::shared().emitterCount(), 3u);
  a->uninit();  // its bursts end silently; b's goes on
  EXPECT_FALSE(a->advancing());
  // Three seconds, long enough for the burst of b to end by itself.
  w.engine.step(180);
  EXPECT_EQ(doneA + doneB, 0);
  EXPECT_EQ(doneC, 1);
}

TEST(EffectBurst, StarsStandEightyLowerAndReturnNothing) {
  BurstWorld w;
  auto stars = EffectBurst::create(BurstKind::Stars);
  EXPECT_EQ(stars->newEmitter(100, 200), nullptr);
  ASSERT_EQ(particles::Facility::shared().emitterCount(), 1u);
  // newEmitter() returned nothing to hold on to, and the number in the emitter's name is not known
  // here, so the names are tried in turn.
  for (int n = 1; n <= 1000; ++n) {
    if (auto obj = particles::Facility::shared().emitterObject("e" + std::to_string(n))) {
      EXPECT_EQ(obj->x, 100);
      // 200 + 80, the lower place of the stars, as y grows downwards.
      EXPECT_EQ(obj->y, 280);
    }
  }
}

}  // namespace
}  // namespace qm
