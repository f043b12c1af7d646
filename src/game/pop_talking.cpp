/*
 * Opens a dimmed talk box on the engine's overlay layer, types its text out and fades it away when
 * the player is done. A timed task drives showStep until textFinished is set; from then on a tap
 * on the button closes the talk instead of completing the text. The task, the layout's event
 * handler and the end of the fade hold the overlay only weakly, and closing_ lets the closing
 * happen once.
 */
#include "game/pop_talking.h"

#include "core/asprite.h"
#include "core/log.h"
#include "toolkit/mgr_tui.h"
#include "core/transitionSP.h"
#include "game/mgr_game.h"
#include "game/overlay_group.h"
#include "game/talk_typing.h"
#include "platform/core/engine.h"

std::shared_ptr<TalkOverlay> openTalk(TalkOptions options) {
  if (!qm::Engine::exists()) return nullptr;
  auto overlay = std::make_shared<TalkOverlay>();
  overlay->onFinished = std::move(options.onFinished);
  overlay->text = std::move(options.text);
  qm::Engine::current().overlayLayer().insert(overlay);
  const double cw = contentWidth(), ch = contentHeight();
  if (options.ghost) {
    dimOverlay(*overlay, cw, ch, 0.25);
  } else {
    dimOverlay(*overlay, 2 * cw, 2 * ch, 0.25);
  }
  // The overlay owns the layout and the task, so strong references in their callbacks would form a
  // cycle.
  std::weak_ptr<TalkOverlay> weak = overlay;
  overlay->tui = mgr_tui::instance().loadtui(options.ghost ? "pop_talking2.tui" : "pop_talking.tui",
                                             [weak](const TuiEvent& e) {
                                               auto self = weak.lock();
                                               return self ? self->onEvent(e) : true;
                                             });
  if (overlay->tui) overlay->insert(overlay->tui);
  // The side area's talks have the ghost speaking.
  if (options.ghost && overlay->tui && mgr_game::bound()) {
    auto person = overlay->tui->node("layerPerson");
    auto ghost = asprite::newSprite(mgr_game::instance().spriteData);
    if (person && ghost && ghost->setAnimation("ghost")) {
      ghost->setScale(4);
      person->insert(ghost);
      ghost->play(-1);
      overlay->personSprite = ghost;
    }
  }
  // Typing: one step per byte every 20 ms, never cutting a character.
  if (TaskEngine::bound()) {
    // Shared because std::function copies its callable: every copy has to advance the same step
    // number.
    auto counter = std::make_shared<int>(0);
    TimedTask task;
    task.spendTime = talk_typing::STEP_MS;
    // Bytes, not characters: a three-byte character takes three steps, of which the first two
    // leave the label as it was.
    task.loop = talk_typing::steps(overlay->text);
    task.onEnded = [weak, counter] {
      if (auto self = weak.lock()) self->showStep(++*counter);
    };
    overlay->textTask = te->addTask(std::move(task));
  } else {
    // Without a task engine nothing would call showStep, so the text stands complete and the first
    // tap closes.
    overlay->finishText();
  }
  return overlay;
}

TalkOverlay::~TalkOverlay() {
  if (textTask) textTask->close();
}

void TalkOverlay::showStep(int k) {
  // A late step must not shorten a finished text. The last step still passes because textFinished
  // is set one step early: with 10 bytes, step 9 sets it and step 10 adds the final byte.
  if (textFinished && k < talk_typing::steps(text)) return;
  if (auto label = tui ? tui->label("lblText") : nullptr) label->setText(talk_typing::shown(text, k));
  if (talk_typing::finishedAfter(text, k)) textFinished = true;
}

void TalkOverlay::finishText() {
  if (textTask) textTask->close();
  textFinished = true;
  if (auto label = tui ? tui->label("lblText") : nullptr) label->setText(text);
}

bool TalkOverlay::onEvent(const TuiEvent& e) {
  if (e.phase != "ended" || e.id() != "btnContinue") return true;
  // The layout stays on screen during the 300 ms fade, and taps in that time must not report the
  // end again.
  if (closing_) return true;
  if (mgr_game::bound()) mgr_game::instance().playSound("click");
  if (!textFinished) {
    finishText();
    return true;
  }
  // Closing comes first, so that a callback that opens the next talk finds this one gone.
  auto self = std::static_pointer_cast<TalkOverlay>(ptr());
  // `self` is a strong reference, so the overlay outlives a callback that drops its last other
  // owner.
  close();
  if (onFinished) onFinished(*self);
  return true;
}

// Does not call onFinished; that is left to onEvent.
void TalkOverlay::close() {
  if (closing_) return;
  closing_ = true;
  if (textTask) textTask->close();
  if (auto ghost = std::dynamic_pointer_cast<AnimSprite>(personSprite)) ghost->stop();
  std::weak_ptr<TalkOverlay> weak = std::static_pointer_cast<TalkOverlay>(ptr());
  transitionSP::to(ptr(), {{.time = 300, .alpha = 0}}, [weak] {
    auto self = weak.lock();
    if (!self) return;
    if (self->tui) self->tui->tui_removeSelf();
    self->removeSelf();
  });
}
