/*
 * Builds a pillar pair in create() with its images, static body and per-frame move to the left,
 * and returns it standing still until resume(). The destructor also runs uninit(), which zeroes
 * body_ so that a second call has no body to remove.
 */
#include "sidegames/obj_pillar.h"

#include <cmath>

#include "core/mgr_res.h"
#include "platform/core/random.h"

namespace physics = qm::physics;

std::shared_ptr<obj_pillar> obj_pillar::create(physics::World& world, const std::string& image,
                                               double gap, double speed, double contentHeight) {
  auto pair = std::make_shared<obj_pillar>(world);
  pair->gap_ = gap;
  pair->speed_ = speed;
  pair->contentHeight_ = contentHeight;
  double h = 0;
  for (int side : {-1, 1}) {
    auto copy = mgr_res::bound() ? mgr_res::instance().newImage(image) : nullptr;
    if (!copy) continue;
    pair->width_ = copy->width();
    h = copy->height();
    copy->yScale = side;  // the upper one is the same image turned over
    copy->y = side * (h / 2 + gap / 2);
    pair->insert(copy);
  }
  const auto hw = static_cast<float>(pair->width_ / 2 - 6), g = static_cast<float>(gap / 2);
  const auto fh = static_cast<float>(h);
  // With no image the width stays 0 and hw is -6, so no body is made and body_ stays 0.
  if (hw > 0 && fh > 0) {
    pair->body_ = world.addBody({.type = physics::BodyType::Static,
                                 .shapes = {physics::Shape::box(-hw, -fh - g, hw, -g),
                                            physics::Shape::box(-hw, g, hw, fh + g)},
                                 .material = {.density = 1, .friction = 1, .bounce = 0.2f},
                                 .id = "pillar"});
    world.bind(pair->body_, pair);
  }
  // The pair owns the task, so a shared pointer held by the step would keep the pair alive.
  std::weak_ptr<obj_pillar> weak = pair;
  pair->task_.start([weak] {
    if (auto self = weak.lock()) self->x -= self->speed_;
  });
  // Added and stopped at once: the task already has its place in the engine's order when resume()
  // comes.
  pair->task_.stop();
  return pair;
}

void obj_pillar::randomPosY(double floorEstimate) {
  const int c = static_cast<int>(std::floor((contentHeight_ - floorEstimate) / 2));
  // With H 1136 and an estimate of 120, c is 508 and y falls between 378 and 668.
  y = qm::Random::global().next(c - 130, c + 160);
}

void obj_pillar::uninit() {
  if (body_) world_.removeBody(body_);
  body_ = 0;
  task_.uninit();
}
