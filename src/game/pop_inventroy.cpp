/*
 * Runs the bag dialog from opening to close. onCreate reads the options and builds the page; a tap
 * in the grid opens the property panel, and its buttons arrive in onEvent, which passes them to
 * sell, discard, learn, equip or use. Those act on currentItem, so openProperty must have set it
 * first. Changes to the bags go through the game or inventory_actions, after which the panel and
 * page are refreshed from the game. closing_ and propertyFading_ keep late taps from acting twice,
 * and alive_ guards callbacks that may run after the dialog is gone.
 */
#include "game/pop_inventroy.h"

#include <algorithm>

#include "core/mgr_lang.h"
#include "toolkit/mgr_msgbox.h"
#include "toolkit/mgr_tui.h"
#include "toolkit/text_params.h"
#include "toolkit/tui_button.h"
#include "game/cst.h"
#include "game/inventory_actions.h"
#include "game/inventory_rules.h"
#include "game/mgr_game.h"
#include "game/model_store.h"
#include "platform/core/engine.h"

namespace {

mgr_game& game() { return mgr_game::instance(); }

// Without a language manager the key itself is shown and the values are ignored.
std::string text(const std::string& key, const std::vector<nlohmann::json>& values = {}) {
  return mgr_lang::bound() ? mgr_lang::instance().getString(key, values) : key;
}

// nullptr means the type has no caption of its own; onCreate then leaves the title and the button
// for more bags as they are.
const char* chooseCaption(int type) {
  switch (type) {
    case cst::ITEM_TYPE_WEAPON: return "caption.choose_weapon";
    case cst::ITEM_TYPE_ARMOR: return "caption.choose_armor";
    case cst::ITEM_TYPE_SHIELD: return "caption.choose_shield";
    case cst::ITEM_TYPE_JEWEL: return "caption.choose_jewel";
    default: return nullptr;
  }
}

const PopupOptions kClose{.time = 300, .effect = "fromTop"};

}  // namespace

// Registers a factory, not an instance. The leading :: is needed to reach the global function, as
// the plain name would find this method.
void pop_inventroy::registerDialog() {
  ::registerDialog(NAME, [] { return std::make_shared<pop_inventroy>(); });
}

// An id the layout lacks is skipped, so callers need not check first.
void pop_inventroy::show(const char* id, bool on) {
  if (auto n = tui ? tui->tui_all(id) : nullptr) n->isVisible = on;
}

void pop_inventroy::onCreate(const nlohmann::json& params) {
  tui = mgr_tui::instance().loadtui("pop_inventroy.tui", [this](const TuiEvent& e) { return onEvent(e); });
  if (!tui) return;
  view->insert(tui);
  int bags = game().getBagCount();
  // The remembered page may no longer exist: a stored 5 with 3 bags opens page 3, and an absent
  // value reads as 0 and opens page 1. The inner max keeps the upper bound from falling below the
  // lower one, which clamp requires.
  pageIdx = static_cast<int>(std::clamp<long long>(model::wholeOf("inventroy.last"), 1, std::max(1, bags)));
  show("layerCurrent", false);
  // Has to be read before showCurrentEquipment first overwrites the label.
  if (auto l = tui->label("lblCurrentDesc")) currentTemplate_ = l->getText();
  if (params.is_object()) {
    // Each option is fetched as raw json and its type checked before conversion, so a missing or
    // mistyped one falls back to 0, "" or false instead of throwing.
    auto tf = params.value("typefilter", nlohmann::json());
    typefilter = tf.is_number() ? tf.get<int>() : 0;
    currentScene = params.value("currentScene", nlohmann::json()).is_string()
                       ? params["currentScene"].get<std::string>() : "";
    enableUse = params.value("enableUse", nlohmann::json()).is_boolean() && params["enableUse"].get<bool>();
  }
  if (const char* caption = chooseCaption(typefilter)) {
    show("layerBtnGetMore", false);
    if (auto l = tui->label("lblTitleCaption")) l->setText(text(caption));
  }
  // Leaving for the shop is offered only where the screen beneath can be left safely.
  show("btnAddCoins", inventory_rules::shopOffered(currentScene));
  // The sale banner is hidden by alpha, not by visibility, because saleBanner animates only alpha
  // and position.
  if (auto banner = tui->tui_all("layerCoins")) banner->alpha = 0;
  buildPage();
  if (auto panel = tui->tui_all("layerItemProperty")) panel->isVisible = false;
  if (auto hud = tui->node("layerCoinsHud")) game().updateCoinsHud(*hud, true);
}

