/*
 * Searches, measures, places and tears down a tree of layout nodes. The searches by id, the bounds
 * walk and the removal recurse over group children, so they also reach plain display objects,
 * while the walk by type follows layout nodes only. Placement passes the node's layout size and
 * reference point to the tui_layout arithmetic; displayed sizes come from what the subtree draws,
 * so the two can differ. Language keys are built upward through parent_obj, not through the
 * display parent.
 */
#include "toolkit/tui_node.h"

#include <cmath>

#include "platform/display/container.h"

#include "toolkit/text_params.h"
#include "toolkit/tui_button.h"
#include "toolkit/tui_kinds.h"

namespace {

qm::DisplayPtr findPreOrder(const qm::DisplayPtr& o, const std::string& id) {
  if (o->id == id) return o;
  if (auto* g = o->asGroup()) {
    for (const auto& c : g->children()) {
      if (auto hit = findPreOrder(c, id)) return hit;
    }
  }
  return nullptr;
}

// A match on id with the wrong type does not end the search: the walk goes on into that object's
// children and then its siblings.
template <class T>
std::shared_ptr<T> findTyped(const qm::DisplayPtr& o, const std::string& id) {
  if (o->id == id) {
    if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
  }
  if (auto* g = o->asGroup()) {
    for (const auto& c : g->children()) {
      if (auto hit = findTyped<T>(c, id)) return hit;
    }
  }
  return nullptr;
}

void removeTree(qm::DisplayObject& o) {
  if (auto* g = o.asGroup()) {
    // Last to first, each child's subtree before the child itself.
    while (g->numChildren() > 0) {
      auto c = g->childAt(g->numChildren() - 1);
      removeTree(*c);
    }
  }
  // Listeners may hold handlers that refer back into the tree; drop them so nothing leaks.
  o.removeAllListeners();
  o.removeSelf();
}

}  // namespace

qm::Bounds localDrawBounds(const qm::DisplayObject& o) {
  qm::Bounds b = qm::Bounds::none();
  const qm::Group* g = o.asGroup();
  if (!g || g->clipsChildren()) {
    b = o.localBounds();
    // A clipping group counts as its own box, whatever its children draw beyond it.
    if (g) return b;
  }
  if (g) {
    for (const auto& c : g->children()) {
      if (!c->isVisible) continue;
      const qm::Bounds cb = localDrawBounds(*c);
      if (cb.empty()) continue;
      const qm::Affine t = c->localTransform();
      // All four corners go through the transform, so a turned child is boxed correctly: a 10 x 4
      // box rotated by 90 degrees adds 4 x 10.
      for (const qm::Point p : {qm::Point{cb.xMin, cb.yMin}, qm::Point{cb.xMax, cb.yMin},
                                qm::Point{cb.xMin, cb.yMax}, qm::Point{cb.xMax, cb.yMax}}) {
        const qm::Point q = t.apply(p);
        b.unite({q.x, q.y, q.x, q.y});
      }
    }
  }
  return b;
}

double displayWidthOf(const qm::DisplayObject& o) {
  const auto b = localDrawBounds(o);
  return b.empty() ? 0 : b.width() * std::abs(o.xScale);
}

double displayHeightOf(const qm::DisplayObject& o) {
  const auto b = localDrawBounds(o);
  return b.empty() ? 0 : b.height() * std::abs(o.yScale);
}

double TuiNode::displayWidth() const { return displayWidthOf(*this); }
double TuiNode::displayHeight() const { return displayHeightOf(*this); }

const std::string& TuiEvent::id() const {
  // The result is a reference, so the empty answer needs storage that outlives the call.
  static const std::string none;
  return target ? target->id : none;
}

TuiNode* TuiEvent::holder() const {
  if (!node) return nullptr;
  return dynamic_cast<TuiNode*>(node->parent());
}

void TuiNode::setPos(double px, double py) {
  const auto p = tui::rootPos(px, py, layoutSize(), reference);
  x = p.x;
  y = p.y;
}

tui::Vec2 TuiNode::getChildPos(const tui::PosSpec& p) const {
  return tui::childPos(p, layoutSize(), reference);
}

qm::DisplayPtr TuiNode::tui_all(const std::string& wanted) {
  return findPreOrder(ptr(), wanted);
}

std::shared_ptr<TuiNode> TuiNode::node(const std::string& wanted) {
  return findTyped<TuiNode>(ptr(), wanted);
}

std::shared_ptr<TuiLabelBase> TuiNode::label(const std::string& wanted) {
  return findTyped<TuiLabelBase>(ptr(), wanted);
}

std::shared_ptr<TuiButton> TuiNode::button(const std::string& wanted) {
  return findTyped<TuiButton>(ptr(), wanted);
}

void TuiNode::tui_all_type(const std::string& type, const std::function<void(TuiNode&)>& fn) {
  if (tui_type == type) fn(*this);
  // Walks a copy of the child list, so fn may insert or remove nodes without upsetting the loop.
  for (const auto& c : std::vector<qm::DisplayPtr>(children())) {
    if (auto* n = dynamic_cast<TuiNode*>(c.get())) n->tui_all_type(type, fn);
  }
}

void TuiNode::tui_removeSelf() {
  auto keep = ptr();  // the caller's pointer may be the last one besides the parent's
  removeTree(*this);
}

// For ids root > panel > ok in layout "shop" the key is "shop.root.panel.ok". An ancestor with an
// empty id ends the climb and is left out.
std::string TuiNode::get_full_id() const {
  std::string key = id;
  for (auto p = parent_obj.lock(); p; p = p->parent_obj.lock()) {
    if (p->id.empty()) break;
    key = p->id + "." + key;
    if (p->id == "root") break;
  }
  return filename + "." + key;
}

std::string TuiLabelBase::setTextParams(const std::vector<nlohmann::json>& params) {
  // The template is stored once, so a second call fills the original placeholders rather than text
  // already filled in.
  if (!_orgText) _orgText = getText();
  std::string text = tui::fillTextParams(*_orgText, params);
  setText(text);
  return text;
}
