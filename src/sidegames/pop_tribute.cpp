/*
 * Shows the tribute whose number is stored under "current.tribute" and lets the player pay for it.
 * onLayout fills materials_ from the tribute's recipe, and allPresent() and pay() work from that
 * same list. A payment swaps the materials for the reward, then moves the stored number on.
 */
#include "sidegames/pop_tribute.h"

#include "core/mgr_audio.h"
#include "core/mgr_res.h"
#include "core/mgr_settings.h"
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
  panel_.hide(tui, true);
  const int index = currentIndex();
  if (auto l = tui->label("lblTitle")) l->setText(game().lang("tribute" + std::to_string(index) + ".name"));
  const TributeRecord* rec = game().findTribute(index);
  if (!rec) return;
  if (auto award = tui->node("layerAward")) {
    award_ = newItemView(
        rec->ret_item, 1, [this](ItemView& v) { panel_.show(tui, v.itemId); }, false);
    award->insert(award_);
  }
  materials_ = craft_rules::materials(rec->item);
  views_ = panel_.lay(tui, materials_);
  // A check over each material the bags hold enough of.
  auto stuff = tui->node("layerStuffIcon");
  // views_ and materials_ run in parallel, so one index serves both. Without the icon layer the
  // loop ends at once.
  for (std::size_t i = 0; stuff && i < views_.size(); ++i) {
    if (game().getCountFromInventroy(materials_[i].id) < materials_[i].count) continue;
    if (auto check = mgr_res::instance().newImage("images/icon_check.png")) {
      check->x = views_[i]->x;
      check->y = views_[i]->y;
      stuff->insert(check);
    }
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
    panel_.hide(tui, false);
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
  // Taken out before the reward goes in, so the room they free can hold it.
  for (const auto& m : materials_) game().removeFromInventroy(m.id, m.count);
  // The payment is one step: the reward goes in with it, or, when no bag has room for it,
  // the materials go back and nothing is paid.
  if (!reward.empty() && !game().insertToInventroy(reward, 1)) {
    for (const auto& m : materials_) game().insertToInventroy(m.id, m.count);
    game().showtip("tip.no_more_space");
    return;
  }
  // Reached only when the swap has succeeded. Paying the fifth tribute stores 6, which scn_ti
  // takes as no tribute left.
  mgr_settings::instance().setInt("current.tribute", index + 1);
  close(nullptr, "fade", 300);
  // index and reward are captured by value, since the dialog is already closing. index is still
  // the paid tribute's number: tribute 1 gives 35 and tribute 5 gives 39.
  game().showTour2(25, [index, reward](qm::Group&) {
    game().addAchi(34 + index, 1);
    if (!reward.empty()) game().showtip("tip.gotitem", game().lang(reward + ".name"), 1);
  });
}
