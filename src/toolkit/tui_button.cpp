/*
 * Switches a button on or off, optionally with a fade or a chained scale animation.
 */
#include "toolkit/tui_button.h"

#include "platform/core/engine.h"

void TuiButton::setEnabled(bool on) {
  if (button) button->setEnabled(on);
}

void TuiButton::setEnabledAni(bool on) {
  setEnabled(on);
  if (!button) return;
  if (!on) {
    button->alpha = 0.5;
    return;
  }
  // A fully opaque button was not faded, so enabling it again does not replay the pop.
  if (button->alpha == 1) return;
  auto& tw = qm::Engine::current().tweens();
  // The callbacks hold a weak pointer so they do not keep the button alive; if it is gone, the
  // chain ends.
  std::weak_ptr<qm::DisplayObject> weak = button;
  qm::DisplayPtr target = button;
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
