/*
 * Shows the item in one equipment slot beside its upgrade and trades coins and materials for that
 * upgrade. update rebuilds the whole view from the game model and sets nextItem, on which upgrade
 * depends. After paying and equipping, upgrade calls update again, so the dialog moves on to the
 * next step or to the end panel. A tap on a material opens a separate item panel with its own view
 * and fade handle.
 */
#include "screens/pop_equipupgrade.h"

#include <cmath>
#include <map>

#include "core/log.h"
#include "core/mgr_res.h"
#include "game/cst.h"
#include "game/mgr_game.h"
#include "screens/equipment_view.h"
#include "screens/hub_common.h"
#include "screens/item_panel.h"

// Reads a material written as "id#count": "item5#3" is three of item5, and "item5" alone is one.
// An empty text means no material and gives nothing without a log entry, while "item5#", "item5#x"
// and "item5#0" are logged and refused.
std::optional<Stuff> parseStuff(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const auto hash = text.find('#');
  Stuff s{text.substr(0, hash), 1};
  if (hash != std::string::npos) {
    const std::string n = text.substr(hash + 1);
    char* end = nullptr;
    const long long v = std::strtoll(n.c_str(), &end, 10);
    // An empty count needs its own test, because strtoll then stops at the terminator just as it
    // does after a good number. The test on *end catches trailing characters as in "3x".
    if (n.empty() || *end != '\0' || v <= 0) {
      log::error("material without a count", text);
      return std::nullopt;
    }
    s.count = v;
  }
  if (s.itemId.empty()) return std::nullopt;
  return s;
}

namespace {
mgr_game& game() { return mgr_game::instance(); }

// Takes the view out of its parent before dropping the pointer; the node tree holds it too, so
// resetting alone would leave it on screen.
void removeView(ItemViewPtr& v) {
  if (v) v->removeSelf();
  v.reset();
}
}  // namespace

void pop_equipupgrade::onLayout(const nlohmann::json& params) {
  // The slot name must be set before update, which looks up the equipped item by it.
  if (params.is_object()) equip = params.value("equip", "");
  update();
  if (auto hud = node("layerCoinsHud")) game().updateCoinsHud(*hud, true);
  hideItemLayer(false);
  if (auto bg = tui ? tui->tui_all("layerBG") : nullptr) hs::swallowTouches(bg);
}

// Fills one of the three item panels. An empty id gives the "no equipment" name, and a null record
// clears the description, which covers an empty slot.
void pop_equipupgrade::fillPanel(const char* panel, const ItemViewPtr& view, const ItemRecord* record,
                                 const std::string& id) {
  auto layer = node(panel);
  if (!layer) return;
  if (auto icon = layer->node("layerIcon"); icon && view) {
    view->x = 0;
    view->y = 0;
    icon->insert(view);
  }
  if (auto l = layer->label("lblName")) l->setText(id.empty() ? hs::text("text.no_equipment") : hs::text(id + ".name"));
  if (auto l = layer->label("lblEquipmentDesc")) {
    if (record)
      l->setTextParams({record->unlock, record->hp, record->atk});
    else
      l->setText("");
  }
}

void pop_equipupgrade::update() {
  // Both layers are shown first and the one that does not apply is hidden below, so the result
  // does not depend on what an earlier call left.
  hs::show(tui, "layerMain", true);
  hs::show(tui, "layerEnd", true);
  const std::string current = equippedIn(equip);
  const ItemRecord* record = current.empty() ? nullptr : game().findItem(current);
  // Null for an empty slot, an item without an upgrade, or an upgrade the game does not know. All
  // three lead to the "layerEnd" panel.
  nextItem = record && !record->upgrade.empty() ? game().findItem(record->upgrade) : nullptr;

  removeView(oldEquip);
  removeView(newEquip);
  if (!current.empty()) oldEquip = newItemView(current, 1);
  if (nextItem) {
    newEquip = newItemView(nextItem->id.empty() ? record->upgrade : nextItem->id, 1);
    fillPanel("layerOld", oldEquip, record, current);
    fillPanel("layerNew", newEquip, nextItem, record->upgrade);
    // The sign of the price is dropped here and in upgrade, so -1500 is shown as "1,500" and costs
    // 1500.
    if (auto main = node("layerMain"))
      if (auto l = main->label("lblCoins"))
        l->setText(hs::groupDigits(static_cast<long long>(std::fabs(nextItem->price))));
    hs::show(tui, "layerEnd", false);
  } else {
    fillPanel("layerEnd", oldEquip, record, current);
    hs::show(tui, "layerMain", false);
  }

  // Cleared before the early return, so an empty slot keeps no icons from the item shown before.
  removeView(stuffIcon1);
  removeView(stuffIcon2);
  if (!record) return;
  auto layer = node("layerStuffIcon");
  ItemViewPtr* icons[] = {&stuffIcon1, &stuffIcon2};
  const std::string* texts[] = {&record->item1, &record->item2};
  // The first icon sits at x = -10 and the second at 100. The place goes by index, so the second
  // stays put when the first material is absent.
  for (int i = 0; i < 2; ++i) {
    *icons[i] = getStuffIcon(*texts[i]);
    if (!*icons[i] || !layer) continue;
    (*icons[i])->x = 110.0 * i - 10;
    (*icons[i])->y = 0;
    layer->insert(*icons[i]);
  }
}

