/*
 * Drives TaskEngine with a hand-stepped clock and checks the life of its timed tasks: progress,
 * looping, pausing, restarting, closing and removal. One fixture owns both clock and engine, so a
 * test adds a task, steps some frames and then reads counters that the callbacks filled by
 * reference. onBegan has already run when addTask returns; progress and end calls come from ticks.
 * Ending a task and taking it out of the engine are separate steps, and several tests turn on that
 * difference.
 */
#include "core/TaskEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock stepped by whole frames of 1000/60 ms, as the headless loop runs.
struct Frames {
  double now = 0;
  // The clock lambda holds this, so a Frames must stay where it was built: a copy of the lambda
  // would go on reading the first object's now.
  TaskEngine engine{[this] { return now; }};
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Time moves before the tick, so a task added at 0 meets 16.7 ms on its first tick.
      now += 1000.0 / 60;
      engine.tick();
    }
  }
  void runMs(double ms) {
    // The 1e-9 below keeps rounding in the summed frame times from dropping the last frame: 500 ms
    // gives 30 frames, not 29. A remainder shorter than a frame is not run.
    const double end = now + ms;
    while (now + 1000.0 / 60 <= end + 1e-9) run(1);
  }
};

TEST(TaskEngine, OneShotProgressesUpToSpendTimeThenEndsOnce) {
  Frames f;
  std::vector<double> elapsed;
  int ended = 0;
  bool began = false;
  auto t = f.engine.addTask({.spendTime = 300,
                             .onBegan = [&] { began = true; },
                             .onProgressing = [&](double e, double s) {
                               EXPECT_EQ(s, 300);
                               elapsed.push_back(e);
                             },
                             .onEnded = [&] { ++ended; }});
  EXPECT_TRUE(began);
  EXPECT_EQ(t->id, "0");
  f.run(30);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(t->isFinished);
  ASSERT_FALSE(elapsed.empty());
  for (std::size_t i = 1; i < elapsed.size(); ++i) EXPECT_GE(elapsed[i], elapsed[i - 1]);
  EXPECT_EQ(elapsed.back(), 300);
  // 300 ms is 18 frames; the cycle ends on the first tick strictly after it.
  EXPECT_EQ(elapsed.size(), 19u);
}

TEST(TaskEngine, LoopCounts) {
  // Loop 0 gives one cycle, as 1 does. The 120 frames make 2000 ms, ample for three cycles of 100
  // ms even if each ends a frame late.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {3, 3}};
  for (auto [loop, expected] : cases) {
    Frames f;
    int ended = 0;
    auto t = f.engine.addTask({.spendTime = 100, .loop = loop, .onEnded = [&] { ++ended; }});
    f.run(120);
    EXPECT_EQ(ended, expected) << "loop " << loop;
    EXPECT_TRUE(t->isFinished);
  }
  Frames f;
  int ended = 0;
  auto endless = f.engine.addTask({.spendTime = 1000, .loop = -1, .onEnded = [&] { ++ended; }});
  f.runMs(10000);
  // Ten cycles would fill the 10000 ms exactly, but a cycle ends on a tick after its time is up,
  // so the tenth may fall outside the run.
  EXPECT_GE(ended, 9);
  EXPECT_LE(ended, 10);
  EXPECT_FALSE(endless->isFinished);
}

TEST(TaskEngine, SpendTimeZeroEndsACycleEveryFrame) {
  Frames f;
  int ended = 0;
  std::vector<double> elapsed;
  f.engine.addTask({.spendTime = 0, .loop = -1,
                    .onProgressing = [&](double e, double) { elapsed.push_back(e); },
                    .onEnded = [&] { ++ended; }});
  f.run(10);
  EXPECT_EQ(ended, 10);
  for (double e : elapsed) EXPECT_EQ(e, 0);
}

TEST(TaskEngine, RemoveOnlyAfterFinishOrClose) {
  Frames f;
  int progress = 0;
  auto t = f.engine.addTask({.spendTime = 1000, .onProgressing = [&](double, double) { ++progress; }});
  EXPECT_FALSE(t->remove());
  f.run(2);
  EXPECT_EQ(progress, 2);
  t->close();
  f.run(2);
  EXPECT_EQ(progress, 2) << "a closed task is skipped";
  // Closing stops the calls but leaves the task in the engine; remove() is what lowers the size.
  EXPECT_EQ(f.engine.size(), 1u);
  EXPECT_TRUE(t->remove());
  EXPECT_EQ(f.engine.size(), 0u);
}

