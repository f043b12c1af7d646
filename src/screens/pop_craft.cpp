/*
 * Shows one craft and places the order for it. onLayout looks up the craft and keeps its record,
 * materials and views; setCount works every shown amount out again from these, and order checks
 * coins and materials before it changes anything. Without a craft the record stays null, which
 * makes order return at once and leaves the labels as they are.
 */
#include "screens/pop_craft.h"

#include "core/mgr_audio.h"
#include "core/mgr_lang.h"
#include "core/mgr_settings.h"
#include "core/tinyutils.h"
#include "game/cst.h"
#include "game/mgr_game.h"
#include "toolkit/mgr_msgbox.h"

namespace {

mgr_game& game() { return mgr_game::instance(); }
std::string text(const std::string& key, const std::vector<nlohmann::json>& values = {}) {
  return mgr_lang::instance().getString(key, values);
}

void message(const std::string& msg) {
  mgr_msgbox::instance().show("pop_msgbox.tui", {.msg = msg, .onOk = [] { return false; }});
}

}  // namespace

// The hour, minute and second signs come from the language; the day sign is fixed.
std::string pop_craft::timeText(double seconds) {
  return tinyutils::getTimeStringBySec(seconds, "d ", text("text.hour_sign"), text("text.min_sign"),
                                       text("text.sec_sign"));
}

// Labels of the order panel; the coin display holds a "lblCoins" of its own.
std::shared_ptr<TuiLabelBase> pop_craft::mainLabel(const std::string& id) const {
  auto main = tui ? tui->node("layerMain") : nullptr;
  return main ? main->label(id) : nullptr;
}

void pop_craft::onLayout(const nlohmann::json& params) {
  if (!tui) return;
  if (auto hud = tui->node("layerCoinsHud")) game().updateCoinsHud(*hud, true);
  // Comes before the craft lookup, so the item panel is also hidden when no craft is found.
  panel_.hide(tui, true);
  std::string id;
  if (params.is_object() && params.contains("craftIdx")) {
    const auto& v = params["craftIdx"];
    // The id may come as text or as a number: 7 and "7" both look up "7". Other types give an
    // empty id and so no craft.
    id = v.is_string() ? v.get<std::string>() : v.is_number() ? std::to_string(v.get<long long>()) : "";
  }
  craft_ = id.empty() ? nullptr : game().findCraft(id);
  if (!craft_) {
    // Nothing to order: the dialog shows empty and only closes.
    if (auto b = tui->button("btnMake")) b->setEnabled(false);
    return;
  }
  count_ = 1;
  if (auto l = mainLabel("lblCraftCount")) l->setText("1");
  if (auto l = mainLabel("lblCoins")) l->setTextParams({static_cast<long long>(craft_->price)});
  if (auto l = mainLabel("lblSpendTime")) l->setTextParams({timeText(craft_->spendTime)});

  const std::string& ret = craft_->ret_item;
  if (auto icon = tui->node("layerMain") ? tui->node("layerMain")->node("layerIcon") : nullptr) {
    result_ = newItemView(ret, 1);
    icon->insert(result_);
  }
  if (auto l = mainLabel("lblTitle")) l->setText(text(ret + ".name"));
  if (const ItemRecord* item = game().findItem(ret)) {
    auto d = craft_rules::description(*item, text(ret + ".desc"), text("text.skillnil"),
                                      craft_rules::EquipmentForm::Result);
    if (auto l = mainLabel("lblCurrentDesc")) l->setText(text(d.key, d.values));
  }
  // Both lists are kept because setCount pairs them by index: views_[i] shows materials_[i].
  materials_ = craft_rules::materials(craft_->item);
  views_ = panel_.lay(tui, materials_);
}

// The count is clamped first, so btnSub at 1 and btnAdd at 20 change nothing. bareCoins writes the
// total as a bare number; otherwise it is filled into the label's own text.
void pop_craft::setCount(int n, bool bareCoins) {
  count_ = craft_rules::clampCount(n);
  if (!tui || !craft_) return;
  if (auto l = mainLabel("lblCraftCount")) l->setText(std::to_string(count_));
  // The cast comes before the product so that it is computed in 64 bits: a price of 200,000,000
  // times 20 is 4,000,000,000, more than a 32-bit int holds.
  const long long total = static_cast<long long>(craft_->price) * count_;
  if (auto l = mainLabel("lblCoins")) {
    if (bareCoins) l->setText(std::to_string(total));
    else l->setTextParams({total});
  }
  if (auto l = mainLabel("lblSpendTime")) l->setTextParams({timeText(craft_->spendTime * count_)});
  // A material needed 3 times per craft shows 12 at a count of 4.
  for (size_t i = 0; i < views_.size() && i < materials_.size(); ++i) views_[i]->setCount(materials_[i].count * count_);
}

void pop_craft::onButton(const std::string& id, const TuiEvent&) {
  mgr_audio::instance().playSound("click");
  if (id == "btnAdd") setCount(count_ + 1, true);
  else if (id == "btnSub") setCount(count_ - 1, true);
  else if (id == "btnMake") order();
  else if (id == "btnBack") close(nullptr, "fromTop", 300);
  else if (id == "btnClose")
    panel_.hide(tui, false);
}

// Coins are checked before materials, and a refused order leaves everything as it was, so the
// player can change the count and try again.
void pop_craft::order() {
  if (!craft_ || ordered_) return;
  const long long cost = static_cast<long long>(craft_->price) * count_;
  if (game().getCoins() < cost) {
    message(text("msgbox.craft_short_money"));
    return;
  }
  // The two callbacks supply the count held and the shown name of an item. The result is the text
  // put into the warning, empty when nothing is lacking.
  const std::string missing = craft_rules::shortage(
      materials_, count_, [](const std::string& item) { return game().getCountFromInventroy(item); },
      [](const std::string& item) { return text(item + ".name"); });
  if (!missing.empty()) {
    message(text("msgbox.craft_short_warning", {missing}));
    return;
  }
  // Set only once all checks have passed. It stops a second tap during the closing fade from
  // paying again.
  ordered_ = true;
  const std::string craftId = std::to_string(craft_->id);
  const std::string name = text("craft" + craftId + ".name");
  // The task is saved first: should the game stop half-way, the player keeps the craft
  // rather than losing the coins and materials without one.
  game().addNewTask(craftId, count_);
  mgr_settings::instance().setInt(cst::KEY_COINS, game().getCoins() - cost);
  if (auto hud = tui ? tui->node("layerCoinsHud") : nullptr) game().updateCoinsHud(*hud, true);
  // The delay is for the whole order: 90 seconds each at a count of 3 gives 270.
  game().setNotifications(text("notify.stuff_crafted", {name}), static_cast<int>(craft_->spendTime * count_));
  // Takes the same product of material and count that setCount shows on the icons.
  for (const auto& m : materials_) game().removeFromInventroy(m.id, m.count * count_);
  game().showtip("tip.craft_task_begin", name);
  close(nullptr, "fade", 300);
}

void registerCraftDialog() {
  registerDialog("pop_craft", [] { return std::make_shared<pop_craft>(); });
}
