#include "platform/display/container.h"

#include <memory>

namespace qm {

std::shared_ptr<Container> Container::create(double width, double height) {
  return std::make_shared<Container>(width, height);
}

Bounds Container::localBounds() const { return DisplayObject::localBounds(); }

Bounds Container::contentBounds() const { return DisplayObject::contentBounds(); }

bool Container::hitsPointAt(Point content, const Affine& world) const {
  return DisplayObject::hitsPointAt(content, world) && Group::hitsPointAt(content, world);
}

}  // namespace qm
