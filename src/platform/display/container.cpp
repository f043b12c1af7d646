#include "platform/display/container.h"

#include <memory>

namespace qm {

std::shared_ptr<Container> Container::create(double width, double height) {
  return std::make_shared<Container>(width, height);
}

Bounds Container::localBounds() const { return DisplayObject::localBounds(); }

Bounds Container::contentBounds() const { return DisplayObject::contentBounds(); }

bool Container::hitsPoint(Point content) const {
  return DisplayObject::hitsPoint(content) && Group::hitsPoint(content);
}

}  // namespace qm
