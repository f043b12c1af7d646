/*
 * Steps physics worlds by hand and checks motion, collision reports and the link between bodies
 * and display objects. Positions are in screen units with y growing downwards, and the world's
 * scale says how many of them make a metre. A world does nothing until start is called; after
 * that, each step moves the bodies and tells collision listeners what began or ended. Bodies are
 * referred to by id, so an id can outlive its body, and several tests depend on that being
 * harmless.
 */
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm::physics {
namespace {

// Sixty steps make one simulated second, which the expected speeds below are built on.
void run(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.step();
}

TEST(Physics, GravityPullsAtNinePointEightMetresPerSecondAtTheWorldScale) {
  for (float scale : {180.0f, 30.0f}) {
    SCOPED_TRACE(scale);
    World w(scale);
    w.start();
    BodyId ball = w.addBody({.x = 100, .y = 0, .shapes = {Shape::circle(24)}});
    run(w, 60);
    // At scale 180 the speed after one second is 9.8 * 180 = 1764 and the fall is half of that,
    // 882. The position gets a wider margin because stepping adds up error: updating speed before
    // position over 60 steps gives 61/60 of the exact path, about 1.7 percent too much.
    EXPECT_NEAR(w.linearVelocity(ball).y, 9.8f * scale, 0.01f * 9.8f * scale);
    EXPECT_NEAR(w.linearVelocity(ball).x, 0.0f, 1e-3f);
    EXPECT_NEAR(w.position(ball)->y, 0.5f * 9.8f * scale, 0.03f * 0.5f * 9.8f * scale);
  }
}

TEST(Physics, NothingMovesWhilePausedAndScaleIsFixedOnceBodiesExist) {
  World w;
  BodyId ball = w.addBody({.x = 10, .y = 20, .shapes = {Shape::circle(5)}});
  run(w, 30);
  EXPECT_FLOAT_EQ(w.position(ball)->y, 20.0f);
  // Ignored, because a body already exists and its size and place were converted with the old
  // scale; the default of 180 stays.
  w.setScale(30);
  EXPECT_FLOAT_EQ(w.scale(), 180.0f);
  w.start();
  w.setLinearVelocity(ball, 0, -500);
  w.step();
  EXPECT_LT(w.position(ball)->y, 20.0f);  // flew up first, y counts down the screen
}

TEST(Physics, AFloatingBodyKeepsItsPlaceUntilGravityIsGivenBack) {
  World w;
  w.start();
  BodyId ball = w.addBody({.x = 100, .y = 300, .shapes = {Shape::circle(25)}});
  w.setGravityScale(ball, 0);
  // Ten seconds without any motion, after which the body must still react when its gravity
  // returns.
  run(w, 600);
  EXPECT_FLOAT_EQ(w.position(ball)->y, 300.0f);
  EXPECT_FLOAT_EQ(w.linearVelocity(ball).y, 0.0f);
  w.setGravityScale(ball, 1);
  run(w, 60);
  EXPECT_NEAR(w.linearVelocity(ball).y, 9.8f * 180, 0.01f * 9.8f * 180);
}

// A ball dropped on a floor and through a sensor fruit, as the flying-bird game does.
class CollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The box is given relative to the body, so the floor's upper edge is at y = 400.
    world.start();
    floor = world.addBody({.type = BodyType::Static,
                           .x = 0,
                           .y = 400,
                           .shapes = {Shape::box(0, 0, 640, 20)},
                           .id = "floor"});
    fruit = world.addBody({.type = BodyType::Static,
                           .x = 100,
                           .y = 200,
                           .shapes = {Shape::circle(50)},
                           .isSensor = true,
                           .id = "fruit"});
    ball = world.addBody({.x = 100,
                          .y = 0,
                          .shapes = {Shape::circle(25)},
                          .material = {.density = 2, .friction = 5, .bounce = 0.05f},
                          .id = "bird"});
    // Set on the ball alone, so the list tells the story from its side, and otherId names what it
    // touched.
    world.setCollisionListener(ball,
                               [this](const Collision& c) { seen.push_back({c.phase, c.otherId}); });
  }

  World world;
  BodyId floor = 0, fruit = 0, ball = 0;
  std::vector<std::pair<CollisionPhase, std::string>> seen;
};

TEST_F(CollisionTest, SensorIsPassedThroughAndTheFloorStopsTheBall) {
  run(world, 120);
  using P = CollisionPhase;
  std::vector<std::pair<P, std::string>> expected = {
      {P::Began, "fruit"}, {P::Ended, "fruit"}, {P::Began, "floor"}};
  // The ball bounces slightly, so further floor contacts may follow; the first three are fixed.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(std::vector(seen.begin(), seen.begin() + 3), expected);
  EXPECT_NEAR(world.position(ball)->y, 400 - 25, 2.0f);  // resting on the floor
}

TEST_F(CollisionTest, MovingAStaticBodyOntoABodyCollides) {
  world.setGravity(0, 0);
  // At 400 from the ball it is far beyond the 75 at which the two circles touch. The later move to
  // x = 110 leaves 10 between the centres.
  world.setPosition(fruit, 500, 0);  // out of the way
  run(world, 2);
  seen.clear();
  world.setPosition(fruit, 110, 0);
  world.step();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].second, "fruit");
}

