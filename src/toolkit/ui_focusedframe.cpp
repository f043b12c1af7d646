/*
 * Darkens an area around a hole by drawing filled rectangles: first the bands around the hole,
 * then, if rounding is asked for, thin strips that fill its corners. The geometry comes from
 * spotlightBands and cornerStrips; this code turns it into shapes in one group, which the caller
 * receives. Each shape gets its own touch listener when blocking is on, so the hole itself stays
 * open to touches.
 */
#include "toolkit/ui_focusedframe.h"

#include "platform/display/shape.h"

namespace {

std::shared_ptr<qm::Shape> filled(const tui::Box& b, qm::Color c, double alpha) {
  auto r = qm::Shape::rect(b.w, b.h);
  r->anchorX = 0;
  r->anchorY = 0;
  r->x = b.x;
  r->y = b.y;
  r->setFillColor(c);
  r->alpha = alpha;
  return r;
}

void blockTouches(qm::DisplayObject& o) {
  o.addTouchListener([](const qm::TouchEvent& e) {
    return e.phase == qm::TouchPhase::Began || e.phase == qm::TouchPhase::Moved;
  });
}

}  // namespace

std::shared_ptr<qm::Group> newFocusedFrame(const FocusedFrameOptions& o) {
  auto group = qm::Group::create();
  const double bandAlpha = o.alpha.value_or(128) / 255;
  const double cornerAlpha = o.alpha.value_or(100) / 255;
  for (const auto& band : tui::spotlightBands(o.rect, o.focusedRect)) {
    auto r = filled(band, o.color, bandAlpha);
    if (o.blockTouch) blockTouches(*r);
    group->insert(r);
  }
  if (!o.rounded || o.radius <= 0) return group;
  const auto& a = o.rect;
  const auto& f = o.focusedRect;
  struct Corner {
    double x, y, rotation;
  };
  // The strips are used unturned at the hole's bottom-left corner and rotated for the others. The
  // hole is relative to the area: with the area at (10, 20) and a 100 x 50 hole at (30, 40), this
  // corner is (40, 110).
  const Corner corners[] = {{a.x + f.x, a.y + f.y + f.h, 0},
                            {a.x + f.x, a.y + f.y, 90},
                            {a.x + f.x + f.w, a.y + f.y, 180},
                            {a.x + f.x + f.w, a.y + f.y + f.h, -90}};
  const auto strips = tui::cornerStrips(o.radius);
  for (const auto& c : corners) {
    auto piece = qm::Group::create(*group);
    piece->x = c.x;
    piece->y = c.y;
    piece->rotation = c.rotation;
    for (const auto& s : strips) {
      auto r = filled(s, o.color, cornerAlpha);
      if (o.blockTouch) blockTouches(*r);
      piece->insert(r);
    }
  }
  return group;
}
