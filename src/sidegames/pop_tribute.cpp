#include "sidegames/pop_tribute.h"

#include "core/mgr_audio.h"
#include "core/mgr_lang.h"
#include "core/mgr_res.h"
#include "core/mgr_settings.h"
#include "core/transitionSP.h"
#include "game/mgr_game.h"

namespace {
mgr_game& game() { return mgr_game::instance(); }
}  // namespace

int pop_tribute::currentIndex() {
  auto& s = mgr_settings::instance();
  if (s.get("current.tribute").is_null()) s.setInt("current.tribute", 1);
  return static_cast<int>(s.getInt("current.tribute"));
}

void pop_tribute::onLayout(const nlohmann::json&) {
  if (!tui) return;
  if (auto hud = tui->node("layerCoinsHud")) game().updateCoinsHud(*hud, true);
  hideItemLayer(true);
  const int index = currentIndex();
  if (auto l = tui->label("lblTitle")) l->setText(game().lang("tribute" + std::to_string(index) + ".name"));
  const TributeRecord* rec = game().findTribute(index);
  if (!rec) return;
  if (auto award = tui->node("layerAward")) {
    award_ = newItemView(rec->ret_item, 1, [this](ItemView& v) { showItemLayer(v.itemId); }, false);
    award->insert(award_);
  }
  materials_ = craft_rules::materials(rec->item);
  auto stuff = tui->node("layerStuffIcon");
  for (const auto& m : materials_) {
    auto v = newItemView(m.id, m.count, [this](ItemView& view) { showItemLayer(view.itemId); });
    v->x = 110.0 * (m.slot - 1) - 10;
    v->y = 0;
    if (stuff) stuff->insert(v);
    if (game().getCountFromInventroy(m.id) >= m.count) {
      auto check = mgr_res::instance().newImage("images/icon_check.png");
      if (check) {
        check->x = v->x;
        check->y = v->y;
        if (stuff) stuff->insert(check);
      }
    }
    views_.push_back(v);
  }
  game().showTour2(allPresent() ? 24 : 22);
}

bool pop_tribute::allPresent() const {
  for (const auto& m : materials_)
    if (game().getCountFromInventroy(m.id) < m.count) return false;
  return true;
}

void pop_tribute::onButton(const std::string& id, const TuiEvent&) {
  auto& audio = mgr_audio::instance();
  if (id == "btnPay") {
    pay();
  } else if (id == "btnClose" || id == "btnResume") {
    audio.playSound("click");
    close(nullptr, "fade", 300);
  } else if (id == "btnCloseItemProperty") {
    audio.playSound("click");
    hideItemLayer(false);
  }
}

void pop_tribute::pay() {
  if (!allPresent()) {
    game().showTour2(23);
    return;
  }
  const int index = currentIndex();
  const TributeRecord* rec = game().findTribute(index);
  const std::string reward = rec ? rec->ret_item : "";
  for (const auto& m : materials_) game().removeFromInventroy(m.id, m.count);
  // The payment is one step: the reward goes in with it, or, when no bag has room for it,
  // the materials go back and nothing is paid.
  if (!reward.empty() && !game().insertToInventroy(reward, 1)) {
    for (const auto& m : materials_) game().insertToInventroy(m.id, m.count);
    game().showtip("tip.no_more_space");
    return;
  }
  mgr_settings::instance().setInt("current.tribute", index + 1);
  close(nullptr, "fade", 300);
  game().showTour2(25, [index, reward](qm::Group&) {
    game().addAchi(34 + index, 1);
    if (!reward.empty()) game().showtip("tip.gotitem", game().lang(reward + ".name"), 1);
  });
}

void pop_tribute::showItemLayer(const std::string& itemId) {
  auto panel = tui ? tui->node("layerItemProperty") : nullptr;
  if (!panel) return;
  panel->isVisible = true;
  panel->alpha = 0;
  transitionSP::to(panel, {{.time = 200, .alpha = 1}});
  if (panelItem_) panelItem_->removeSelf();
  panelItem_ = newItemView(itemId, 1);
  if (auto icon = panel->node("layerIcon")) icon->insert(panelItem_);
  if (auto l = panel->label("lblName")) l->setText(game().lang(itemId + ".name"));
  const ItemRecord* item = game().findItem(itemId);
  if (!item) return;
  auto& lang = mgr_lang::instance();
  auto d = craft_rules::description(*item, lang.getString(itemId + ".desc"), lang.getString("text.skillnil"));
  if (auto l = panel->label("lblDesc")) l->setText(lang.getString(d.key, d.values));
}

void pop_tribute::hideItemLayer(bool now) {
  auto panel = tui ? tui->node("layerItemProperty") : nullptr;
  if (!panel) return;
  if (now) {
    panel->isVisible = false;
    return;
  }
  std::weak_ptr<qm::DisplayObject> weak = panel;
  transitionSP::to(panel, {{.time = 200, .alpha = 0}}, [weak] {
    if (auto p = weak.lock()) p->isVisible = false;
  });
}