ItemViewPtr pop_equipupgrade::getStuffIcon(const std::string& text) {
  auto stuff = parseStuff(text);
  if (!stuff) return nullptr;
  const std::string id = stuff->itemId;
  // The callback keeps its own copy of the id, as `stuff` is gone by the time of a tap. Taps while
  // the dialog closes are ignored.
  return newItemView(id, stuff->count, [this, id](ItemView&) {
    if (!closing) showItemLayer(id);
  });
}

// Checks coins, level and materials in this order and reports the first that falls short. Nothing
// is spent until all have passed.
void pop_equipupgrade::upgrade() {
  if (upgrading) return;
  upgrading = true;
  // Resets the flag on every way out, the early returns included, so a refused upgrade does not
  // block the next try.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{upgrading};
  if (!nextItem) return;

  auto& g = game();
  const double price = std::fabs(nextItem->price);
  if (static_cast<double>(g.getCoins()) < price) {
    g.showtip("msgbox.not_enough_money");
    return;
  }
  if (g.getLevel() < nextItem->unlock) {
    g.showtip("tip.low_level");
    return;
  }
  const std::string current = equippedIn(equip);
  const ItemRecord* record = g.findItem(current);
  if (!record) return;
  // The same material named twice needs both counts from the bags.
  std::map<std::string, long long> needs;
  for (const auto* text : {&record->item1, &record->item2}) {
    if (auto s = parseStuff(*text)) {
      // Adds up before comparing: with "item5#2" and "item5#3" the second round asks for 5 in the
      // bags. The same sums are what is removed later.
      needs[s->itemId] += s->count;
      if (g.getCountFromInventroy(s->itemId) < needs[s->itemId]) {
        g.showtip("tip.not_enough_stuff");
        return;
      }
    }
  }

  // All checks have passed from here on. The ray and the effect are decoration: without the layer
  // or the image the upgrade still goes through.
  g.playSound("upgrade");
  auto oldLayer = node("layerOld");
  auto main = node("layerMain");
  const double ox = oldLayer ? oldLayer->x : 0, oy = oldLayer ? oldLayer->y : 0;
  if (main && mgr_res::bound()) {
    if (auto ray = mgr_res::instance().newImage("images/ray.png")) {
      ray->x = ox;
      ray->y = oy - 100;
      main->insert(ray);
      transitionSP::to(ray, {{.time = 0, .xScale = 1, .yScale = 1, .alpha = 0, .rotation = 0},
                             {.time = 300, .xScale = 4, .yScale = 4, .alpha = 1, .rotation = 180},
                             {.time = 1500, .xScale = 1, .yScale = 1, .alpha = 0, .rotation = 360}});
    }
  }
  if (main) {
    (void)g.addEffect({.name = "upgrade", .width = 350, .height = 350, .count = 15, .time = 1200,
                       .loop = 1, .layer = main.get(), .x = ox, .y = oy - 150, .xScale = 3, .yScale = 3,
                       .alpha = 1});
  }
  g.set(cst::KEY_COINS, static_cast<double>(g.getCoins()) - price);
  if (auto hud = node("layerCoinsHud")) g.updateCoinsHud(*hud, true);
  for (const auto& [id, n] : needs) g.removeFromInventroy(id, n);
  equipIn(equip, record->upgrade);
  // Comes last because it reads the slot again and replaces nextItem, which the steps above still
  // belong to.
  update();
}

void pop_equipupgrade::showItemLayer(const std::string& itemId) {
  auto panel = node("layerItemProperty");
  if (!panel) return;
  // The fade-in also cancels a fade-out still running on the same handle, so tapping a material
  // while the panel closes opens it again.
  item_panel::fadeIn(panel, panelFade_);
  removeView(currentItem);
  currentItem = newItemView(itemId, 1);
  if (auto icon = panel->node("layerIcon")) icon->insert(currentItem);
  if (auto l = panel->label("lblName")) l->setText(hs::text(itemId + ".name"));
  const ItemRecord* r = game().findItem(itemId);
  auto desc = panel->label("lblDesc");
  if (!desc || !r) return;
  const std::string body = hs::text(itemId + ".desc");
  if (r->type == cst::ITEM_TYPE_ITEM || r->type == cst::ITEM_TYPE_SCROLL || r->type == cst::ITEM_TYPE_SPECIAL) {
    // The level is mentioned only above 1, since an item with unlock 1 or less asks nothing
    // special of the hero.
    desc->setText(r->unlock > 1 ? hs::text("text.item_desc2_withlevel", {body, r->unlock})
                                : hs::text("text.item_desc2", {body}));
  } else {
    desc->setText(hs::text("text.equipment_desc", {r->price, r->hp, r->atk, hs::text("text.skillnil"), r->unlock}));
  }
}

void pop_equipupgrade::hideItemLayer(bool faded) {
  item_panel::fadeOut(node("layerItemProperty"), panelFade_, faded);
}

void pop_equipupgrade::onButton(const std::string& id, const TuiEvent&) {
  if (id == "btnClose" || id == "btnResume") {
    hs::click();
    close(nullptr, "fade", 300);
  } else if (id == "btnUpgrade") {
    upgrade();
  } else if (id == "btnCloseItemProperty") {
    hs::click();
    hideItemLayer(true);
  }
}

// The cloud copy is uploaded each time the dialog hides, not after each upgrade, so several
// upgrades in a row share one upload.
void pop_equipupgrade::onHide() {
  LayoutDialog::onHide();
  hs::uploadCloudCopy();
}