void pop_inventroy::onDestroy() {
  // Goes first: from here on, message box callbacks find their weak pointer empty and leave the
  // dialog alone.
  alive_.reset();
  // The task's callback uses a raw this, as does the end of the panel fade, so both must be
  // stopped before the dialog goes away.
  if (listTask) listTask->close();
  transitionSP::cancel(propertyFade_);
  transitionSP::cancel(banner_);
  clearGrid();
  currentItem = nullptr;
  currentIcon = nullptr;
  if (tui) tui->tui_removeSelf();
}

void pop_inventroy::clearGrid() {
  for (auto& v : items) v->removeSelf();
  items.clear();
}

// Stores the page number, refreshes the page label and refills the grid. The views do not appear
// at once: a timed task adds one on each run, so items is still filling after this returns.
void pop_inventroy::buildPage() {
  if (!tui) return;
  int bags = game().getBagCount();
  model::store().set("inventroy.last", pageIdx);
  game().setAchi(27, bags);
  if (auto l = tui->label("lblPageIdx")) l->setTextParams({pageIdx, bags});
  auto list = game().getBagList(pageIdx);
  clearGrid();
  // A build still in progress must end here, or its remaining views would land among those of the
  // new page.
  if (listTask) listTask->close();
  listTask = nullptr;
  auto grid = tui->node("layerInventroy");
  if (list.empty() || !grid || !TaskEngine::bound()) return;
  // Shared so that the count survives if the callback object is copied. Run 1 makes it 1 and shows
  // list[0]; run 2 shows list[1].
  auto cycle = std::make_shared<int>(0);
  TimedTask task;
  task.spendTime = 10;
  task.loop = static_cast<int>(list.size());
  std::weak_ptr<TuiNode> weakGrid = grid;
  // The list is captured by value, so the task goes on with the stacks as they were when the page
  // was built, even if the bags change meanwhile.
  task.onEnded = [this, list, cycle, weakGrid] {
    auto g = weakGrid.lock();
    int i = ++*cycle;
    if (!g || i > static_cast<int>(list.size())) return;
    const auto& stack = list[i - 1];
    auto v = obj_item::create(stack.name, stack.count, [this](ItemView& tapped) {
      game().playSound("click");
      openProperty(tapped.itemId, tapped.count);
    });
    // Items of other types, and ids the table lacks, are dimmed rather than left out, so each
    // stack keeps its cell.
    if (typefilter && (!v->itemData || v->itemData->type != typefilter)) v->setEnabled(false);
    auto cell = inventory_rules::cellPosition(i);
    v->x = cell.x;
    v->y = cell.y;
    g->insert(v);
    items.push_back(v);
  };
  listTask = te->addTask(std::move(task));
}

