/*
 * Tests the time-driven parts of the platform layer: timers, tweens, easing curves and frame
 * listeners. Nothing here waits for a real clock; the tests hand absolute times to `update`, or
 * build frame events by hand, so each result falls on a known frame. A timer or tween counts from
 * the last time its manager was given, which is why frame numbers run on from one step of a test
 * to the next. The tests also pin down what happens when a callback changes the manager that is
 * calling it, and when a target object is released early.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/easing.h"
#include "platform/anim/frame_listeners.h"
#include "platform/anim/timers.h"
#include "platform/anim/tweens.h"
#include "platform/display/shape.h"

namespace qm {
namespace {

constexpr double kFrame = 1000.0 / 60.0;

// Runs `update` for frames 1..n at exact frame times.
template <class T>
void runFrames(T& t, int from, int to) {
  // Both ends are included, and the time is absolute, so a later call goes on at the next frame
  // number. Multiplying instead of adding up keeps rounding errors from growing over long runs.
  for (int f = from; f <= to; ++f) t.update(f * kFrame);
}

TEST(Timers, FireInDueOrderThenStartOrder) {
  Timers timers;
  std::vector<std::string> log;
  timers.performWithDelay(30, [&](int) { log.push_back("c30"); });
  timers.performWithDelay(20, [&](int) { log.push_back("a20"); });
  timers.performWithDelay(20, [&](int) { log.push_back("b20"); });
  timers.performWithDelay(0, [&](int) { log.push_back("now"); });
  timers.update(kFrame);      // 16.7 ms: only the 0 ms one
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
  timers.update(2 * kFrame);  // 33.3 ms: all three, in due order
  EXPECT_EQ(log, (std::vector<std::string>{"now", "a20", "b20", "c30"}));
  EXPECT_EQ(timers.size(), 0u);
}

TEST(Timers, IterationsCancelAndPause) {
  Timers timers;
  std::vector<int> counts;
  auto h = timers.performWithDelay(100, [&](int n) { counts.push_back(n); }, 3);
  // The three iterations are due at 100, 200 and 300 ms; the rest of the second shows that no
  // fourth one comes.
  runFrames(timers, 1, 60);  // 1 s
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(h.active());

  int endless = 0;
  auto e = timers.performWithDelay(100, [&](int n) {
    // The iteration count of 0 below means no end, so only this cancel stops the timer. Frames 61
    // to 200 last over 2.3 s, time for some 23 calls if the cancel from inside failed.
    if (++endless == 4) timers.cancelAll(nullptr);  // cancel from inside its callback
  }, 0);
  runFrames(timers, 61, 200);
  EXPECT_EQ(endless, 4);

  int fired = 0;
  auto p = timers.performWithDelay(100, [&](int) { ++fired; });
  p.pause();
  runFrames(timers, 201, 260);
  EXPECT_EQ(fired, 0);  // paused time does not count
  p.resume();
  runFrames(timers, 261, 265);  // 83 ms after resume
  EXPECT_EQ(fired, 0);
  // Frame 266 is 100 ms after the resume, right on the due time. Running on to 267 keeps rounding
  // from deciding the result.
  runFrames(timers, 266, 267);
  EXPECT_EQ(fired, 1);
}

TEST(Timers, OwnersAndGuardsStopCallbacks) {
  Timers timers;
  int a = 0, b = 0, guarded = 0;
  int ownerA, ownerB;
  timers.performWithDelay(10, [&](int) { ++a; }, 1, &ownerA);
  timers.performWithDelay(10, [&](int) { ++a; }, 5, &ownerA);
  timers.performWithDelay(10, [&](int) { ++b; }, 1, &ownerB);
  timers.cancelAll(&ownerA);
  auto obj = Shape::rect(1, 1);
  // The timer must not keep the object alive: if it did, the reset below would release nothing and
  // the callback would still run.
  timers.performWithDelay(obj, 10, [&](int) { ++guarded; });
  obj.reset();  // the object went away before the timer fired
  runFrames(timers, 1, 10);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(guarded, 0);
}

TEST(Tweens, LinearTimingAndCompletion) {
  Tweens tweens;
  auto r = Shape::rect(1, 1);
  int starts = 0, completes = 0;
  tweens.to(r, {.x = 100, .alpha = 0, .time = 500,
                .onStart = [&] { ++starts; }, .onComplete = [&] { ++completes; }});
  runFrames(tweens, 1, 15);  // 250 ms
  // Half of the 500 ms has passed, so x is halfway from 0 to 100 and alpha halfway from 1 to 0.
  EXPECT_NEAR(r->x, 50, 1e-6);
  EXPECT_NEAR(r->alpha, 0.5, 1e-6);
  runFrames(tweens, 16, 29);
  EXPECT_EQ(completes, 0);
  runFrames(tweens, 30, 40);  // 500 ms reached at frame 30
  EXPECT_DOUBLE_EQ(r->x, 100);
  EXPECT_DOUBLE_EQ(r->alpha, 0);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.size(), 0u);
}

TEST(Tweens, DelayDeltaAndStartValuesTakenLate) {
  Tweens tweens;
  auto r = Shape::rect(1, 1);
  r->x = 10;
  // With `delta` the values are added to the start values, and those are read when the delay ends,
  // not at this call. The delay is over at frame 12 (200 ms) and the tween at frame 18 (300 ms),
  // so x goes from 20 to 20 + 5 = 25.
  tweens.to(r, {.x = 5, .rotation = 90, .time = 100, .delay = 200, .delta = true});
  r->x = 20;  // changed before the delay is over: the tween starts from here
  runFrames(tweens, 1, 11);  // 183 ms
  EXPECT_DOUBLE_EQ(r->x, 20);
  runFrames(tweens, 12, 30);
  EXPECT_DOUBLE_EQ(r->x, 25);
  EXPECT_DOUBLE_EQ(r->rotation, 90);

  auto f = Shape::rect(1, 1);
  tweens.from(f, {.y = -50, .time = 100});  // jumps to -50, comes back to 0
  // No update has run since the call, so the jump to the start value happens inside `from` itself.
  EXPECT_DOUBLE_EQ(f->y, -50);
  runFrames(tweens, 31, 40);
  EXPECT_DOUBLE_EQ(f->y, 0);
}

TEST(Tweens, CancelByObjectOwnerAndGoneObjects) {
  Tweens tweens;
  auto a = Shape::rect(1, 1), b = Shape::rect(1, 1);
  int completes = 0;
  // Only the address serves as a key; the value is never read.
  int owner;
  tweens.to(a, {.x = 100, .time = 100, .onComplete = [&] { ++completes; }});
  tweens.to(a, {.y = 100, .time = 100, .onComplete = [&] { ++completes; }});
  tweens.to(b, {.x = 100, .time = 100, .onComplete = [&] { ++completes; }, .owner = &owner});
  auto c = Shape::rect(1, 1);
  tweens.to(c, {.x = 100, .time = 100, .onComplete = [&] { ++completes; }});
  runFrames(tweens, 1, 2);
  // Cancelling by object stops both tweens of `a`, the one on x and the one on y. The tween of `b`
  // goes by its owner key, and the one of `c` has to end by itself once its target is released.
  tweens.cancel(a.get());
  tweens.cancelAll(&owner);
  c.reset();  // released mid-tween
  double ax = a->x;
  runFrames(tweens, 3, 20);
  EXPECT_EQ(completes, 0);
  EXPECT_DOUBLE_EQ(a->x, ax);  // stopped where it was
  EXPECT_EQ(tweens.size(), 0u);

  // A completion that starts the next tween (chains) works.
  std::vector<double> seen;
  // The inner tween is added while the manager is still updating the outer one, so the list must
  // bear growing during an update. Two legs of 50 ms fit well within the 20 frames run below.
  tweens.to(b, {.x = 0, .time = 50, .onComplete = [&] {
                  tweens.to(b, {.x = 10, .time = 50, .onComplete = [&] { seen.push_back(b->x); }});
                }});
  runFrames(tweens, 21, 40);
  EXPECT_EQ(seen, (std::vector<double>{10}));
}

TEST(Easing, EveryNamedEasingEndsWhereItShould) {
  const char* families[] = {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo",
                            "Circ", "Back", "Elastic", "Bounce"};
  for (const char* fam : families) {
    for (const char* kind : {"in", "out", "inOut", "outIn"}) {
      std::string name = std::string(kind) + fam;
      SCOPED_TRACE(name);
      ASSERT_TRUE(isEasingName(name));
      Easing e = easingByName(name);
      // The ends must be exact for the ten families in four kinds, because a tween that ends
      // elsewhere would leave its object beside the target.
      EXPECT_NEAR(e(0), 0, 1e-9);
      EXPECT_NEAR(e(1), 1, 1e-9);
    }
  }
  // Values between the ends tell the curves apart. For `inOutQuad` at 0.25 the first half is a
  // squeezed `inQuad`: 0.5 squared, then halved, gives 0.125. `continuousLoop` peaks at the middle
  // and returns to 0, and a name may carry the `easing.` prefix.
  struct Mid {
    const char* name;
    double at, value;
  } mids[] = {{"linear", 0.3, 0.3},       {"inQuad", 0.5, 0.25},     {"outQuad", 0.5, 0.75},
              {"inOutQuad", 0.25, 0.125}, {"inCubic", 0.5, 0.125},   {"outBounce", 1, 1},
              {"continuousLoop", 0.5, 1}, {"continuousLoop", 1, 0},  {"easing.outQuad", 0.5, 0.75}};
  for (const auto& m : mids) {
    SCOPED_TRACE(m.name);
    EXPECT_NEAR(easingByName(m.name)(m.at), m.value, 1e-9);
  }
  EXPECT_LT(easingByName("inBack")(0.2), 0);  // back overshoots below the start
  // An unknown name falls back to linear motion instead of failing.
  EXPECT_EQ(easingByName("noSuchEasing"), easingByName("linear"));
}

TEST(FrameListeners, OrderAndRemovalWhileDispatching) {
  FrameListeners fl;
  std::vector<std::string> log;
  // Declared before the first listener, which captures it by reference; the real id is stored only
  // after that listener has been added.
  FrameListeners::Id b = 0;
  int owner;
  fl.add([&](const FrameEvent&) {
    log.push_back("a");
    fl.remove(b);  // removed before its turn in this very frame
    fl.add([&](const FrameEvent&) { log.push_back("late"); });
  });
  b = fl.add([&](const FrameEvent&) { log.push_back("b"); });
  fl.add([&](const FrameEvent&) { log.push_back("c"); }, &owner);
  fl.dispatch({1, kFrame, kFrame});
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));  // "late" starts next frame
  fl.cancelAll(&owner);
  log.clear();
  // "a" runs again and adds another "late", which has to wait for a third frame, so just one is
  // logged here. "c" is gone through its owner.
  fl.dispatch({2, 2 * kFrame, kFrame});
  EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
}

}  // namespace
}  // namespace qm