TEST_F(CollisionTest, ListenersMayRemoveBodiesAndTheRestStaySafe) {
  // The bird is reborn on hitting the floor: its body is replaced from inside the listener.
  BodyId reborn = 0;
  int floorHits = 0;
  // Removes and adds bodies while the world is still reporting the contact. The new bird falls and
  // lands as well, so this runs again and reborn holds the latest one.
  world.setCollisionListener(floor, [&](const Collision& c) {
    if (c.phase != CollisionPhase::Began) return;
    ++floorHits;
    world.removeBody(c.other);
    reborn = world.addBody({.x = 300, .y = 0, .shapes = {Shape::circle(25)}, .id = "bird"});
  });
  run(world, 120);
  EXPECT_FALSE(world.hasBody(ball));
  EXPECT_TRUE(world.hasBody(reborn));
  EXPECT_GE(floorHits, 1);

  // Calls on a removed body do nothing.
  world.setLinearVelocity(ball, 1, 1);
  world.setPosition(ball, 1, 1);
  world.setCollisionListener(ball, nullptr);
  world.removeBody(ball);
  // The position is an optional and comes back empty for a removed body, while the velocity has no
  // such state and reads as zero.
  EXPECT_FALSE(world.position(ball).has_value());
  EXPECT_EQ(world.linearVelocity(ball).y, 0.0f);
}

TEST_F(CollisionTest, RemovingAnOverlappedSensorEndsTheContactWithItsId) {
  // The circles touch while the ball is between y = 125 and y = 275, about steps 23 to 34. After
  // 28 steps it is near y = 192.
  run(world, 28);  // inside the fruit by now
  ASSERT_FALSE(seen.empty());
  ASSERT_EQ(seen.back().first, CollisionPhase::Began);
  world.removeBody(fruit);
  // Cleared after the removal, so the Ended event has to come from the next step. By then the body
  // is gone, yet its id must still be reported.
  seen.clear();
  world.step();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0], std::make_pair(CollisionPhase::Ended, std::string("fruit")));
  world.clear();
  EXPECT_EQ(world.bodyCount(), 0u);
}

}  // namespace
}  // namespace qm::physics

#include "platform/core/engine.h"
#include "platform/display/shape.h"
#include "platform/native/services_poll.h"

namespace qm::physics {
namespace {

TEST(PhysicsBinding, ObjectsAndBodiesFollowEachOther) {
  World w;
  w.start();
  // The qualified name is the picture; plain Shape in this namespace is the collision shape.
  auto pillar = qm::Shape::rect(60, 300);
  auto bird = qm::Shape::rect(48, 48);
  BodyId pillarBody = w.addBody({.type = BodyType::Static, .x = 500, .y = 300,
                                 .shapes = {Shape::box(-30, -150, 30, 150)}, .id = "pillar"});
  BodyId birdBody = w.addBody({.x = 100, .y = 300, .shapes = {Shape::circle(24)}, .id = "bird"});
  w.bind(pillarBody, pillar);
  w.bind(birdBody, bird);
  EXPECT_NEAR(pillar->x, 500, 1e-3);  // the object starts where its body is

  pillar->x = 400;  // the game moves the pillar's picture; the body goes with it
  bird->y = 100;    // and places the bird
  // A step first carries over what the game changed on the pictures, then simulates and writes the
  // bodies' positions back.
  w.step();
  EXPECT_NEAR(w.position(pillarBody)->x, 400, 1e-3);
  // The bird is placed and already falls within the same step, by 1764 / 3600, roughly 0.5, hence
  // the wider margin.
  EXPECT_NEAR(w.position(birdBody)->y, 100, 1.0);
  w.step();
  EXPECT_GT(bird->y, 100);  // falling, and the picture follows the body
  EXPECT_NEAR(bird->y, w.position(birdBody)->y, 1e-3);

  // Binding must not keep the object alive, or the body could not notice that its picture is gone.
  bird.reset();  // the picture is gone: so is its body
  w.step();
  EXPECT_FALSE(w.hasBody(birdBody));
  EXPECT_TRUE(w.hasBody(pillarBody));
}

TEST(PhysicsBinding, TheEngineStepsTheSharedWorldOncePerFrame) {
  qm::Engine engine({.headless = true, .windowWidth = 320, .windowHeight = 480});
  attachServices(engine);
  World& w = sharedWorld();
  // The shared world outlives the test, so it is emptied here, and paused and emptied again at the
  // end.
  w.clear();
  BodyId ball = w.addBody({.x = 0, .y = 0, .shapes = {Shape::circle(5)}});
  engine.step(30);
  EXPECT_EQ(w.position(ball)->y, 0.0f);  // not started
  w.start();
  engine.step(60);
  // The margin of 180 is about six frames' worth of gravity; a world stepped twice per frame would
  // be near 3528 instead of 1764.
  EXPECT_NEAR(w.linearVelocity(ball).y, 9.8f * 180, 1.0f * 180);
  w.pause();
  w.clear();
}

}  // namespace
}  // namespace qm::physics
