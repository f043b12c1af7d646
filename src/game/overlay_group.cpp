/*
 * Supplies overlays with the content size and a dark backdrop that blocks input beneath it.
 */
#include "game/overlay_group.h"

#include "platform/core/engine.h"

double contentWidth() {
  return qm::Engine::exists() ? qm::Engine::current().contentSize().width : 640;
}

double contentHeight() {
  return qm::Engine::exists() ? qm::Engine::current().contentSize().height : 1136;
}

std::shared_ptr<qm::Shape> dimOverlay(qm::Group& group, double w, double h, double alpha) {
  auto rect = qm::Shape::rect(w, h);
  // The fill stays opaque and the see-through part lies in the object's alpha, so a caller can
  // fade the returned shape by alpha alone.
  rect->setFillColor({0, 0, 0, 1});
  rect->alpha = alpha;
  rect->x = contentWidth() / 2;
  rect->y = contentHeight() / 2;
  rect->addTouchListener([](const qm::TouchEvent&) { return true; });
  rect->addTapListener([](const qm::TapEvent&) { return true; });
  group.insert(rect);
  return rect;
}
