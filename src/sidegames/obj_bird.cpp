/*
 * Takes a physics circle with a sprite through bobbing, flying, eating and dying. The world
 * reports contacts to onCollision, while the task calls step, which either draws the bob or tilts
 * the bird by its change in y. dead_ stops flapping, stepping and eating until reborn clears it.
 * The destructor also runs uninit, which uses world_, so the world must outlive the bird.
 */
#include "sidegames/obj_bird.h"

#include <algorithm>

#include "core/log.h"
#include "platform/core/random.h"
#include "sidegames/obj_fruit.h"

namespace physics = qm::physics;

namespace {

std::vector<qm::SpriteSequence> birdSequences() {
  using qm::LoopDirection;
  return {
      {.name = "fly", .start = 1, .count = 3, .time = 300, .loopDirection = LoopDirection::Bounce},
      {.name = "flap", .start = 1, .count = 3, .time = 200, .loopDirection = LoopDirection::Bounce},
      {.name = "eat", .start = 4, .count = 1, .time = 400},
      {.name = "die", .start = 5, .count = 1, .time = 400}};
}

constexpr physics::Material kBirdMaterial{.density = 2, .friction = 5, .bounce = 0.05f};

}  // namespace

std::shared_ptr<obj_bird> obj_bird::create(physics::World& world, Options options) {
  auto bird = std::make_shared<obj_bird>(world, std::move(options));
  for (const auto& path : bird->options_.sheets) {
    if (auto sheet = qm::ImageSheet::createGrid(resourceFile(path), 88, 72, 5))
      bird->sheets_.push_back(sheet);
    else
      log::error("obj_bird: no sheet", path);
  }
  bird->randomBird();
  bird->id = "bird";
  bird->play("fly");
  // makeBody needs shared_from_this, so it can only run once make_shared has returned, not in the
  // constructor.
  bird->makeBody(24);
  std::weak_ptr<obj_bird> weak = bird;
  bird->task_.start([weak] {
    if (auto self = weak.lock()) self->step();
  });
  return bird;
}

void obj_bird::randomBird() {
  if (sprite_) sprite_->removeSelf();
  sprite_ = nullptr;
  if (sheets_.empty()) return;
  // The draw counts from 1, hence the - 1 on the index.
  const int pick = qm::Random::global().next(static_cast<int>(sheets_.size()));
  sprite_ = qm::Sprite::create(sheets_[pick - 1], birdSequences());
  insert(sprite_);
}

void obj_bird::sound(const std::string& id) {
  if (options_.playSound)
    options_.playSound(id);
  else
    playPieceSound(id);
}

void obj_bird::play(const std::string& sequence) {
  if (!sprite_) return;
  sprite_->setSequence(sequence);
  sprite_->play();
}

void obj_bird::makeBody(float radius) {
  // The old body goes first, so a rebirth never leaves two bird bodies in the world.
  if (body_) world_.removeBody(body_);
  radius_ = radius;
  body_ = world_.addBody({.type = physics::BodyType::Dynamic,
                          .x = static_cast<float>(x),
                          .y = static_cast<float>(y),
                          .shapes = {physics::Shape::circle(radius)},
                          .material = kBirdMaterial,
                          .id = "bird"});
  world_.bind(body_, std::static_pointer_cast<obj_bird>(shared_from_this()));
  // The listener holds the bird weakly; a strong pointer would let the world keep it alive.
  std::weak_ptr<obj_bird> weak = std::static_pointer_cast<obj_bird>(shared_from_this());
  world_.setCollisionListener(body_, [weak](const physics::Collision& c) {
    if (auto self = weak.lock()) self->onCollision(c);
  });
  // The new body knows nothing of a bob in progress, so it has to be held in the air again.
  if (bobbing_) world_.setGravityScale(body_, 0);
}

void obj_bird::reborn() {
  dead_ = false;
  randomBird();
  lastHit_.clear();
  rotation = 0;
  play("fly");
  makeBody(25);  // a new body starts still
}

