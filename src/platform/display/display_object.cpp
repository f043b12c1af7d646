#include "platform/display/display_object.h"

#include <cmath>
#include <numbers>

#include "platform/core/log.h"
#include "platform/display/group.h"

namespace qm {

namespace {
ListenerId nextListenerId() {
  static ListenerId next = 1;
  return next++;
}
}  // namespace

BlendMode blendModeFromName(const std::string& name) {
  if (name == "normal" || name.empty()) return BlendMode::Normal;
  if (name == "add") return BlendMode::Add;
  if (name == "multiply") return BlendMode::Multiply;
  if (name == "screen") return BlendMode::Screen;
  logWarn("unknown blend mode \"" + name + "\", using normal");
  return BlendMode::Normal;
}

const char* blendModeName(BlendMode mode) {
  switch (mode) {
    case BlendMode::Add: return "add";
    case BlendMode::Multiply: return "multiply";
    case BlendMode::Screen: return "screen";
    default: return "normal";
  }
}

const char* touchPhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    default: return "cancelled";
  }
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
  if (parent_) parent_->remove(*this);
}

void DisplayObject::toFront() {
  if (!parent_) return;
  Group* p = parent_;
  auto self = shared_from_this();
  p->remove(*this);
  p->insert(self);
}

void DisplayObject::toBack() {
  if (!parent_) return;
  Group* p = parent_;
  auto self = shared_from_this();
  p->remove(*this);
  p->insert(0, self);
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Affine DisplayObject::localTransform() const {
  // Most objects are not turned: skip the trigonometry (cos 0 and sin 0 are exact anyway).
  if (rotation == 0) return {xScale, 0, 0, yScale, x, y};
  double rad = rotation * std::numbers::pi / 180.0;
  double cs = std::cos(rad), sn = std::sin(rad);
  // translate * rotate * scale; with y down a positive angle turns clockwise on screen.
  return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

Point DisplayObject::localToContent(Point local) const { return contentTransform().apply(local); }

Point DisplayObject::contentToLocal(Point content) const {
  return contentTransform().inverse().apply(content);
}

Bounds DisplayObject::localBounds() const {
  double w = width(), h = height();
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Bounds DisplayObject::contentBounds() const {
  Bounds l = localBounds();
  // Nothing drawn (an image that failed to load): no bounds, so it does not widen its group.
  if (l.empty() || (l.width() <= 0 && l.height() <= 0)) return Bounds::none();
  Affine m = contentTransform();
  Point c[4] = {m.apply({l.xMin, l.yMin}), m.apply({l.xMax, l.yMin}), m.apply({l.xMax, l.yMax}),
                m.apply({l.xMin, l.yMax})};
  Bounds b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (auto& p : c) b.unite({p.x, p.y, p.x, p.y});
  return b;
}

double DisplayObject::effectiveAlpha() const {
  double a = alpha;
  for (const DisplayObject* p = parent_; p; p = p->parent_) a *= p->alpha;
  return a;
}

bool DisplayObject::effectivelyVisible() const {
  for (const DisplayObject* p = this; p; p = p->parent_)
    if (!p->isVisible) return false;
  return true;
}

void DisplayObject::addTreeListeners(int touch, int tap) {
  if (touch == 0 && tap == 0) return;
  for (DisplayObject* o = this; o; o = o->parent_) {
    o->treeTouch_ += touch;
    o->treeTap_ += tap;
  }
}

ListenerId DisplayObject::addTouchListener(std::function<bool(const TouchEvent&)> fn) {
  ListenerId id = nextListenerId();
  touchListeners_.push_back({id, std::move(fn)});
  addTreeListeners(1, 0);
  return id;
}

ListenerId DisplayObject::addTapListener(std::function<bool(const TapEvent&)> fn) {
  ListenerId id = nextListenerId();
  tapListeners_.push_back({id, std::move(fn)});
  addTreeListeners(0, 1);
  return id;
}

void DisplayObject::removeListener(ListenerId id) {
  auto touch = std::erase_if(touchListeners_, [id](const TouchL& l) { return l.id == id; });
  auto tap = std::erase_if(tapListeners_, [id](const TapL& l) { return l.id == id; });
  addTreeListeners(-static_cast<int>(touch), -static_cast<int>(tap));
}

void DisplayObject::removeAllListeners() {
  addTreeListeners(-static_cast<int>(touchListeners_.size()),
                   -static_cast<int>(tapListeners_.size()));
  touchListeners_.clear();
  tapListeners_.clear();
}

bool DisplayObject::hitsPointAt(Point content, const Affine& world) const {
  Bounds l = localBounds();
  if (l.empty()) return false;
  if (world.singular()) return false;
  return l.contains(world.inverse().apply(content));
}

bool DisplayObject::dispatchTouch(const TouchEvent& e) {
  // A copy: a listener may remove listeners (or this object) while we iterate.
  auto keep = shared_from_this();
  auto listeners = touchListeners_;
  TouchEvent ev = e;
  ev.target = this;
  for (auto& l : listeners)
    if (l.fn && l.fn(ev)) return true;
  return false;
}

bool DisplayObject::dispatchTap(const TapEvent& e) {
  auto keep = shared_from_this();
  auto listeners = tapListeners_;
  TapEvent ev = e;
  ev.target = this;
  for (auto& l : listeners)
    if (l.fn && l.fn(ev)) return true;
  return false;
}

}  // namespace qm
