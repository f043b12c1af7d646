/*
 * Runs the shop as three tabs: tab 1 shows the EquipmentView, while tabs 2 and 3 share one
 * CustomList that is emptied and refilled with goods or ad offers. Rows hold small json records,
 * which makeRow turns into views and onRowEvent reads back on a tap. A tap on goods opens the item
 * panel, and buy() works on the shop id remembered there. Filling is a timed task, so clearList
 * must stop it before the list is emptied. Ad rewards arrive through a plugin listener, and alive_
 * tells late callbacks whether the scene still exists.
 */
#include "screens/scn_shop.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/mgr_res.h"
#include "game/cst.h"
#include "game/mgr_game.h"
#include "screens/daily_bonus.h"
#include "screens/hub_common.h"
#include "screens/item_panel.h"
#include "screens/scn_equipment.h"
#include "toolkit/mgr_msgbox.h"

namespace {
mgr_game& game() { return mgr_game::instance(); }

// Drops the sign and the fraction: -1250.9 is written with the digits of 1250. buy() takes the
// absolute price too, so the text and the charge agree on the sign.
std::string priceText(double price) { return hs::groupDigits(static_cast<long long>(std::fabs(price))); }

bool isConsumableLike(int type) {
  return type == cst::ITEM_TYPE_ITEM || type == cst::ITEM_TYPE_SCROLL || type == cst::ITEM_TYPE_SPECIAL;
}

// The item panel's description of an item, as the bag's and the upgrade's panels write it.
std::string describe(const std::string& itemId, const ItemRecord& r) {
  const std::string body = hs::text(itemId + ".desc");
  // The level is named only from 2 up: unlock 3 uses the text with a level, unlock 1 the plain
  // one.
  if (isConsumableLike(r.type))
    return r.unlock > 1 ? hs::text("text.item_desc2_withlevel", {body, r.unlock}) : hs::text("text.item_desc2", {body});
  return hs::text("text.equipment_desc", {r.price, r.hp, r.atk, hs::text("text.skillnil"), r.unlock});
}
}  // namespace

// Returns null when there is nothing to wait for: no rows, or no task engine, in which case the
// rows are added at once. Callers must therefore test the handle before closing it.
std::shared_ptr<TimedTask> fillRowByRow(CustomList& list, std::vector<nlohmann::json> rows, const TuiNodePtr& loading) {
  if (rows.empty() || !TaskEngine::bound()) {
    if (loading) loading->isVisible = false;
    for (auto& r : rows) list.add(r);
    return nullptr;
  }
  if (loading) {
    loading->isVisible = true;
    if (auto lbl = loading->label("lblLoading")) lbl->setTextParams({0});
  }
  // Weak references, so that a running task keeps neither the list nor the loading layer alive.
  // The counter and the rows are shared pointers instead, so copies of the callback go on from the
  // same position.
  std::weak_ptr<qm::DisplayObject> weakList = list.ptr();
  std::weak_ptr<TuiNode> weakLoading = loading;
  auto next = std::make_shared<size_t>(0);
  auto data = std::make_shared<std::vector<nlohmann::json>>(std::move(rows));
  TimedTask task;
  task.spendTime = 50;
  // One run per row: 20 rows at 50 ms take about a second.
  task.loop = static_cast<int>(data->size());
  task.onEnded = [weakList, weakLoading, next, data] {
    auto l = std::dynamic_pointer_cast<CustomList>(weakList.lock());
    if (!l || *next >= data->size()) return;
    // The counter moves on before the share is worked out, so the first of 3 rows shows floor(100
    // * 1 / 3) = 33, then 66, and 100 with the last, when the layer is hidden.
    l->add((*data)[(*next)++]);
    const size_t n = data->size();
    auto loading = weakLoading.lock();
    if (!loading) return;
    if (auto lbl = loading->label("lblLoading"))
      lbl->setTextParams({std::min<long long>(100, static_cast<long long>(std::floor(100.0 * *next / n)))});
    if (*next == n) loading->isVisible = false;
  };
  return TaskEngine::instance().addTask(std::move(task));
}

