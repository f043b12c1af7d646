#include "platform/display/group.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/display/container.h"

namespace qm {

namespace {
struct MakeGroup : Group {};
}  // namespace

std::shared_ptr<Group> Group::create() { return std::make_shared<MakeGroup>(); }

std::shared_ptr<Group> Group::create(Group& parent) {
  auto g = create();
  parent.insert(g);
  return g;
}

Group::~Group() {
  // Children still held elsewhere must not point at a group that is gone.
  for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(DisplayPtr child) { insert(numChildren(), std::move(child)); }

void Group::insert(int index, DisplayPtr child) {
  if (!child) return;
  for (const DisplayObject* p = this; p; p = p->parent_) {
    if (p == child.get()) {
      logWarn("display: refused to insert an object into itself or its own subtree");
      return;
    }
  }
  if (child->parent_ == this) {
    // Re-inserting into the same group moves it; the index counts without it.
    remove(*child);
  } else if (child->parent_) {
    child->parent_->remove(*child);
  }
  index = std::clamp(index, 0, numChildren());
  child->parent_ = this;
  addTreeListeners(child->treeTouch_, child->treeTap_);
  children_.insert(children_.begin() + index, std::move(child));
}

void Group::remove(DisplayObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const DisplayPtr& c) { return c.get() == &child; });
  if (it == children_.end()) return;
  // Keep the child alive until it is fully detached.
  DisplayPtr keep = *it;
  children_.erase(it);
  keep->parent_ = nullptr;
  addTreeListeners(-keep->treeTouch_, -keep->treeTap_);
}

void Group::removeAll() {
  auto old = std::move(children_);
  children_.clear();
  int touch = 0, tap = 0;
  for (auto& c : old) {
    c->parent_ = nullptr;
    touch += c->treeTouch_;
    tap += c->treeTap_;
  }
  addTreeListeners(-touch, -tap);
}

DisplayPtr Group::childAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

int Group::indexOf(const DisplayObject& child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[i].get() == &child) return i;
  return -1;
}

DisplayPtr Group::findById(const std::string& wanted) {
  if (id == wanted) return shared_from_this();
  for (auto& c : children_) {
    if (c->id == wanted) return c;
    if (auto* g = c->asGroup())
      if (auto found = g->findById(wanted)) return found;
  }
  return nullptr;
}

Bounds Group::contentBounds() const {
  Bounds b = Bounds::none();
  for (auto& c : children_)
    if (c->isVisible) b.unite(c->contentBounds());
  return b;
}

bool Group::hitsPointAt(Point content, const Affine& world) const {
  for (auto& c : children_)
    if (c->isVisible && c->hitsPointAt(content, world * c->localTransform())) return true;
  return false;
}

}  // namespace qm

#include "platform/render/draw_context.h"
#include "platform/render/masked_draw.h"

namespace qm {

void Group::draw(DrawContext& dc, const Affine& world, double alpha) const {
  for (auto& c : children_) {
    if (!c->isVisible) continue;
    double a = alpha * c->alpha;
    if (a < kInvisibleAlpha) continue;  // still hit by touches, never seen
    drawChild(dc, *c, world * c->localTransform(), a);
  }
}

void Container::draw(DrawContext& dc, const Affine& world, double alpha) const {
  Bounds l = localBounds();
  Point c[4] = {world.apply({l.xMin, l.yMin}), world.apply({l.xMax, l.yMin}),
                world.apply({l.xMax, l.yMax}), world.apply({l.xMin, l.yMax})};
  Bounds b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (auto& p : c) b.unite({p.x, p.y, p.x, p.y});
  dc.pushClip(b);
  Group::draw(dc, world, alpha);
  dc.popClip();
}

}  // namespace qm