// Fills the panel for one stack and makes it the target of the panel's buttons. Nothing changes
// when the item is unknown or the dialog is already closing.
void pop_inventroy::openProperty(const std::string& itemId, long long count) {
  auto panel = tui->node("layerItemProperty");
  const ItemRecord* item = game().findItem(itemId);
  if (!panel || !item || closing_) return;
  // An earlier fade-out may still be running, and its end would hide the panel just opened. The
  // flag is cleared here so that the buttons react again.
  transitionSP::cancel(propertyFade_);
  propertyFading_ = false;
  panel->isVisible = true;
  propertyFade_ = transitionSP::to(panel, {{.time = 0, .alpha = 0}, {.time = 200, .alpha = 1}});
  show("layerCurrent", false);
  // The panel is reused for each item, so the blocking listeners are added only the first time.
  if (auto bg = panel->tui_all("layerBG"); bg && !bg->hasTouchListeners()) {
    bg->addTouchListener([](const qm::TouchEvent&) { return true; });
    bg->addTapListener([](const qm::TapEvent&) { return true; });
  }
  // The old view has to leave the panel first, or the icons would pile up in the same layer.
  if (currentItem) currentItem->removeSelf();
  currentItem = obj_item::create(itemId, count);
  if (auto icon = panel->node("layerIcon")) icon->insert(currentItem);
  if (auto l = panel->label("lblName")) l->setText(text(itemId + ".name"));

  // The craft is looked up only for scrolls; for other types the first test already gives false.
  bool learned = item->type == cst::ITEM_TYPE_SCROLL && game().isLearnedCraft(item->craft);
  auto b = inventory_rules::panelButtons(*item, currentScene, enableUse, learned);
  show("layerBtnSell", b.sell);
  show("layerBtnDiscard", b.discard);
  show("layerBtnUse", b.use);
  show("layerBtnEquip", b.equip);
  show("layerBtnLearn", b.learn);
  show("lblLearned", b.learned);
  if (b.current) showCurrentEquipment(item->type);
  std::string desc = text(itemId + ".desc", {item->atk, item->hp});
  auto d = inventory_rules::description(*item, desc, text("text.skillnil"));
  if (auto l = panel->label("lblDesc")) l->setText(text(d.key, d.values));
}

// Shows what is worn in the slot of the given type beside the tapped item. An empty slot and an
// equipped id missing from the table both end in the "no equipment" text with no icon.
void pop_inventroy::showCurrentEquipment(int itemType) {
  auto layer = tui->node("layerCurrent");
  if (!layer) return;
  layer->isVisible = true;
  if (currentIcon) currentIcon->removeSelf();
  currentIcon = nullptr;
  auto label = layer->label("lblCurrentDesc");
  std::string equipped = game().getEquipped(itemType);
  const ItemRecord* rec = equipped.empty() ? nullptr : game().findItem(equipped);
  if (!rec) {
    if (label) label->setText(text("text.no_equipment"));
    return;
  }
  currentIcon = obj_item::create(equipped, 1);
  if (auto icon = layer->node("layerCurrentIcon")) icon->insert(currentIcon);
  if (label) {
    // Filled from the layout's template every time, so it never sticks on "no equipment".
    std::string stats = text("text.current_equipment_desc", {rec->hp, rec->atk, text("text.skillnil")});
    label->setText(tui::fillTextParams(currentTemplate_, {text(equipped + ".name"), stats}));
  }
}

// Fades the panel out and rebuilds the page right away, without waiting for the fade. currentItem
// stays set, so callers can still read it afterwards; propertyFading_ keeps the buttons from using
// it meanwhile.
void pop_inventroy::hideProperty() {
  show("layerCurrent", false);
  auto panel = tui->node("layerItemProperty");
  // A fade already under way is left to finish, since a restart would only delay it; the page is
  // rebuilt either way.
  if (panel && panel->isVisible && !propertyFading_) {
    propertyFading_ = true;
    transitionSP::cancel(propertyFade_);
    std::weak_ptr<TuiNode> weak = panel;
    propertyFade_ = transitionSP::to(panel, {{.time = 200, .alpha = 0}}, [this, weak] {
      if (auto p = weak.lock()) p->isVisible = false;
      propertyFading_ = false;
    });
  }
  buildPage();
}

void pop_inventroy::closeWith(const nlohmann::json& result) {
  // The first result wins: once closing has begun, further calls are ignored and onEvent and
  // openProperty do nothing.
  if (closing_) return;
  closing_ = true;
  // Works on a copy, so the result never ends up in the shared options.
  PopupOptions o = kClose;
  o.params = result;
  mgr_popup::instance().hide(*this, o);
}