void scn_shop::onLayout(const qm::SceneEvent&) {
  if (!tui) return;
  // The view and the list must exist before resetPageControl(1) below, which refreshes the one and
  // hides the other.
  equipment = std::make_unique<EquipmentView>(tui);
  if (auto hud = node("layerCoinsHud")) game().updateCoinsHud(*hud, true);
  const auto inner = node("pnlInnerBG");
  // Without the inner panel a height of 600 is assumed, which gives a list 570 high.
  const double height = inner ? inner->tui_content_height : 600;
  list = CustomList::create({.rect = {0, 0, 600, height - 30},
                             .onItemCreate = [this](CustomList& l, int, const nlohmann::json& d) { return makeRow(l, d); },
                             .onItemEvent = [this](CustomList&, int index, const TuiEvent& e) { onRowEvent(index, e); }});
  if (auto layer = node("layerList")) layer->insert(list);
  hideItemLayer(false);
  if (auto bg = tui->tui_all("layerBG")) hs::swallowTouches(bg);
  resetPageControl(1);
  hs::show(tui, "layerLoading", false);
  if (mgr_plugin::bound()) {
    std::weak_ptr<bool> alive = alive_;
    adListener_ = mgr_plugin::instance().addListener([this, alive](const PluginEvent& e) {
      // Tested before `this` or tui is touched, because the event may arrive after the scene is
      // destroyed.
      if (alive.expired()) return;
      if ((e.phase == "chartboost" || e.phase == "vungle" || e.phase == "ttad") && e.action == "earnReward")
        daily_bonus::earnReward(tui);  // 50 coins and one bonus fewer, as at the hub
    });
    // Tells whether adListener_ is registered, so that onHide and onDestroy together remove it
    // just once.
    listening_ = true;
  }
}

// Tabs count from 1. It only switches what is visible; the content of tabs 2 and 3 has to be
// loaded by the caller, since both use the same list.
void scn_shop::resetPageControl(int n) {
  tab = n;
  for (const char* id : {"layerBtnEquip", "layerBtnProp", "layerBtnCoins", "layerBtnEquipActived",
                         "layerBtnPropActived", "layerBtnCoinsActived", "ccbEquip"})
    hs::show(tui, id, false);
  if (list) list->isVisible = false;
  const char* actived[] = {"layerBtnEquipActived", "layerBtnPropActived", "layerBtnCoinsActived"};
  const char* normal[] = {"layerBtnEquip", "layerBtnProp", "layerBtnCoins"};
  // For n = 2 this shows layerBtnEquip, layerBtnPropActived and layerBtnCoins: the active picture
  // for the chosen tab, the normal one for the other two.
  for (int i = 0; i < 3; ++i) hs::show(tui, i + 1 == n ? actived[i] : normal[i], true);
  if (n == 1) {
    hs::show(tui, "ccbEquip", true);
    updateEquip();
  } else if (list) {
    list->isVisible = true;
  }
}

void scn_shop::updateEquip() {
  if (equipment) equipment->update();
  if (auto hud = node("layerCoinsHud")) game().updateCoinsHud(*hud, false);
}

void scn_shop::clearList() {
  // The task goes first. Left running, it would add the remaining rows of the old content to the
  // emptied list.
  if (listTask) {
    listTask->close();
    listTask->remove();
    listTask.reset();
  }
  if (list) list->clear();
}

void scn_shop::reload(int itemType) {
  clearList();
  if (list) list->scrollToHead();
  const int level = game().getLevel();
  std::vector<const ShopRow*> kept;
  for (const auto& row : game().shopData()) {
    const ItemRecord* item = game().findItem(row.itemId);
    if (!item || item->type != itemType) continue;
    // Both the shop row and the item have their own unlock level, and both must pass. At level 5 a
    // row with unlock 3 is still left out when its item unlocks at 6. Anything at SHOP_LEVEL_LIMIT
    // or above stays hidden at any level.
    if (row.unlock > level || row.unlock >= cst::SHOP_LEVEL_LIMIT) continue;
    if (item->unlock > level || item->unlock >= cst::SHOP_LEVEL_LIMIT) continue;
    // Learned scrolls are left out, which is why learnOffer reloads after teaching one.
    if (item->type == cst::ITEM_TYPE_SCROLL && game().isLearnedCraft(item->craft)) continue;
    kept.push_back(&row);
  }
  // The items can be looked up without a null check because the loop above dropped rows without
  // one. The stable sort keeps the shop data's order among equal levels.
  std::stable_sort(kept.begin(), kept.end(), [](const ShopRow* a, const ShopRow* b) {
    return game().findItem(a->itemId)->unlock < game().findItem(b->itemId)->unlock;
  });
  std::vector<nlohmann::json> rows;
  // Only the id travels with the list row; makeRow and showItemLayer look the record up again
  // through shopRow.
  for (const auto* r : kept) rows.push_back({{"shop", r->id}});
  if (list) listTask = fillRowByRow(*list, std::move(rows), node("layerLoading"));
}

