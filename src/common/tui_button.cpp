/*
 * Turns raw touches into button events and switches between the two images. The widget takes the
 * touch focus when a press begins and gives it back when the press ends, and passes each phase to
 * onEvent. TuiButton wraps the widget and adds the enabled state with its fade and pop.
 */
#include "common/tui_button.h"

#include "platform/core/engine.h"

std::shared_ptr<ButtonWidget> ButtonWidget::create(const std::string& normalPath,
                                                   const std::string& pressedPath) {
  auto b = std::make_shared<ButtonWidget>();
  b->normal = qm::Image::create(normalPath);
  b->pressed = qm::Image::create(pressedPath.empty() ? normalPath : pressedPath);
  b->pressed->isVisible = false;
  b->insert(b->normal);
  b->insert(b->pressed);
  // The widget owns this listener, so a shared pointer in it would keep the widget alive forever.
  std::weak_ptr<ButtonWidget> weak = b;
  b->addTouchListener([weak](const qm::TouchEvent& e) {
    auto self = weak.lock();
    return self ? self->onTouch(e) : false;
  });
  return b;
}

void ButtonWidget::setSize(double w, double h) {
  if (normal) normal->setSize(w, h);
  if (pressed) pressed->setSize(w, h);
}

void ButtonWidget::showPressed(bool on) {
  normal->isVisible = !on;
  pressed->isVisible = on;
}

bool ButtonWidget::onTouch(const qm::TouchEvent& e) {
  // Returning true swallows the touch even though onEvent hears nothing.
  if (!enabled) return true;
  auto& touches = qm::Engine::current().touches();
  const bool inside = normal->hitsPoint({e.x, e.y});
  switch (e.phase) {
    case qm::TouchPhase::Began:
      // With the focus held, moves and the release still arrive here after the finger leaves the
      // button.
      touches.setFocus(ptr(), e.id);
      showPressed(true);
      break;
    case qm::TouchPhase::Moved:
      showPressed(inside);
      break;
    case qm::TouchPhase::Ended:
    case qm::TouchPhase::Cancelled:
      showPressed(false);
      touches.setFocus(nullptr, e.id);
      break;
  }
  // A release away from the button is not a press: report it as cancelled.
  if (e.phase == qm::TouchPhase::Ended && !inside) {
    qm::TouchEvent c = e;
    c.phase = qm::TouchPhase::Cancelled;
    if (onEvent) onEvent(c);
    return true;
  }
  if (onEvent) onEvent(e);
  return true;
}

void TuiButton::setEnabled(bool on) {
  if (button) button->enabled = on;
}

void TuiButton::setEnabledAni(bool on) {
  setEnabled(on);
  if (!button) return;
  if (!on) {
    button->alpha = 0.5;
    return;
  }
  // A button at full alpha was not faded, so enabling it again plays no pop.
  if (button->alpha == 1) return;
  auto& tw = qm::Engine::current().tweens();
  std::weak_ptr<qm::DisplayObject> weak = button;
  qm::DisplayPtr target = button;
  // Each step looks the button up again through the weak pointer, so the chain stops quietly if
  // the button is gone.
  tw.to(target, {.xScale = 0.8, .yScale = 0.8, .time = 100, .onComplete = [weak] {
                   auto b = weak.lock();
                   if (!b) return;
                   qm::Engine::current().tweens().to(
                       b, {.xScale = 1.2, .yScale = 1.2, .alpha = 1, .time = 200,
                           .onComplete = [weak] {
                             if (auto b2 = weak.lock())
                               qm::Engine::current().tweens().to(
                                   b2, {.xScale = 1, .yScale = 1, .alpha = 1, .time = 100});
                           }});
                 }});
}
