/*
 * Shows message boxes above everything else and takes each through Opening, Open, Closing and
 * Gone. show builds the box and fades its layout in, and the buttons work only once that fade ends
 * and the state is Open. destroy, reached from a button, the timer or a caller, fades the whole
 * group out, and then forget drops it from the manager's list. That list is what keeps a box
 * alive, since the callbacks hold it weakly. Tweens and the timer have the box as owner, so they
 * can be cancelled together.
 */
#include "toolkit/mgr_msgbox.h"

#include <algorithm>

#include "toolkit/mgr_tui.h"
#include "toolkit/tui_button.h"
#include "toolkit/tui_widgets.h"
#include "toolkit/ui_sound.h"
#include "platform/core/engine.h"
#include "core/log.h"
#include "platform/display/shape.h"

namespace {

void setButtons(const MsgBox& box, bool on) {
  for (const auto& n : {box.okNode, box.cancelNode}) {
    if (auto b = std::dynamic_pointer_cast<TuiButton>(n)) b->setEnabled(on);
  }
}

}  // namespace

mgr_msgbox::~mgr_msgbox() {
  for (auto& b : boxes_) {
    // Stops the fades and the auto-close timer even if a caller still holds the box.
    if (qm::Engine::exists()) qm::Engine::current().cancelAll(b.get());
  }
}

std::shared_ptr<MsgBox> mgr_msgbox::show(const std::string& layoutFile, MsgBoxOptions o) {
  if (layoutFile.empty()) return nullptr;
  auto& engine = qm::Engine::current();
  playUiSound("msgbox");

  auto box = std::make_shared<MsgBox>();
  box->options_ = std::move(o);
  // Refers to the box's own copy; the parameter has been moved from and must not be read below.
  const auto& opt = box->options_;
  box->group = qm::Group::create(engine.overlayLayer());
  const auto cs = engine.contentSize();
  auto dim = qm::Shape::rect(cs.width, cs.height);
  dim->setFillColor({0, 0, 0, 1});
  dim->alpha = 0.8;
  dim->x = cs.width / 2.0;
  dim->y = cs.height / 2.0;
  // Everything under the box is out of reach while it is open: touches and taps end here.
  dim->addTouchListener([](const qm::TouchEvent&) { return true; });
  dim->addTapListener([](const qm::TapEvent&) { return true; });
  box->group->insert(dim);

  std::weak_ptr<MsgBox> weak = box;
  box->tui = mgr_tui::instance().loadtui(layoutFile, [weak](const TuiEvent& e) {
    auto b = weak.lock();
    // An event that arrives after the box is gone is still claimed.
    return b ? b->onEvent(e) : true;
  });
  if (!box->tui) {
    log::error("mgr_msgbox: the box cannot be shown without its layout \"" + layoutFile + "\"");
    // The dimmer is already in the overlay layer and claims touches; left there, it would block
    // the screen with no box to close.
    box->group->removeSelf();
    return nullptr;
  }
  box->group->insert(box->tui);

  if (auto msg = box->tui->label("lblMsg")) {
    if (auto* bmf = dynamic_cast<TuiBmfLabel*>(msg.get())) {
      // Bitmap fonts carry tall line boxes; the box draws its lines closer.
      if (bmf->bmfText) bmf->bmfText->setLineSpacing(-20);
      bmf->setText(opt.msg, opt.wrapWidth.value_or(0));
    } else {
      msg->setText(opt.msg);
    }
  }
  box->okNode = box->tui->node(opt.btnOk);
  box->cancelNode = box->tui->node(opt.btnCancel);
  if (box->okNode && opt.ok) {
    if (auto l = box->okNode->label("lblCaption")) l->setText(*opt.ok);
  }
  if (box->cancelNode && opt.cancel) {
    if (auto l = box->cancelNode->label("lblCaption")) l->setText(*opt.cancel);
  }
  if (box->okNode) box->okNode->isVisible = static_cast<bool>(opt.onOk);
  if (box->cancelNode) box->cancelNode->isVisible = static_cast<bool>(opt.onCancel);
  // Without Cancel beside it, OK moves to its parent's origin.
  if (box->okNode && !opt.onCancel) box->okNode->x = 0;
  if (!opt.onOk && !opt.onCancel) {
    // The time counts from the opening and so includes the 300 ms fade-in: at the default 2000 ms
    // the box is fully shown for about 1700.
    box->timer_ = engine.timers().performWithDelay(
        opt.time,
        [weak](int) {
          if (auto b = weak.lock()) b->destroy();
        },
        1, box.get());
  }

  setButtons(*box, false);
  box->tui->alpha = 0;
  engine.tweens().to(box->tui, {.alpha = 1, .time = 300, .onComplete = [weak] {
                                  auto b = weak.lock();
                                  // A box destroyed during its fade-in is already Closing and must
                                  // not go back to Open.
                                  if (!b || b->state_ != MsgBox::State::Opening) return;
                                  b->state_ = MsgBox::State::Open;
                                  setButtons(*b, true);
                                },
                                .owner = box.get()});
  boxes_.push_back(box);
  return box;
}

bool MsgBox::onEvent(const TuiEvent& e) {
  if (e.phase != "ended" || state_ != State::Open || !e.node) return true;
  const std::string& id = e.node->id;
  // The event must come from the very node found at opening; another node with the same id does
  // not count.
  if (id == options_.btnOk && e.node == okNode.get()) {
    playUiSound("click");
    auto keep = shared_from_this();  // onOk may open other boxes
    // When onOk returns true the state stays Open, so the button can be pressed again. If onOk has
    // itself destroyed the box, the destroy below does nothing.
    if (options_.onOk && options_.onOk()) return true;
    destroy();
  } else if (id == options_.btnCancel && e.node == cancelNode.get()) {
    playUiSound("click");
    auto keep = shared_from_this();
    if (options_.onCancel) options_.onCancel();
    destroy();
  }
  return true;
}

void MsgBox::destroy() {
  if (state_ == State::Closing || state_ == State::Gone) return;
  state_ = State::Closing;
  setButtons(*this, false);
  timer_.cancel();
  auto& engine = qm::Engine::current();
  // Ends a fade-in that is still running; the group's fade then takes the dimmer and the layout
  // out together.
  engine.tweens().cancel(tui.get());
  std::weak_ptr<MsgBox> weak = weak_from_this();
  engine.tweens().to(group, {.alpha = 0, .time = 300, .onComplete = [weak] {
                               auto b = weak.lock();
                               if (!b) return;
                               b->state_ = State::Gone;
                               if (b->tui) b->tui->tui_removeSelf();
                               b->group->removeSelf();
                               // forget drops the manager's share of the box; the pointer locked
                               // above keeps it valid until this callback returns.
                               if (mgr_msgbox::bound()) mgr_msgbox::instance().forget(b.get());
                             },
                             .owner = this});
}

void mgr_msgbox::forget(const MsgBox* box) {
  boxes_.erase(std::remove_if(boxes_.begin(), boxes_.end(),
                              [box](const auto& b) { return b.get() == box; }),
               boxes_.end());
}
