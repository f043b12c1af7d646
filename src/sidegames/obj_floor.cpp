/*
 * Joins a scrolling image ring, which is only a picture, to one static body that does the
 * colliding. The body stays still while the ring moves, so stop and resume leave the collisions as
 * they are.
 */
#include "sidegames/obj_floor.h"

namespace physics = qm::physics;

std::shared_ptr<obj_floor> obj_floor::create(physics::World& world, const std::string& image,
                                             double speed, double contentWidth,
                                             double contentHeight) {
  auto floor = std::make_shared<obj_floor>(world);
  // The copies' height is only known once one is loaded; the ring is made at 0 and moved down.
  floor->ring_ = obj_bg::create(image, speed, 0);
  const double h = floor->ring_->imageHeight();
  // Copies are placed by their centre: with a content height of 480 and h of 100 they stand at 430
  // and the strip's top at 380.
  for (const auto& copy : floor->ring_->copies())
    if (copy) copy->y = contentHeight - h / 2;
  floor->insert(floor->ring_);

  const auto W = static_cast<float>(contentWidth), H = static_cast<float>(contentHeight);
  const auto top = static_cast<float>(contentHeight - h);
  auto material = [](float friction) {
    return physics::Material{.density = 1, .friction = friction, .bounce = 0.2f};
  };
  // Boxes are given as left, top, right, bottom. The ceiling ends at -40, so the bird can rise a
  // little out of view before it hits.
  floor->body_ = world.addBody({.type = physics::BodyType::Static,
                                .shapes = {physics::Shape::box(0, 0, 10, H, material(1)),
                                           physics::Shape::box(0, top, W, H, material(1)),
                                           physics::Shape::box(W - 10, 0, W, H, material(2)),
                                           physics::Shape::box(0, -50, W, -40, material(2))},
                                .material = material(1),
                                .id = "floor"});
  return floor;
}

// Can be called again, as the destructor does: body_ is zeroed after the first removal.
void obj_floor::uninit() {
  if (body_) world_.removeBody(body_);
  body_ = 0;
  if (ring_) ring_->uninit();
}