TEST(TaskEngine, PausedTimeDoesNotCount) {
  Frames f;
  double endedAt = -1;
  int progressWhilePaused = 0;
  bool paused = false;
  auto t = f.engine.addTask({.spendTime = 1000,
                             .onProgressing = [&](double, double) { progressWhilePaused += paused; },
                             .onEnded = [&] { endedAt = f.now; }});
  f.runMs(500);
  t->pause();
  paused = true;
  f.runMs(2000);
  t->resume();
  paused = false;
  f.runMs(400);
  // 500 ms before the pause and 400 after it make 900, still short of 1000. The missing 100 ms put
  // the end near 500 + 2000 + 500 = 3000.
  EXPECT_EQ(endedAt, -1);
  f.runMs(200);
  EXPECT_NEAR(endedAt, 3000, 20);
  EXPECT_EQ(progressWhilePaused, 0);
}

TEST(TaskEngine, PausingTwiceRestartsThePausedSpan) {
  Frames f;
  double endedAt = -1;
  auto t = f.engine.addTask({.spendTime = 1000, .onEnded = [&] { endedAt = f.now; }});
  t->pause();
  f.runMs(500);
  t->pause();  // the first 500 ms now count as running time
  f.runMs(500);
  // The clock is at 1000 here and the resume discounts just the 500 ms since the second pause. The
  // task thus has 500 ms behind it and ends near 1500; a single pause at 0 would have moved the
  // end to 2000.
  t->resume();
  f.runMs(1200);
  EXPECT_NEAR(endedAt, 1500, 20);
}

TEST(TaskEngine, RestartOnlyAfterFinishKeepsCounts) {
  Frames f;
  int ended = 0, began = 0;
  auto t = f.engine.addTask({.spendTime = 100, .loop = 2, .onBegan = [&] { ++began; },
                             .onEnded = [&] { ++ended; }});
  t->restart();  // running: nothing
  f.run(30);
  EXPECT_EQ(ended, 2);
  // The used-up loop count is kept, so a finished task gets one further cycle and not two, and
  // onBegan is not called again.
  t->restart();
  f.run(30);
  EXPECT_EQ(ended, 3) << "one more cycle, then finished again";
  EXPECT_EQ(began, 1);
  EXPECT_TRUE(t->isFinished);
}

TEST(TaskEngine, CallbacksMayAddAndRemoveTasksDuringATick) {
  Frames f;
  std::vector<std::string> log;
  std::shared_ptr<TimedTask> victim;
  // The killer is added first and acts before the victim in the same tick. It reaches victim by
  // reference, which works because the assignment below is done before the first tick.
  f.engine.addTask({.spendTime = 0, .onEnded = [&] {
                      log.push_back("killer");
                      victim->close();
                      victim->remove();
                      f.engine.addTask({.spendTime = 0, .onEnded = [&] { log.push_back("child"); }});
                    }});
  victim = f.engine.addTask({.spendTime = 0, .loop = -1, .onProgressing = [&](double, double) {
                               log.push_back("victim");
                             }});
  f.run(1);
  EXPECT_EQ(log, std::vector<std::string>{"killer"}) << "removed task not advanced, new one waits";
  f.run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"killer", "child"}));
}

TEST(TaskEngine, ATaskMayCloseAndRemoveItselfInOnEnded) {
  Frames f;
  std::shared_ptr<TimedTask> self;
  int ended = 0;
  // self is still null while addTask runs and is filled on its return; onEnded first fires in a
  // later tick, so it can use the pointer.
  self = f.engine.addTask({.spendTime = 50, .loop = -1, .onEnded = [&] {
                             if (++ended == 2) {
                               self->close();
                               EXPECT_TRUE(self->remove());
                             }
                           }});
  f.run(60);
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(f.engine.size(), 0u);
}

TEST(TaskEngine, ClearClosesEverythingAndOldTasksRemoveFromTheOldMap) {
  Frames f;
  auto a = f.engine.addTask({.spendTime = 1000});
  f.engine.clear();
  EXPECT_TRUE(a->isFinished);
  auto b = f.engine.addTask({.spendTime = 1000});
  // clear() does not reset the id counter, so the new task cannot share an id with one from before
  // the clear.
  EXPECT_EQ(b->id, "1");
  EXPECT_TRUE(a->remove());
  EXPECT_EQ(f.engine.size(), 1u);
}

TEST(TaskEngine, GlobalTeReachesTheBoundEngine) {
  Frames f;
  TaskEngine::bind(&f.engine);
  auto t = te->addTask({.spendTime = 10});
  EXPECT_EQ(&*te, &f.engine);
  EXPECT_EQ(f.engine.size(), 1u);
}

}  // namespace