bool pop_inventroy::onEvent(const TuiEvent& e) {
  if (e.phase != "ended" || closing_) return true;
  const std::string& id = e.id();
  static const char* panelButtons[] = {"btnClose", "btnLearn", "btnUse", "btnSell", "btnDiscard", "btnEquip"};
  bool isPanelButton = std::any_of(std::begin(panelButtons), std::end(panelButtons),
                                   [&](const char* b) { return id == b; });
  // One action per panel: while it fades out its buttons no longer react.
  if (isPanelButton && propertyFading_) return true;
  auto& g = game();
  if (id == "btnBack") {
    g.playSound("click");
    closeWith(nullptr);
  } else if (id == "btnAddCoins") {
    if (!inventory_rules::shopOffered(currentScene)) return true;
    g.playSound("click");
    closeWith(nullptr);
    if (qm::Engine::exists()) {
      qm::Engine::current().scenes().gotoScene("scn_shop", {.effect = "crossFade", .time = 400,
                                                            .params = {{"coins", true}}});
    }
  } else if (id == "btnGetMore") {
    getMoreBag();
  } else if (id == "btnOrganize") {
    g.playSound("click");
    g.organizeInventroy();
    // Organizing can change which stacks lie on this page, so the grid has to be read again.
    buildPage();
  } else if (id == "btnPrev" || id == "btnNext") {
    g.playSound("click");
    int bags = std::max(1, g.getBagCount());
    // Stops at both ends instead of wrapping: Prev on page 1 gives 0 and is held at 1, Next on
    // page 3 of 3 gives 4 and is held at 3.
    pageIdx = std::clamp(pageIdx + (id == "btnPrev" ? -1 : 1), 1, bags);
    buildPage();
  } else if (id == "btnClose") {
    g.playSound("click");
    show("layerCurrent", false);
    auto panel = tui->node("layerItemProperty");
    if (panel) {
      // Set before the fade starts, so a second tap on a panel button is dropped by the check at
      // the top.
      propertyFading_ = true;
      std::weak_ptr<TuiNode> weak = panel;
      transitionSP::cancel(propertyFade_);
      propertyFade_ = transitionSP::to(panel, {{.time = 200, .alpha = 0}}, [this, weak] {
        if (auto p = weak.lock()) p->isVisible = false;
        propertyFading_ = false;
      });
    }
  } else if (id == "btnLearn") {
    g.playSound("ding");
    learn();
  } else if (id == "btnUse") {
    g.playSound("click");
    if (!currentItem || !currentItem->itemData) return true;
    if (g.getLevel() < currentItem->itemData->unlock) {
      g.showtip("tip.low_level");
    } else if (currentScene == "game" && enableUse) {
      // The item is not taken from the bags here; only its id goes back to whoever opened the
      // dialog.
      closeWith({{"itemId", currentItem->itemId}});
    }
  } else if (id == "btnSell") {
    g.playSound("click");
    sell();
  } else if (id == "btnDiscard") {
    g.playSound("click");
    discard();
  } else if (id == "btnEquip") {
    g.playSound("equip");
    equip();
  }
  return true;
}

void pop_inventroy::sell() {
  if (!currentItem || currentScene != "hall") return;
  double price = 0;
  // The item leaves the bags first; only then is it paid.
  if (inventory_actions::sellOne(game(), currentItem->itemId, &price) != inventory_actions::Outcome::Done) {
    // The sale did not go through, so the panel may show an outdated state; it is closed and the
    // page read anew.
    hideProperty();
    return;
  }
  if (auto hud = tui->node("layerCoinsHud")) game().updateCoinsHud(*hud, true);
  saleBanner(price);
  // The count is asked of the game again rather than reckoned from the view. While some are left
  // the panel stays open for another sale; at 0 it closes.
  long long left = game().getItemCount(currentItem->itemId);
  currentItem->updateCount(left);
  if (left <= 0) hideProperty();
}