void scn_shop::reloadUsdItems() {
  clearList();
  std::vector<std::pair<std::string, nlohmann::json>> offers;
  nlohmann::json file;
  if (readData)
    file = readData("dat/usditems.jsn");
  else if (mgr_res::bound())
    file = mgr_res::instance().readObjfromFile("dat/usditems.jsn");
  // Also reached when neither source is available, as file is then still null. The list is cleared
  // and stays empty.
  if (!file.is_object()) {
    log::error("coin offers missing or broken", "dat/usditems.jsn");
  } else {
    for (const auto& [key, rec] : file.items()) {
      if (!rec.is_object()) continue;
      // An offer needs both flags set to true; a missing one counts as false.
      if (rec.value("iscoin", false) == true && rec.value("free", false) == true) offers.emplace_back(key, rec);
    }
  }
  // A missing or non-numeric order counts as 0, so orders 2, none, 1 are listed as none, 1, 2.
  // Equal orders keep the sequence of the file's items.
  auto orderOf = [](const nlohmann::json& r) {
    const auto o = r.find("order");
    return o != r.end() && o->is_number() ? o->get<double>() : 0.0;
  };
  std::stable_sort(offers.begin(), offers.end(),
                   [&](const auto& a, const auto& b) { return orderOf(a.second) < orderOf(b.second); });
  std::vector<nlohmann::json> rows;
  for (const auto& [key, rec] : offers) rows.push_back({{"offer", key}, {"record", rec}});
  if (list) listTask = fillRowByRow(*list, std::move(rows), node("layerLoading"));
}

// Ids are positions counted from 1: id 1 is rows[0]. The 0 that currentShopId starts with, and ids
// past the end, give null, so a ShopRow's id has to match its place in shopData.
const ShopRow* scn_shop::shopRow(int id) const {
  const auto& rows = game().shopData();
  return id >= 1 && id <= static_cast<int>(rows.size()) ? &rows[id - 1] : nullptr;
}

// The key tells the two kinds of row apart: "offer" carries its whole record, "shop" just an id to
// look up.
ListRowPtr scn_shop::makeRow(CustomList& l, const nlohmann::json& d) {
  const bool offer = d.contains("offer");
  auto row = ListRow::fromLayout(l, offer ? "item_shopcoin.tui" : "item_shop.tui");
  if (!row) return nullptr;
  row->data = d;
  auto t = row->tui;
  if (offer) {
    const std::string key = d["offer"].get<std::string>();
    if (auto lbl = t->label("lblName")) lbl->setText(hs::text(key + ".name"));
    const auto& rec = d["record"];
    const double count = rec.contains("count") && rec["count"].is_number() ? rec["count"].get<double>() : 0;
    if (auto lbl = t->label("lblCoins")) lbl->setText(priceText(count));
    hs::show(t, "layerBtnAD", true);
  } else {
    const ShopRow* r = shopRow(d["shop"].get<int>());
    const ItemRecord* item = r ? game().findItem(r->itemId) : nullptr;
    // The row is returned unfilled rather than as null when its record can't be found.
    if (!r || !item) return row;
    if (auto icon = t->node("layerIcon")) icon->insert(newItemView(r->itemId, 1));
    std::string name = hs::text(r->itemId + ".name");
    if (item->unlock > 1) name += "<br>[ Lv" + std::to_string(item->unlock) + " ]";
    if (auto lbl = t->label("lblName")) lbl->setText(name);
    if (auto lbl = t->label("lblCoins")) lbl->setText(priceText(r->price));
    hs::show(t, "pnlBG", true);
    hs::show(t, "pnlBGGray", false);
    hs::show(t, "pnlBGRed", false);
  }
  transitionSP::to(t, {{.time = 0, .alpha = 0}, {.time = 200, .alpha = 1}});
  return row;
}

