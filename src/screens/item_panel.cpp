/*
 * Fades an item panel in and out and builds the material row whose taps open it. The caller owns
 * the fade handle, and both fades cancel what it holds before they start, so a panel should keep
 * to one handle. MaterialPanel holds that handle and the one item view in the panel; lay wires
 * each view's tap to show.
 */
#include "screens/item_panel.h"

#include "core/mgr_lang.h"
#include "game/mgr_game.h"

namespace item_panel {

void fadeIn(const TuiNodePtr& panel, TransitionHandlePtr& fade) {
  if (!panel) return;
  panel->isVisible = true;
  transitionSP::cancel(fade);
  fade = transitionSP::to(panel, {{.time = 0, .alpha = 0}, {.time = 200, .alpha = 1}});
}

void fadeOut(const TuiNodePtr& panel, TransitionHandlePtr& fade, bool faded) {
  if (!panel) return;
  transitionSP::cancel(fade);
  if (!faded) {
    panel->isVisible = false;
    return;
  }
  // The callback holds the panel weakly, so a running fade does not keep it alive; if the panel is
  // gone by the end, there is nothing to hide.
  std::weak_ptr<TuiNode> weak = panel;
  fade = transitionSP::to(panel, {{.time = 0, .alpha = 1}, {.time = 200, .alpha = 0}}, [weak] {
    if (auto p = weak.lock()) p->isVisible = false;
  });
}

}  // namespace item_panel

std::vector<ItemViewPtr> MaterialPanel::lay(const TuiNodePtr& root,
                                            const std::vector<craft_rules::Material>& materials) {
  std::vector<ItemViewPtr> views;
  if (!root) return views;
  auto row = root->node("layerStuffIcon");
  std::weak_ptr<TuiNode> weak = root;
  for (const auto& m : materials) {
    // The tap callback keeps a bare `this`, so the MaterialPanel must outlive the views it laid
    // out. The root is held weakly because the views end up under it, and a strong pointer would
    // form an ownership cycle.
    auto v = newItemView(m.id, m.count, [this, weak](ItemView& view) {
      if (auto r = weak.lock()) show(r, view.itemId);
    });
    // Slot 1 lands at x = -10, slot 2 at 100 and slot 3 at 210.
    v->x = 110.0 * (m.slot - 1) - 10;
    v->y = 0;
    if (row) row->insert(v);
    views.push_back(v);
  }
  return views;
}

void MaterialPanel::show(const TuiNodePtr& root, const std::string& itemId) {
  auto panel = root ? root->node("layerItemProperty") : nullptr;
  if (!panel) return;
  item_panel::fadeIn(panel, fade_);
  // The icon of the item shown before goes first, or the two would lie on top of each other.
  if (item_) item_->removeSelf();
  item_ = newItemView(itemId, 1);
  if (auto icon = panel->node("layerIcon")) icon->insert(item_);
  auto& lang = mgr_lang::instance();
  if (auto l = panel->label("lblName")) l->setText(lang.getString(itemId + ".name"));
  if (const ItemRecord* item = mgr_game::instance().findItem(itemId)) {
    auto d = craft_rules::description(*item, lang.getString(itemId + ".desc"),
                                      lang.getString("text.skillnil"));
    if (auto l = panel->label("lblDesc")) l->setText(lang.getString(d.key, d.values));
  }
}

void MaterialPanel::hide(const TuiNodePtr& root, bool now) {
  if (root) item_panel::fadeOut(root->node("layerItemProperty"), fade_, !now);
}
