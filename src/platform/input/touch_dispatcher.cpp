#include "platform/input/touch_dispatcher.h"

#include <cmath>

#include "platform/display/group.h"

namespace qm {

namespace {

bool hittable(const DisplayObject& o) { return o.isHitTestable || (o.isVisible && o.alpha > 0); }

// Front-most first: later children before earlier ones, children before their parent.
// `world` is the node's content transform, built on the way down so no node walks up to the
// root for it. Subtrees with no listener of the wanted kind are not entered: nothing there
// could be collected.
void collect(const DisplayPtr& node, const Affine& world, Point p, bool taps,
             std::vector<DisplayPtr>& out) {
  if (!(taps ? node->treeHasTapListeners() : node->treeHasTouchListeners())) return;
  if (!hittable(*node)) return;
  if (const Group* g = node->asGroup()) {
    if (g->clipsChildren() && !g->DisplayObject::hitsPointAt(p, world)) return;
    const auto& kids = g->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      collect(*it, world * (*it)->localTransform(), p, taps, out);
  }
  bool listens = taps ? node->hasTapListeners() : node->hasTouchListeners();
  if (listens && node->hitsPointAt(p, world)) out.push_back(node);
}

}  // namespace

std::vector<DisplayPtr> TouchDispatcher::hitList(Point content, bool taps) const {
  std::vector<DisplayPtr> out;
  collect(root_.ptr(), root_.contentTransform(), content, taps, out);
  return out;
}

bool TouchDispatcher::onStage(const DisplayObject& o) const { return o.root() == &root_; }

void TouchDispatcher::setFocus(const DisplayPtr& object, int id) {
  if (object)
    focus_[id] = object;
  else
    focus_.erase(id);
}

DisplayPtr TouchDispatcher::focus(int id) const {
  auto it = focus_.find(id);
  if (it == focus_.end()) return nullptr;
  auto o = it->second.lock();
  if (!o || !onStage(*o)) return nullptr;
  return o;
}

void TouchDispatcher::deliver(const TouchEvent& e) {
  if (auto it = focus_.find(e.id); it != focus_.end()) {
    auto o = it->second.lock();
    if (o && onStage(*o)) {
      o->dispatchTouch(e);
      if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) focus_.erase(e.id);
      return;
    }
    focus_.erase(it);  // stale: its object left the stage
  }
  for (auto& o : hitList({e.x, e.y}, false)) {
    // An earlier listener may have removed this one from the stage.
    if (!onStage(*o)) continue;
    if (o->dispatchTouch(e)) break;
    // A listener that took focus gets the rest of the touch; stop offering this step.
    if (focus_.count(e.id)) break;
  }
}

void TouchDispatcher::touch(TouchPhase phase, double x, double y, int id, double timeMs) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;  // a broken event: ignore it
  if (blocked_) return;
  auto down = down_.find(id);
  if (phase == TouchPhase::Began) {
    if (down != down_.end()) touch(TouchPhase::Cancelled, x, y, id, timeMs);
    down_[id] = {x, y, timeMs};
    deliver({phase, x, y, x, y, id, timeMs});
    return;
  }
  if (down == down_.end()) return;  // moved/ended without began: nothing to continue
  Down d = down->second;
  if (phase == TouchPhase::Moved) {
    if (std::hypot(x - d.xStart, y - d.yStart) > tapSlop) down->second.moved = true;
    down->second.lastX = x;
    down->second.lastY = y;
    deliver({phase, x, y, d.xStart, d.yStart, id, timeMs});
    return;
  }
  bool moved = d.moved || std::hypot(x - d.xStart, y - d.yStart) > tapSlop;
  down_.erase(down);
  deliver({phase, x, y, d.xStart, d.yStart, id, timeMs});
  if (phase == TouchPhase::Ended && !moved && timeMs - d.tStart <= tapMaxMs) {
    TapEvent tap{x, y, 1, timeMs, nullptr};
    for (auto& o : hitList({x, y}, true)) {
      if (!onStage(*o)) continue;
      if (o->dispatchTap(tap)) break;
    }
  }
}

void TouchDispatcher::cancelAll(double timeMs) {
  auto downs = down_;
  for (auto& [id, d] : downs) {
    down_.erase(id);
    deliver({TouchPhase::Cancelled, d.lastX, d.lastY, d.xStart, d.yStart, id, timeMs});
  }
  focus_.clear();
}

void TouchDispatcher::setBlocked(bool blocked, double timeMs) {
  if (blocked && !blocked_) cancelAll(timeMs);
  blocked_ = blocked;
}

}  // namespace qm
