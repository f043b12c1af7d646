// The flying-bird pieces on the game's own pictures, each in a world of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_layers.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "sidegames/obj_bird.h"
#include "sidegames/obj_floor.h"
#include "sidegames/obj_fruit.h"
#include "sidegames/obj_pillar.h"
#include "support/test_app.h"

namespace {

namespace physics = qm::physics;
using physics::CollisionPhase;

const std::vector<std::string> kSheets = {
    "res/fb_images/sprBird1.png", "res/fb_images/sprBird2.png", "res/fb_images/sprBird3.png"};

// Steps its world by hand: the app is built without being started, the world starts in the
// constructor, and frames() advances both together. The counters and the sound list are filled by
// the callbacks that makeBird() installs.
class BirdPieces : public ::testing::Test {
 protected:
  BirdPieces() : app({.start = false, .layers = registerLayers}) { world.start(); }

  // The callbacks capture the fixture and read its members when they run, so a fruit may be
  // created or replaced after the bird. Nothing is cleared here: deaths, meals and sounds add up
  // across birds.
  std::shared_ptr<obj_bird> makeBird() {
    auto b = obj_bird::create(world,
                              {.sheets = kSheets,
                               .onDie = [this] { ++deaths; },
                               .onEat = [this] { ++meals; },
                               .fruitOf =
                                   [this](physics::BodyId id) {
                                     return fruit && fruit->body() == id ? fruit.get() : nullptr;
                                   },
                               .playSound = [this](const std::string& s) { sounds.push_back(s); }});
    b->x = 160;
    b->y = 400;
    return b;
  }
  // A frame of the game: the pieces' tasks, then the world.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      app.engine().step(1);
      world.step();
    }
  }
  // Builds a contact by hand, without the world having to bring two bodies together. It reads
  // bird's body, so bird must be set first. Anything but an existing fruit gets body 999, for
  // which fruitOf returns null.
  physics::Collision hit(const std::string& id, CollisionPhase phase = CollisionPhase::Began) {
    return {.phase = phase,
            .self = bird->body(),
            .other = id == "fruit" && fruit ? fruit->body() : 999,
            .otherId = id};
  }

  // Members are destroyed from the bottom up, so the fixture lets go of the bird and the fruit
  // before the world they were created in.
  TestApp app;
  physics::World world;
  std::shared_ptr<obj_fruit> fruit;
  std::shared_ptr<obj_bird> bird;
  int deaths = 0, meals = 0;
  std::vector<std::string> sounds;
};