void obj_bird::onCollision(const physics::Collision& c) {
  if (c.phase == physics::CollisionPhase::Ended) {
    // Leaving a fruit ends the eating face, but a dead bird keeps its "die" frame.
    if (!dead_ && c.otherId == "fruit") play("fly");
    return;
  }
  if (c.otherId == "floor" || c.otherId == "pillar") {
    // Touching the floor twice in a row sounds once; floor, then pillar, sounds twice. This also
    // holds after death, as die() returns early by then.
    if (c.otherId != lastHit_) sound("fb_hit");
    lastHit_ = c.otherId;
    die();
  } else if (c.otherId == "fruit") {
    if (dead_) return;
    lastHit_ = c.otherId;
    obj_fruit* fruit = options_.fruitOf ? options_.fruitOf(c.other) : nullptr;
    // eaten() is true once per reset, so touching the same fruit again neither sounds nor calls
    // onEat.
    if (fruit && fruit->eaten()) {
      sound("fb_eat");
      play("eat");
      if (options_.onEat) options_.onEat();
    }
  } else {
    lastHit_ = c.otherId;
  }
}

void obj_bird::die() {
  if (dead_) return;
  // Set before the sound and callbacks, so a further contact cannot run onDie a second time.
  dead_ = true;
  sound("fb_die");
  // Gives gravity back to a bird that dies while bobbing, so that it falls after the kick.
  stopAutoFly();
  world_.setLinearVelocity(body_, 30, -200);  // a small kick right and up
  play("die");
  if (options_.onDie) options_.onDie();
}

void obj_bird::flap() {
  if (dead_) return;
  sound("fb_flap");
  // Sets the speed rather than adding to it, so quick flaps do not pile up. y grows downwards, so
  // negative is up. Bobbing is not ended here: call stopAutoFly first, or gravity stays off.
  world_.setLinearVelocity(body_, 0, -500);
  play("flap");
}

void obj_bird::autoFly() {
  bobbing_ = true;
  bobUp_ = true;
  bobDistance_ = 0;
  // Held in the air: bobbing is drawn by the task, and gravity would pile up speed meanwhile.
  world_.setGravityScale(body_, 0);
  world_.setLinearVelocity(body_, 0, 0);
}

void obj_bird::stopAutoFly() {
  if (!bobbing_) return;
  bobbing_ = false;
  world_.setGravityScale(body_, 1);
}

void obj_bird::uninit() {
  task_.uninit();
  if (body_) world_.removeBody(body_);
  body_ = 0;
}

void obj_bird::step() {
  if (dead_) return;
  // The rest height is taken once, at the first step of a living bird, and later bobs swing around
  // it.
  if (!restY_) restY_ = y;
  if (bobbing_) {
    rotation = 0;
    bobDistance_ += 1;
    if (bobUp_) {
      y = *restY_ - bobDistance_;
      if (y < *restY_ - 6) {
        bobUp_ = false;
        // At distance 7 the bird is 7 above rest; the sign flips to -7, and the next step gives
        // -6, which is 6 above rest on the way down.
        bobDistance_ = -bobDistance_;
      }
    } else {
      y = *restY_ + bobDistance_;
      if (y > *restY_ + 6) {
        bobUp_ = true;
        bobDistance_ = -bobDistance_;
      }
    }
    return;
  }
  if (prevY_) {
    if (y < *prevY_) {
      rotation -= 1;
    } else {
      // Falling drops the upward tilt at once: from -8 the next frame shows 1, then it grows by 1
      // a frame up to 10.
      if (rotation < 0) rotation = 0;
      rotation += 1;
      // Back to gliding once the flap is spent; an eating bird keeps its face until it leaves
      // the fruit, and the flight frames are not started over every frame.
      if (animation() == "flap") play("fly");
    }
  }
  rotation = std::clamp(rotation, -10.0, 10.0);
  prevY_ = y;
}
