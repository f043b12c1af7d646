/*
 * Turns raw touches on two stacked images into button events. create() routes touches to
 * onTouch(), which takes the touch focus on a began, follows the touch with tracking_, and passes
 * a copy of the event to onEvent_ with the button as target. finishTouch() ends the press, for a
 * release as well as for a hand-over to an enclosing ScrollView.
 */
#include "platform/widgets/button.h"

#include <cmath>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/widgets/scroll_view.h"

namespace qm {
namespace {

ScrollView* enclosingScrollView(const DisplayObject& o) {
  for (Group* g = o.parent(); g != nullptr; g = g->parent()) {
    if (auto* view = dynamic_cast<ScrollView*>(g)) return view;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<Button> Button::create(const ButtonOptions& o) {
  auto b = std::make_shared<Button>();
  b->id = o.id;
  b->onEvent_ = o.onEvent;
  b->normal_ = Image::create(o.defaultFile);
  std::error_code ec;
  bool hasOver = !o.overFile.empty() && std::filesystem::is_regular_file(o.overFile, ec);
  b->pressed_ = Image::create(hasOver ? o.overFile : o.defaultFile);
  b->insert(b->normal_);
  b->insert(b->pressed_);
  b->pressed_->isVisible = false;
  if (o.width > 0 && o.height > 0) b->setSize(o.width, o.height);
  // The listener is stored in the button itself, so a shared pointer here would keep the button
  // alive for good.
  b->addTouchListener([raw = b.get()](const TouchEvent& e) { return raw->onTouch(e); });
  return b;
}

void Button::setSize(double w, double h) {
  normal_->setSize(w, h);
  pressed_->setSize(w, h);
}

void Button::setEnabled(bool on) {
  if (!on && tracking_) {
    showPressed(false);
    tracking_ = false;
  }
  enabled_ = on;
}

void Button::showPressed(bool on) {
  normal_->isVisible = !on;
  pressed_->isVisible = on;
}

void Button::finishTouch(int touchId) {
  tracking_ = false;
  showPressed(false);
  // The focus is cleared only while this button holds it, so another object's claim on the touch
  // is left alone.
  if (Engine::exists() && Engine::current().touches().focus(touchId).get() == this)
    Engine::current().touches().setFocus(nullptr, touchId);
}

bool Button::onTouch(const TouchEvent& e) {
  if (!enabled_) return false;
  TouchEvent out = e;
  out.target = this;
  // The button's own box, whatever image is shown (a pressed image may be smaller).
  auto over = [&] { return normal_->hitsPoint({e.x, e.y}); };
  switch (e.phase) {
    case TouchPhase::Began:
      tracking_ = true;
      showPressed(true);
      if (Engine::exists()) Engine::current().touches().setFocus(ptr(), e.id);
      break;
    case TouchPhase::Moved: {
      if (!tracking_) return true;
      ScrollView* view = enclosingScrollView(*this);
      double dx = std::abs(e.x - e.xStart), dy = std::abs(e.y - e.yStart);
      // Only an axis the view can scroll counts: in a view that scrolls vertically alone, dx = 30
      // with dy = 10 stays a press, and dy = 11 hands over.
      bool drags = view != nullptr && ((!view->verticalScrollDisabled() && dy > kHandOverDistance) ||
                                       (!view->horizontalScrollDisabled() && dx > kHandOverDistance));
      if (drags) {
        // The button lets go and reports its cancel before the view takes the focus and starts its
        // own drag.
        finishTouch(e.id);
        out.phase = TouchPhase::Cancelled;
        if (onEvent_) onEvent_(out);
        view->takeFocus(e);
        return true;
      }
      showPressed(over());
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (!tracking_) return true;
      if (e.phase == TouchPhase::Ended && !over()) out.phase = TouchPhase::Cancelled;
      finishTouch(e.id);
      break;
  }
  // The callback's result is not used; an enabled button takes the touch either way.
  if (onEvent_) onEvent_(out);
  return true;
}

}  // namespace qm