TEST_F(BirdPieces, HitsSoundForEachNewObstacleButTheBirdDiesOnce) {
  using Phase = CollisionPhase;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Phase>> contacts;
    std::vector<std::string> sounds;
  };
  // A hit sounds again only when the obstacle differs from the last one. Pillar then floor gives
  // fb_hit and fb_die for the pillar, then fb_hit alone for the floor; floor, end, floor stays
  // silent the second time.
  const std::vector<Case> cases = {
      {"pillar then floor",
       {{"pillar", Phase::Began}, {"floor", Phase::Began}},
       {"fb_hit", "fb_die", "fb_hit"}},
      {"two bounces on the floor",
       {{"floor", Phase::Began}, {"floor", Phase::Ended}, {"floor", Phase::Began}},
       {"fb_hit", "fb_die"}},
      {"two pillars in one step",
       {{"pillar", Phase::Began}, {"pillar", Phase::Began}},
       {"fb_hit", "fb_die"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bird = makeBird();
    deaths = 0;
    sounds.clear();
    // The contacts go straight to the bird and the world is not stepped, so no others mix in.
    for (const auto& [id, phase] : c.contacts) bird->onCollision(hit(id, phase));
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(bird->isDead());
    EXPECT_EQ(bird->animation(), "die");
    // The cases share one world, so each bird is shut down before the next is made.
    bird->uninit();
  }
}

TEST_F(BirdPieces, AFruitIsEatenOncePerResetAndNeverByADeadBird) {
  // The fruit has to exist before hit("fruit"), which would otherwise carry body 999.
  fruit = obj_fruit::create(world, "res/fb_images/sprFruits.png");
  bird = makeBird();
  bird->onCollision(hit("fruit"));
  EXPECT_EQ(meals, 1);
  EXPECT_EQ(bird->animation(), "eat");
  EXPECT_TRUE(fruit->isEaten());
  bird->onCollision(hit("fruit", CollisionPhase::Ended));
  EXPECT_EQ(bird->animation(), "fly");
  bird->onCollision(hit("fruit"));  // the same fruit again
  EXPECT_EQ(meals, 1);
  frames(15);
  EXPECT_NEAR(fruit->alpha, 0, 1e-9);

  // After a reset the fruit could be eaten again, so the unchanged meal count below is due to the
  // dead bird alone.
  fruit->reset();
  EXPECT_FALSE(fruit->isEaten());
  EXPECT_EQ(fruit->alpha, 1);
  EXPECT_EQ(fruit->xScale, 1);
  EXPECT_GE(fruit->picture(), 1);
  EXPECT_LE(fruit->picture(), 5);
  bird->onCollision(hit("pillar"));
  // Drops the sounds of the pillar hit, so the list shows only what the fruit contact adds.
  sounds.clear();
  bird->onCollision(hit("fruit"));
  EXPECT_EQ(meals, 1);
  EXPECT_FALSE(fruit->isEaten());
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(bird->lastCollision(), "pillar");  // the ignored fruit leaves it
  EXPECT_EQ(bird->animation(), "die");
}

TEST_F(BirdPieces, TheCeilingKillsABirdThatFliesOffTheTop) {
  auto floor = obj_floor::create(world, "fb_images/floor.png", 10, 640, 1136);
  bird = makeBird();
  // Flaps on every eighth frame, at most 15 times in 120 frames; the assertion after the loop
  // tells a death from running out of frames.
  for (int i = 0; i < 120 && !bird->isDead(); ++i) {
    if (i % 8 == 0) bird->flap();
    frames(1);
  }
  ASSERT_TRUE(bird->isDead());
  EXPECT_EQ(bird->lastCollision(), "floor");
  // y grows downwards, so this puts the bird's upper edge, y minus radius, above -30.
  EXPECT_LT(bird->y, -40 + bird->radius() + 10);
  // The floor strip lies under the floor's pictures: a dead bird comes to rest on it.
  frames(180);
  EXPECT_NEAR(bird->y, 1136 - floor->ring()->imageHeight() - bird->radius(), 3);
}

TEST_F(BirdPieces, APairsBodyMovesWithItAndItsGapIsTheGapBetweenItsPictures) {
  auto pair = obj_pillar::create(world, "fb_images/pillar.png", 182, 10, 1136);
  pair->x = 400;
  pair->randomPosY(120);
  EXPECT_GE(pair->y, 378);
  EXPECT_LE(pair->y, 668);
  frames(2);
  EXPECT_EQ(pair->x, 400);  // a new pair stands still
  pair->resume();
  // Three frames at 10 units each take the pair from 400 to 370.
  frames(3);
  EXPECT_EQ(pair->x, 370);
  EXPECT_NEAR(world.position(pair->body())->x, 370, 1e-3);
  const auto upper = pair->children()[0]->contentBounds(),
             lower = pair->children()[1]->contentBounds();
  // With the pair at y 500 the upper picture would end at 409 and the lower begin at 591: 182
  // apart, with 500 in the middle.
  EXPECT_NEAR(lower.yMin - upper.yMax, 182, 1e-6);
  EXPECT_NEAR((lower.yMin + upper.yMax) / 2, pair->y, 1e-6);
  pair->stop();
  // A second stop must change nothing: the pair stays at 370.
  pair->stop();
  frames(2);
  EXPECT_EQ(pair->x, 370);
  // The id is kept because the world is asked about it after uninit.
  const auto body = pair->body();
  pair->uninit();
  EXPECT_FALSE(world.hasBody(body));
}

}  // namespace
