/*
 * Runs chains of timed steps on display groups against a hand-driven clock, so that no test
 * depends on real time. Each test builds its own tween list, binds the chain runner to it, starts
 * chains with to() and, where steps take time, moves the clock with runMs(). Time-0 steps at the
 * start of a chain need no frame, as they take effect inside to().
 */
#include "core/transitionSP.h"

#include <gtest/gtest.h>

#include "platform/display/group.h"

namespace {

// tweens has to be declared before sp, which is built from it; bind() makes the static calls use
// this instance.
struct Chains {
  qm::Tweens tweens;
  transitionSP sp{tweens};
  double now = 0;
  Chains() { transitionSP::bind(&sp); }
  void runMs(double ms) {
    const double end = now + ms;
    // Only whole frames of 1000/60 ms run: runMs(890) makes 53 of them and stops at 883.3, and the
    // next call counts from there. The 1e-9 keeps rounding from losing a frame when the request is
    // an exact multiple.
    while (now + 1000.0 / 60 <= end + 1e-9) {
      now += 1000.0 / 60;
      tweens.update(now);
    }
  }
};

TEST(TransitionSP, ShrinkWaitGrowSettleCompletesOnceAfterItsLength) {
  Chains c;
  auto obj = qm::Group::create();
  int completed = 0;
  double completedAt = -1;
  transitionSP::to(obj,
                   {{.time = 0, .xScale = 0.1, .yScale = 0.1},
                    {.time = 900},
                    {.time = 400, .xScale = 1.1, .yScale = 1.1},
                    {.time = 200, .xScale = 1, .yScale = 1}},
                   [&] { ++completed, completedAt = c.now; });
  EXPECT_DOUBLE_EQ(obj->xScale, 0.1) << "a time-0 step applies before `to` returns";
  c.runMs(890);
  EXPECT_DOUBLE_EQ(obj->xScale, 0.1);
  // About 1183 ms are reached here, some 283 into the 400 ms growth that starts at 900.
  c.runMs(310);
  EXPECT_GT(obj->xScale, 0.5) << "growing";
  EXPECT_LT(obj->xScale, 1.1);
  c.runMs(400);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(completedAt, 1500, 50);
  EXPECT_DOUBLE_EQ(obj->yScale, 1);
  c.runMs(1000);
  EXPECT_EQ(completed, 1);
}

TEST(TransitionSP, AllTimeZeroStepsCompleteInsideTo) {
  Chains c;
  auto obj = qm::Group::create();
  bool done = false;
  transitionSP::to(obj, {{.time = 0, .x = 5}, {.time = 0, .y = 7, .delay = 300}}, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(obj->x, 5);
  EXPECT_EQ(obj->y, 7) << "a time-0 step ignores its delay";
}

TEST(TransitionSP, LoopingChainBouncesUntilCancelAndNeverCompletes) {
  Chains c;
  auto obj = qm::Group::create();
  bool done = false;
  auto h = transitionSP::to(obj, {{.time = 500, .y = 100}, {.time = 500, .y = 0}},
                            [&] { done = true; }, /*loop=*/true);
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 300; ++i) {
    c.runMs(1000.0 / 60);
    lo = std::min(lo, obj->y);
    hi = std::max(hi, obj->y);
  }
  EXPECT_LT(lo, 5);
  EXPECT_GT(hi, 95);
  transitionSP::cancel(h);
  const double stoppedAt = obj->y;
  c.runMs(1000);
  EXPECT_EQ(obj->y, stoppedAt);
  EXPECT_FALSE(done);
}

TEST(TransitionSP, CancelMidChainStopsWhereItStandsAndIsSafeTwice) {
  Chains c;
  auto obj = qm::Group::create();
  bool done = false;
  auto h = transitionSP::to(obj, {{.time = 100, .x = 100}, {.time = 400, .x = 500}, {.time = 100, .x = -50}},
                            [&] { done = true; });
  // 300 ms is 200 into the second step, which leads x from 100 to 500.
  c.runMs(300);
  transitionSP::cancel(h);
  const double at = obj->x;
  EXPECT_GT(at, 100);
  EXPECT_LT(at, 500);
  c.runMs(1000);
  EXPECT_EQ(obj->x, at);
  EXPECT_FALSE(done);
  transitionSP::cancel(h);
  transitionSP::cancel(nullptr);
}

TEST(TransitionSP, StepTargetMovesAnotherObjectForThatStepOnly) {
  Chains c;
  auto a = qm::Group::create(), b = qm::Group::create();
  transitionSP::to(a, {{.time = 100, .x = 10, .target = b}, {.time = 100, .x = 20}});
  c.runMs(400);
  EXPECT_EQ(b->x, 10);
  EXPECT_EQ(a->x, 20);
}

TEST(TransitionSP, LoopOfOnlyTimeZeroStepsDoesNotHang) {
  Chains c;
  auto obj = qm::Group::create();
  // A loop without any duration could start over for ever inside to(); it has to return with the
  // last value set.
  transitionSP::to(obj, {{.time = 0, .x = 1}, {.time = 0, .x = 2}}, {}, /*loop=*/true);
  EXPECT_EQ(obj->x, 2);
  transitionSP::to(obj, {}, {}, /*loop=*/true);  // no steps at all
}

TEST(TransitionSP, ChainEndsQuietlyWhenItsObjectIsGone) {
  Chains c;
  bool done = false;
  auto obj = qm::Group::create();
  auto h = transitionSP::to(obj, {{.time = 100, .x = 10}, {.time = 100, .x = 20}}, [&] { done = true; });
  // The chain does not keep its object alive: once this last owner is gone, the remaining steps
  // and the completion are dropped and no tween is left behind.
  obj.reset();
  c.runMs(500);
  EXPECT_FALSE(done);
  EXPECT_EQ(c.tweens.size(), 0u);
}

}  // namespace
