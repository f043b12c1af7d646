/*
 * Steps the shared particle facility through time supplied by the tests and checks counts,
 * positions and end reports. A kind is registered, an emitter is created, the kind is attached to
 * it and the emitter started; after that, things happen as advance is called with later times. The
 * facility is one object for all tests, so the fixture empties it before and after each. The last
 * test takes its time from a headless Engine instead, since it needs a stage.
 */
#include "platform/particles/particles.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace qm::particles {
namespace {

constexpr double kFrame = 1000.0 / 60.0;

// Like the battle's smoke: fades in to 0.8, fades out from 500 ms at -2 a second.
ParticleKind smoke() {
  // Fading ends these particles, not their lifetime: 0.8 at -2 a second takes 400 ms from the 500
  // ms mark, long before 5000 ms are up.
  return {.image = "res/images/particle_smoke.png", .imageWidth = 72, .imageHeight = 72,
          .lifetime = 5000, .weight = -0.2, .directionSpread = 200, .startSpeed = 10,
          .speedSpread = 300, .speedChange = -2, .alphaStart = 0, .alphaPeak = 0.8,
          .fadeInSpeed = 5, .fadeOutDelay = 500, .fadeOutSpeed = -2, .scaleStart = 0.5,
          .scaleSpread = 0.4, .scalePeak = 2.8, .scaleInSpeed = 0.8, .scaleOutDelay = 500,
          .scaleOutSpeed = 0.1, .killOutsideScreen = false};
}

class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override { f.cleanUp(); }
  void TearDown() override { f.cleanUp(); }

  // Advances frame by frame up to `ms`, as several owners would (each frame asked twice).
  void runTo(double ms) {
    // The small margin absorbs rounding in the summed frame times. 850 ms is exactly 51 frames,
    // and without the margin the last of them could be left out.
    while (now + kFrame <= ms + 1e-9) {
      now += kFrame;
      f.advance(now);
      f.advance(now);
    }
  }

  std::string burst(const std::string& name, const std::string& kind, int count,
                    std::vector<std::string>* over) {
    f.createEmitter(name);
    f.attach(name, kind, count);
    // Removes the emitter from inside its own report, which the facility has to allow. The name is
    // read once more after remove, so the string passed in must stay alive until the listener
    // returns.
    f.setListener(name, [this, over](const std::string& n) {
      f.stop(n);
      f.remove(n);
      over->push_back(n);
    });
    f.start(name, Mode::Burst);
    return name;
  }

  Facility& f = Facility::shared();
  double now = 0;
};

TEST_F(ParticlesTest, ABurstLeavesAtOnceAndReportsOnceWhenItsParticlesHaveFaded) {
  f.registerKind("Smoke", smoke());
  std::vector<std::string> over;
  f.advance(now);
  burst("e1", "Smoke", 12, &over);
  burst("e2", "Smoke", 12, &over);
  runTo(kFrame);
  // Still 12 and not 24, although advance was called twice with the same time.
  EXPECT_EQ(f.particleCount("e1"), 12u);
  EXPECT_EQ(f.emitterObject("e1")->numChildren(), 12);
  runTo(850);  // faded in to 0.8 by 160 ms, out at -2/s from 500 ms: gone near 900 ms
  EXPECT_TRUE(over.empty());
  runTo(1000);
  EXPECT_EQ(over, (std::vector<std::string>{"e1", "e2"}));
  EXPECT_FALSE(f.hasEmitter("e1"));
  // Runs on well past the end to show that no emitter reports a second time.
  runTo(2000);
  EXPECT_EQ(over.size(), 2u);
}