void scn_shop::onRowEvent(int index, const TuiEvent& e) {
  // List indexes start at 1, hence the index - 1 below.
  if (!list || index < 1 || index > list->count()) return;
  hs::click();
  const auto& d = list->items[index - 1];
  if (e.id() == "btnShop" && d.contains("shop")) {
    showItemLayer(d["shop"].get<int>());
  } else if (e.id() == "btnAD" && mgr_plugin::bound()) {
    // Only starts the ad. The coins are given by the listener set up in onLayout, when the plugin
    // reports "earnReward".
    mgr_plugin::instance().showADRewarded();
  }
}

void scn_shop::showItemLayer(int shopId) {
  const ShopRow* r = shopRow(shopId);
  auto panel = node("layerItemProperty");
  const ItemRecord* item = r ? game().findItem(r->itemId) : nullptr;
  if (!panel || !item) return;
  item_panel::fadeIn(panel, panelFade_);
  // The view of the item shown before is taken out first; otherwise the icons would pile up in the
  // same layer.
  if (currentItem) currentItem->removeSelf();
  currentItem = newItemView(r->itemId, 1);
  // buy() has no argument and relies on this id, so it must change together with what the panel
  // shows.
  currentShopId = shopId;
  if (auto icon = panel->node("layerIcon")) icon->insert(currentItem);
  if (auto l = panel->label("lblBagCount")) l->setTextParams({hs::groupDigits(game().getItemCount(r->itemId))});
  if (auto l = panel->label("lblName")) l->setText(hs::text(r->itemId + ".name"));
  if (auto l = panel->label("lblCurrentCoins")) l->setText(priceText(r->price));
  // Shown again each time, because a learned scroll shown earlier may have hidden it.
  hs::show(panel, "layerBtnBuy", true);
  auto desc = panel->label("lblDesc");
  if (item->type == cst::ITEM_TYPE_SCROLL && game().isLearnedCraft(item->craft)) {
    if (desc) desc->setText(hs::text("text.already_learn"));
    hs::show(panel, "layerBtnBuy", false);
  } else if (desc) {
    desc->setText(describe(r->itemId, *item));
  }
}

void scn_shop::hideItemLayer(bool faded) {
  item_panel::fadeOut(node("layerItemProperty"), panelFade_, faded);
}

// The checks run from owned count through coins to bag space, and each refusal leaves before coins
// are touched.
void scn_shop::buy() {
  const ShopRow* r = shopRow(currentShopId);
  const ItemRecord* item = r ? game().findItem(r->itemId) : nullptr;
  if (!item) return;
  auto& g = game();
  // Apart from plain items, one piece at a time: holding 1 already refuses the purchase.
  if (item->type != cst::ITEM_TYPE_ITEM && g.getItemCount(r->itemId) >= 1) {
    g.showtip("tip.shop_too_more");
    return;
  }
  const double price = std::fabs(r->price);
  // The exact amount is enough: 100 coins buy an item for 100 and leave 0.
  if (static_cast<double>(g.getCoins()) < price) {
    mgr_msgbox::instance().show("pop_msgbox.tui", {.msg = hs::text("msgbox.not_enough_money"),
                                                   .onOk = [] { return false; }});
    return;
  }
  // The item goes into the bag before the coins are taken, so a full bag costs the player nothing.
  if (!g.insertToInventroy(r->itemId, 1)) {
    g.showtip("tip.no_more_space");
    return;
  }
  g.set(cst::KEY_COINS, static_cast<double>(g.getCoins()) - price);
  if (auto hud = node("layerCoinsHud")) g.updateCoinsHud(*hud, true);
  g.showtip("tip.buy_succ", hs::text(r->itemId + ".name"));
  if (auto panel = node("layerItemProperty"))
    if (auto l = panel->label("lblBagCount")) l->setTextParams({hs::groupDigits(g.getItemCount(r->itemId))});
  // For a plain item the panel stays open with the new count, so it can be bought again; for the
  // others a second purchase would be refused.
  if (item->type != cst::ITEM_TYPE_ITEM) hideItemLayer(true);
  if (item->type == cst::ITEM_TYPE_SCROLL) learnOffer(*r);
}

