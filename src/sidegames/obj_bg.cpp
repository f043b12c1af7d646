/*
 * Scrolls three copies of an image as a ring, with first_ naming the leftmost one. The task holds
 * the ring weakly, so it does not keep it alive.
 */
#include "sidegames/obj_bg.h"

#include "core/log.h"
#include "core/mgr_res.h"

std::shared_ptr<obj_bg> obj_bg::create(const std::string& image, double speed, double copyY) {
  auto ring = std::make_shared<obj_bg>();
  ring->speed_ = speed;
  for (std::size_t i = 0; i < ring->copies_.size(); ++i) {
    auto copy = mgr_res::bound() ? mgr_res::instance().newImage(image) : nullptr;
    if (!copy) {
      log::error("obj_bg: no image", image);
      ring->copies_ = {};
      break;
    }
    ring->width_ = copy->width();
    ring->height_ = copy->height();
    copy->x = static_cast<double>(i) * ring->width_;
    copy->y = copyY;
    ring->insert(copy);
    ring->copies_[i] = copy;
  }
  std::weak_ptr<obj_bg> weak = ring;
  ring->task_.start([weak] {
    if (auto self = weak.lock()) self->step();
  });
  return ring;
}

void obj_bg::step() {
  if (!copies_[0] || width_ <= 0) return;
  auto& first = copies_[first_];
  first->x -= speed_;
  // The others are placed from the leftmost copy, so rounding cannot open gaps between them.
  for (int k = 1; k < 3; ++k) copies_[(first_ + k) % 3]->x = first->x + k * width_;
  // With width 100, a first copy at -101 hands over to the one at -1; the next step puts the old
  // one last.
  if (first->x <= -width_) first_ = (first_ + 1) % 3;
}
