/*
 * Checks motion along an arc, first as a plain function from progress to a point, then as a move
 * run by the engine's frames. Screen y grows downwards, so the highest point of an arc is its
 * smallest y. A move can end by arriving, by its handle, by its owner or by the loss of its
 * object, and only arriving runs the completion.
 */
#include "platform/anim/arc_mover.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/display/shape.h"

namespace qm {
namespace {

TEST(ArcPoint, ApexStandsTheHeightAboveTheHigherEnd) {
  struct Case {
    Point begin, end;
    double height;
  };
  for (const Case& c : {Case{{0, 500}, {300, 500}, 100}, Case{{0, 800}, {200, 300}, 50},
                        Case{{100, 200}, {-100, 900}, 150}, Case{{0, 0}, {100, 0}, 0}}) {
    // Samples the arc for its smallest y. With ends at 800 and 300 and a height of 50, that is 300
    // - 50 = 250.
    double top = 1e9;
    for (int i = 0; i <= 1000; ++i) top = std::min(top, arcPoint(c.begin, c.end, c.height, i / 1000.0).y);
    // The samples may fall on either side of the true top, hence the wide tolerance.
    EXPECT_NEAR(top, std::min(c.begin.y, c.end.y) - c.height, 0.5);
    EXPECT_NEAR(arcPoint(c.begin, c.end, c.height, 0).y, c.begin.y, 1e-9);
    EXPECT_NEAR(arcPoint(c.begin, c.end, c.height, 1).y, c.end.y, 1e-9);
    EXPECT_NEAR(arcPoint(c.begin, c.end, c.height, 0.5).x, (c.begin.x + c.end.x) / 2, 1e-9);
  }
}

class ArcMoveTest : public ::testing::Test {
 protected:
  Engine engine{{.headless = true, .windowWidth = 320, .windowHeight = 480}};
  std::shared_ptr<qm::Shape> coin = qm::Shape::rect(10, 10);
};

TEST_F(ArcMoveTest, ArrivesAtTheEndInTimeThenCompletesOnce) {
  int completed = 0;
  moveAlongArc(coin, {.begin = {0, 400}, .end = {300, 100}, .height = 80, .time = 500,
                      .onComplete = [&] { ++completed; }});
  // The call itself puts the object at the start, before a frame has run.
  EXPECT_EQ(coin->y, 400);
  engine.step(15);  // 250 ms: on the way, above both ends' straight line
  EXPECT_GT(coin->x, 0);
  EXPECT_LT(coin->x, 300);
  EXPECT_EQ(completed, 0);
  engine.step(15);  // 500 ms
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(coin->x, 300);
  EXPECT_EQ(coin->y, 100);
  engine.step(10);
  EXPECT_EQ(completed, 1);
}

TEST_F(ArcMoveTest, CancelledOrOrphanedMovesStopWithoutCompleting) {
  int completed = 0;
  ArcHandle h = moveAlongArc(coin, {.begin = {0, 0}, .end = {100, 0}, .height = 50, .time = 300,
                                    .onComplete = [&] { ++completed; }});
  engine.step(6);
  h.cancel();
  double stoppedAt = coin->x;
  engine.step(30);
  EXPECT_EQ(coin->x, stoppedAt);
  EXPECT_FALSE(h.active());

  auto gone = qm::Shape::rect(5, 5);
  int owner = 0;
  moveAlongArc(gone, {.end = {10, 10}, .time = 100, .onComplete = [&] { ++completed; }});
  moveAlongArc(coin, {.end = {10, 10}, .time = 100, .onComplete = [&] { ++completed; },
                      .owner = &owner});
  // The move must not hold on to the object; otherwise it would go on to its end and count a
  // completion.
  gone.reset();
  engine.cancelAll(&owner);
  engine.step(30);
  EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace qm
