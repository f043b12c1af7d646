/*
 * Pairs a five-picture sprite with a static sensor body, and lets the fruit be eaten once between
 * resets. eaten_ alone decides that: the body stays in the world while the fruit shrinks, and
 * contacts still arrive. The world must outlive the fruit, because uninit removes the body through
 * it.
 */
#include "sidegames/obj_fruit.h"

#include "core/log.h"
#include "core/mgr_res.h"
#include "platform/core/random.h"

namespace physics = qm::physics;

// The prefix is cut before the lookup, so "res/a/b.png" is asked for as "a/b.png".
std::string resourceFile(const std::string& enginePath) {
  constexpr std::string_view prefix = "res/";
  if (!mgr_res::bound() || !enginePath.starts_with(prefix)) return "";
  return mgr_res::instance().getFullPath(enginePath.substr(prefix.size())).string();
}

std::shared_ptr<obj_fruit> obj_fruit::create(physics::World& world, const std::string& sheet) {
  auto fruit = std::make_shared<obj_fruit>(world);
  if (auto frames = qm::ImageSheet::createGrid(resourceFile(sheet), 60, 60, 5)) {
    fruit->sprite_ = qm::Sprite::create(frames, {{.name = "fruit", .start = 1, .count = 5}});
    fruit->sprite_->setSequence("fruit");
    fruit->insert(fruit->sprite_);
  } else {
    log::error("obj_fruit: no sheet", sheet);
  }
  fruit->body_ = world.addBody({.type = physics::BodyType::Static,
                                .shapes = {physics::Shape::circle(50)},
                                .material = {.density = 2, .friction = 5, .bounce = 0.05f},
                                .isSensor = true,
                                .id = "fruit"});
  world.bind(fruit->body_, fruit);
  fruit->reset();
  return fruit;
}

void obj_fruit::reset() {
  eaten_ = false;
  // A shrink still running would go on changing the scale and alpha restored below.
  if (shrink_) transitionSP::cancel(shrink_);
  shrink_ = nullptr;
  alpha = 1;
  xScale = yScale = 1;
  const int picture = qm::Random::global().next(1, 5);
  if (sprite_) sprite_->setFrame(picture);
}

bool obj_fruit::eaten() {
  if (eaten_) return false;
  // Set before the 200 ms shrink starts, so a second contact during it gets false.
  eaten_ = true;
  shrink_ = transitionSP::to(shared_from_this(),
                             {{.time = 200, .xScale = 0.1, .yScale = 0.1, .alpha = 0}});
  return true;
}

void obj_fruit::uninit() {
  if (shrink_) transitionSP::cancel(shrink_);
  shrink_ = nullptr;
  if (body_) world_.removeBody(body_);
  body_ = 0;
}