void pop_inventroy::saleBanner(double price) {
  auto banner = tui->node("layerCoins");
  if (!banner) return;
  if (auto l = banner->label("lblCoins")) l->setTextParams({price});
  // Sales in quick succession would otherwise leave two transitions moving the same banner.
  transitionSP::cancel(banner_);
  // Starts from orgY each time, so repeated sales do not carry it ever higher. With orgY 300 it
  // rises to 200 in 600 ms, then fades in 400 ms.
  banner_ = transitionSP::to(banner, {{.time = 0, .y = banner->orgY, .alpha = 0.5},
                                      {.time = 600, .y = banner->orgY - 100, .alpha = 1},
                                      {.time = 400, .alpha = 0}});
}

void pop_inventroy::discard() {
  if (!currentItem) return;
  // Takes one unit per tap and, unlike a sale, pays nothing.
  game().removeFromInventroy(currentItem->itemId, 1);
  long long left = game().getItemCount(currentItem->itemId);
  currentItem->updateCount(left);
  if (left <= 0) hideProperty();
}

void pop_inventroy::learn() {
  if (!currentItem || !currentItem->itemData) return;
  using inventory_actions::Outcome;
  // Too low a level leaves the panel open, as nothing has changed; the other outcomes close it and
  // rebuild the page.
  switch (inventory_actions::learnScroll(game(), currentItem->itemId)) {
    case Outcome::LowLevel:
      game().showtip("tip.low_level");
      return;
    case Outcome::Done:
      game().showtip("tip.learned_new_craft", text(currentItem->itemId + ".name"));
      hideProperty();
      return;
    default:
      hideProperty();
      return;
  }
}

void pop_inventroy::equip() {
  if (!currentItem || currentScene == "game") return;
  using inventory_actions::Outcome;
  // A copy of its own, so the name for the tip does not depend on the view once the panel has been
  // hidden.
  std::string id = currentItem->itemId;
  switch (inventory_actions::equipFromBags(game(), id)) {
    case Outcome::LowLevel:
      game().showtip("tip.low_level");
      return;
    case Outcome::NoSpace:
      game().showtip("tip.no_more_space");
      return;
    case Outcome::Done:
      hideProperty();
      game().showtip("tip.equip_succ", text(id + ".name"));
      // Opened from the equipment screen, the dialog has served its purpose after one success;
      // elsewhere it stays open.
      if (currentScene == "equipment") closeWith(nullptr);
      return;
    default:
      hideProperty();
      return;
  }
}

void pop_inventroy::getMoreBag() {
  // With a type filter the dialog is for choosing an item, so no bags are sold from it.
  if (typefilter || !mgr_msgbox::bound()) return;
  long long price = inventory_rules::nextBagPrice(game().getBagCount());
  MsgBoxOptions o;
  o.msg = text("msgbox.getmorebag", {price});
  o.ok = text("msgbox.getmorebag_ok");
  o.cancel = text("msgbox.getmorebag_cancel");
  o.onCancel = [] {};
  // Held weakly, because a strong copy would keep the flag alive and the check in the callbacks
  // would always pass.
  std::weak_ptr<bool> alive = alive_;
  o.onOk = [this, alive] {
    // Has to come before any use of this, which may point to a destroyed dialog by the time the
    // player answers.
    if (!alive.lock()) return false;
    if (inventory_actions::buyBag(game()) != inventory_actions::Outcome::Done) {
      MsgBoxOptions no;
      no.msg = text("msgbox.not_enough_money");
      no.onOk = [] { return false; };
      mgr_msgbox::instance().show("pop_msgbox.tui", no);
      return false;
    }
    if (auto hud = tui->node("layerCoinsHud")) game().updateCoinsHud(*hud, true);
    MsgBoxOptions done;
    // The count is read after the purchase, so the text gives the new number of bags.
    done.msg = text("msgbox.getmorebag_succ", {game().getBagCount()});
    done.onOk = [this, alive] {
      // The page is rebuilt only when this second box is confirmed, and alive is checked again
      // because the dialog may have closed in between.
      if (alive.lock()) buildPage();
      return false;
    };
    mgr_msgbox::instance().show("pop_msgbox.tui", done);
    return false;
  };
  mgr_msgbox::instance().show("pop_msgbox.tui", o);
}
