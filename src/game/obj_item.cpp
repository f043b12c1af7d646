/*
 * Builds an item's picture and runs it until it leaves the screen. newItemView loads the layout,
 * then adds the icon, count, frame tint and sparkles, each depending on what the layout and the
 * item table provide. The view owns its layout, while callbacks held by the layout or by sprites
 * keep only weak pointers back, so no ownership cycle arises. Taps come through onEvent and reach
 * the caller's handler until disappear has started.
 */
#include "game/obj_item.h"

#include "platform/display/image.h"

#include "core/mgr_res.h"
#include "toolkit/mgr_tui.h"
#include "core/sptools.h"
#include "core/transitionSP.h"
#include "toolkit/tui_button.h"
#include "game/item_tint.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"

namespace {

// A layout sprite is a node holding its image: the tint goes to what it draws.
void tint(qm::DisplayObject& o, qm::Color c) {
  // A group passes the colour down to its children at any depth; only objects that are not groups
  // take the fill.
  if (auto* g = dynamic_cast<qm::Group*>(&o)) {
    for (const auto& child : g->children()) tint(*child, c);
  } else {
    o.setFillColor(c);
  }
}

// Three sparkles around the centre, each blinking at its own pace.
void addSparkles(qm::Group& layer, std::vector<qm::SpritePtr>& out) {
  if (!mgr_res::bound()) return;
  auto sheet = qm::ImageSheet::createGrid(mgr_res::instance().getFullPath("images/blink.png").string(),
                                          36, 36, 5);
  if (!sheet) return;
  const double places[3][2] = {{-28, -35}, {31, -15}, {-16, 35}};
  for (const auto& p : places) {
    // Each sprite draws its own random time, so the three do not blink in step.
    qm::SpriteSequence seq{.name = "blink", .start = 1, .count = 5,
                           .time = static_cast<double>(mgr_game::randomInt(400, 800)), .loopCount = 0};
    auto s = qm::Sprite::create(sheet, {seq});
    s->setSequence("blink");
    s->x = p[0];
    s->y = p[1];
    // The sprite holds its listener, so a strong pointer in there would keep the sprite alive for
    // good.
    std::weak_ptr<qm::Sprite> weak = s;
    auto shown = std::make_shared<bool>(false);
    // Endless: it stops once the view, after being shown, has been taken off the screen.
    s->setSpriteListener([weak, shown](const qm::SpriteEvent&) {
      auto self = weak.lock();
      if (!self || !qm::Engine::exists()) return;
      const bool onStage = self->root() == &qm::Engine::current().stage();
      // play() runs before the view is on the stage, so being off it counts as removal only after
      // it has been on it once.
      if (onStage) *shown = true;
      if (*shown && !onStage) self->pause();
    });
    s->play();
    layer.insert(s);
    out.push_back(s);
  }
}

}  // namespace

ItemViewPtr newItemView(const std::string& itemId, long long count, ItemView::OnTap onTap,
                        bool noSparkle) {
  auto view = std::make_shared<ItemView>();
  std::weak_ptr<ItemView> weak = view;
  view->tui = mgr_tui::instance().loadtui("obj_item.tui", [weak](const TuiEvent& e) {
    auto self = weak.lock();
    return self ? self->onEvent(e) : true;
  });
  view->itemId = itemId;
  auto& game = mgr_game::instance();
  view->itemData = game.findItem(itemId);
  view->count = count > 1 ? count : 1;
  view->onTap_ = std::move(onTap);
  auto tui = view->tui;
  // Without a layout the bare view is returned; tui and icon_ stay null, which is why the methods
  // below check them.
  if (!tui) return view;
  // The layout's box is centred on the view's origin.
  tui->x -= tui->tui_content_width / 2;
  tui->y -= tui->tui_content_height / 2;
  view->insert(tui);
  // With no handler the button is hidden, so the view offers nothing to tap.
  if (!view->onTap_) {
    if (auto b = tui->tui_all("btnItem")) b->isVisible = false;
  }
  auto layer = tui->node("layerItem");
  if (layer && view->itemData) {
    view->icon_ = game.getItemImage(view->itemData->image);
    view->icon_->setScale(4);
    layer->insert(view->icon_);
  }
  view->setCount(view->count);
  if (auto bg = tui->tui_all("sprBG"); bg && view->itemData) {
    // An item whose unlock equals the player's level is not locked: at level 5, unlock 5 is open
    // and unlock 6 is locked.
    bool locked = game.getLevel() < view->itemData->unlock;
    if (auto t = itemFrameTint(view->itemData->quality, locked)) {
      tint(*bg, {static_cast<float>(t->r / 255), static_cast<float>(t->g / 255),
                 static_cast<float>(t->b / 255), static_cast<float>(t->a)});
    }
  }
  if (!noSparkle && layer) addSparkles(*layer, view->sparkles_);
  return view;
}

void ItemView::setCount(long long n) {
  count = n;
  if (auto l = tui ? tui->label("lblCount") : nullptr) {
    l->setText(sptools::FormatNumber(static_cast<double>(n)));
    l->isVisible = n > 1;
  }
}

// Lets a label that was visible at 2 go on to show 1 and 0 as the stack is used up.
void ItemView::updateCount(long long n) {
  count = n;
  if (auto l = tui ? tui->label("lblCount") : nullptr) {
    l->setText(sptools::FormatNumber(static_cast<double>(n)));
  }
}

void ItemView::setEnabled(bool on) {
  alpha = on ? 1 : 0.3;
  if (auto b = tui ? tui->button("btnItem") : nullptr) b->setEnabled(on);
}

void ItemView::setUnknow() {
  // Hiding the button is what stops the taps; the flat colour only changes the icon.
  if (auto b = tui ? tui->tui_all("btnItem") : nullptr) b->isVisible = false;
  if (icon_) qm::setFlatColor(*icon_, qm::Color{0, 0, 0, 0.3f});
}

void ItemView::disappear(std::function<void()> onDone) {
  // A second call is ignored completely: its onDone is dropped, not queued.
  if (isDispeared) return;
  isDispeared = true;
  std::weak_ptr<ItemView> weak = std::static_pointer_cast<ItemView>(ptr());
  transitionSP::to(ptr(), {{.time = 600, .xScale = 0.1, .yScale = 0.1, .alpha = 0}},
                   [weak, onDone = std::move(onDone)] {
                     if (auto self = weak.lock()) {
                       if (self->tui) self->tui->tui_removeSelf();
                       self->removeSelf();
                     }
                     if (onDone) onDone();
                   });
}

bool ItemView::onEvent(const TuiEvent& e) {
  if (e.phase == "ended" && e.id() == "btnItem" && !isDispeared && onTap_) {
    onTap_(*this);
  }
  return true;
}
