#include "toolkit/mask.h"

#include "core/log.h"
#include "core/mgr_res.h"
#include "toolkit/tui_node.h"
#include "platform/display/group.h"
#include "platform/display/texture.h"

bool applyMask(const MaskOptions& o) {
  if (!o.object) return false;
  const std::string path = mgr_res::bound()
                               ? mgr_res::instance().getFullPath("images/generic_mask.png").string()
                               : std::string("images/generic_mask.png");
  auto texture = qm::Texture::load(path);
  if (!texture) {
    log::error("applyMask: the mask image cannot be loaded", path);
    return false;
  }
  auto& obj = *o.object;
  const bool group = dynamic_cast<const qm::Group*>(&obj) != nullptr;
  // Local units start at the anchor point (a group's at its origin, its size is what it draws);
  // the mask's centre goes to the middle of a w x h box whose top-left corner is the object's.
  const qm::Bounds b = group ? localDrawBounds(obj) : qm::Bounds{};
  const bool empty = group && b.empty();
  const double w = o.width.value_or(group ? (empty ? 0 : b.width()) : obj.width());
  const double h = o.height.value_or(group ? (empty ? 0 : b.height()) : obj.height());
  const double left = group ? (empty ? 0 : b.xMin) : -obj.anchorX * obj.width();
  const double top = group ? (empty ? 0 : b.yMin) : -obj.anchorY * obj.height();
  auto m = std::make_shared<qm::Mask>();
  m->texture = texture;
  m->x = left + w / 2;
  m->y = top + h / 2;
  m->xScale = w / 100;
  m->yScale = h / 100;
  obj.setMask(m);
  return true;
}