void scn_shop::learnOffer(const ShopRow& row) {
  // The id and the name are copied because the message box answers later, when the reference to
  // the row may no longer be valid.
  const std::string itemId = row.itemId;
  const std::string name = hs::text(itemId + ".name");
  std::weak_ptr<bool> alive = alive_;
  mgr_msgbox::instance().show(
      "pop_msgbox.tui",
      {.msg = hs::text("msgbox.bought_and_learn_scroll", {name}),
       .ok = hs::text("msgbox.bought_and_learn_scroll_ok"),
       .cancel = hs::text("msgbox.bought_and_learn_scroll_cancel"),
       .onOk = [this, alive, itemId, name] {
         auto& g = game();
         const ItemRecord* item = g.findItem(itemId);
         if (!item) return false;
         if (g.getLevel() < item->unlock) {
           g.showtip("tip.low_level");
           return true;
         }
         // The scroll may have left the bags meanwhile (sold or used from the bag dialog).
         if (!g.removeFromInventroy(itemId, 1)) return false;
         g.addNewCraft(item->craft);
         g.showtip("tip.learned_new_craft", name);
         // The learning itself needs no scene; only this refresh uses `this` and so depends on the
         // check.
         if (!alive.expired()) reload(cst::ITEM_TYPE_SCROLL);
         return false;
       },
       .onCancel = [] {}});
}

void scn_shop::onButton(const std::string& id, const TuiEvent&) {
  // The equipment tab shows the slot buttons, so their ids are tried before the shop's own.
  if (openUpgradeFor(id)) return;
  if (id == "btnBack") {
    hs::click();
    hs::gotoScene("scn_dungeon");
  } else if (id == "btnInventroy") {
    hs::click();
    mgr_popup::instance().show("pop_inventroy", dialogOptions("fromTop", {{"currentScene", "hall"}}));
  } else if (id == "btnEquip") {
    resetPageControl(1);
  } else if (id == "btnProp") {
    hs::click();
    // The list is loaded before the tab is switched, as resetPageControl merely makes it visible.
    reload(cst::ITEM_TYPE_ITEM);
    resetPageControl(2);
  } else if (id == "btnCoins") {
    hs::click();
    reloadUsdItems();
    resetPageControl(3);
  } else if (id == "btnClose") {
    hs::click();
    hideItemLayer(true);
  } else if (id == "btnBuy") {
    hs::click();
    buy();
  }
}

bool scn_shop::onEvent(const qm::SceneEvent& e) {
  auto o = OverlayEvent::from(e);
  // Any ended overlay counts, whatever its name: the upgrade popup and the bag are both opened
  // from here, and either may change equipment or coins.
  if (o && o->name == "overlayEnded") {
    updateEquip();
    return true;
  }
  return false;
}

void scn_shop::onHide(const qm::SceneEvent& e) {
  // Removed as soon as hiding begins, so a reward is no longer handled by a shop on its way out.
  // onDestroy repeats this for a scene destroyed without that phase.
  if (e.phase == "will" && listening_ && mgr_plugin::bound()) {
    mgr_plugin::instance().removeListener(adListener_);
    listening_ = false;
  }
}

void scn_shop::onDestroy(const qm::SceneEvent& e) {
  // Expired first, so pending callbacks already see the scene as gone while its parts are taken
  // down. The filling task is stopped before the list is uninitialised, and the base class comes
  // last.
  alive_.reset();
  if (listening_ && mgr_plugin::bound()) mgr_plugin::instance().removeListener(adListener_);
  listening_ = false;
  clearList();
  if (list) list->uninit();
  equipment.reset();
  LayoutScene::onDestroy(e);
}