TEST_F(ParticlesTest, DirectionZeroIsUpAndWeightPullsDownOrLifts) {
  struct Case {
    double weight, speed;
    double expectX, expectY;  // after one second, roughly
  };
  // The screen's y grows downwards, so moving up is negative: speed 100 gives y = -100 after a
  // second. With weight alone the path is half the pull times the time squared, which at one
  // second is 0.5 * kWeightPull.
  for (const Case& c : {Case{0, 100, 0, -100}, Case{1, 0, 0, 0.5 * kWeightPull},
                        Case{-1, 0, 0, -0.5 * kWeightPull}}) {
    SCOPED_TRACE(c.weight);
    // The rounds reuse the same names and set the clock back to 0, so nothing of the previous
    // round may remain.
    f.cleanUp();
    f.registerKind("k", {.lifetime = 5000, .weight = c.weight, .startSpeed = c.speed});
    f.createEmitter("e", 0, 0, 0);
    f.attach("e", "k", 1);
    f.start("e", Mode::Burst);
    now = 0;
    f.advance(now);
    runTo(1000 + kFrame);
    auto p = f.emitterObject("e")->childAt(0);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->x, c.expectX, 1);
    // Moving frame by frame differs a little from the exact formula, hence 5 percent. The added 2
    // keeps small distances from being checked too tightly: -100 may be off by 7.
    EXPECT_NEAR(p->y, c.expectY, std::abs(c.expectY) * 0.05 + 2);
  }
}

TEST_F(ParticlesTest, ContinuousEmissionRunsAtItsRateAndLoopsWithoutReporting) {
  f.registerKind("smoke", {.lifetime = 4000, .emissionRadius = 10, .killOutsideScreen = false});
  bool reported = false;
  f.createEmitter("emitter_smoke1", 0, 0, 0, /*looping*/ true);
  f.attach("emitter_smoke1", "smoke", 3, 9999);
  f.setListener("emitter_smoke1", [&](const std::string&) { reported = true; });
  f.start("emitter_smoke1", Mode::Continuous);
  f.advance(now);
  runTo(2000);
  // Three a second for 2 s makes 6, and one either way depends on when the first leaves. None has
  // died yet at a lifetime of 4000 ms.
  EXPECT_NEAR(static_cast<double>(f.particleCount("emitter_smoke1")), 6, 1);
  // No start speed or weight is set for this kind, so particles stay where they appeared, within
  // the emission radius of 10.
  for (const auto& p : f.emitterObject("emitter_smoke1")->children())
    EXPECT_LE(std::hypot(p->x, p->y), 10.0 + 1e-9);
  runTo(30000);  // past several loops of 9999 ms
  EXPECT_GT(f.particleCount("emitter_smoke1"), 0u);
  EXPECT_FALSE(reported);

  f.cleanUp();
  EXPECT_EQ(f.emitterCount(), 0u);
  EXPECT_FALSE(f.hasKind("smoke"));
}

TEST_F(ParticlesTest, MissingImagesAndKindsStillEndTheBurst) {
  // A missing picture does not shorten anything: these particles still live their 300 ms, which is
  // why "e7" reports after "e8".
  f.registerKind("Brick", {.image = "res/images/none.png", .lifetime = 300});
  std::vector<std::string> over;
  f.advance(now);
  burst("e7", "Brick", 8, &over);
  burst("e8", "NoSuchKind", 8, &over);
  runTo(400);
  // Without a kind there is nothing to wait for: that burst is over at the first advance.
  EXPECT_EQ(over, (std::vector<std::string>{"e8", "e7"}));
}

TEST_F(ParticlesTest, AnEmitterWhoseLayerLeftTheStageIsDeletedSilently) {
  Engine engine({.headless = true, .windowWidth = 320, .windowHeight = 480});
  f.registerKind("Smoke", smoke());
  auto layer = Group::create(engine.stage());
  std::vector<std::string> over;
  f.advance(engine.timeMs());
  burst("e3", "Smoke", 12, &over);
  // Puts the emitter's object under the layer, so that it leaves the stage together with it.
  layer->insert(f.emitterObject("e3"));
  engine.step(1);
  f.advance();
  EXPECT_EQ(f.particleCount("e3"), 12u);
  layer->removeSelf();  // the owner is taken down mid-burst
  // 120 frames are about 2 s, well beyond the 900 ms this burst needs to fade, so a report would
  // have come by now.
  for (int i = 0; i < 120; ++i) {
    engine.step(1);
    f.advance();
  }
  EXPECT_FALSE(f.hasEmitter("e3"));
  EXPECT_TRUE(over.empty());
}

}  // namespace
}  // namespace qm::particles
