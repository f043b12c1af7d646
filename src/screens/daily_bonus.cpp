/*
 * Pays coins for a limited number of offers per local day, with the day and the remaining count
 * kept in the settings. press shows a box: nothing left, the rating offer until it is accepted
 * once, or the ad offer. Accepting the rating pays at once, while an ad pays only when earnReward
 * is called later. getBonusCount renews the count on a new day as well as reading it, so the other
 * functions take the count from there.
 */
#include "screens/daily_bonus.h"

#include <algorithm>

#include "core/cfg.h"
#include "core/mgr_lang.h"
#include "toolkit/mgr_msgbox.h"
#include "core/mgr_plugin.h"
#include "core/mgr_settings.h"
#include "game/cst.h"
#include "game/mgr_game.h"
#include "platform/core/datetime.h"
#include "platform/native/links.h"
#include "platform/native/native.h"

namespace daily_bonus {

namespace {

// A null hub skips only the display; coins and count change all the same. The count is stored
// before the label is refreshed, because the label reads it back.
void pay(const TuiNodePtr& hub, int coins) {
  auto& game = mgr_game::instance();
  game.set(cst::KEY_COINS, static_cast<double>(game.getCoins() + coins));
  if (hub)
    if (auto hud = hub->node("layerCoinsHud")) game.updateCoinsHud(*hud, true);
  mgr_settings::instance().set("bonuscount", getBonusCount() - 1);
  if (hub) updateBounsCount(*hub);
}

}  // namespace

int getBonusCount() {
  auto& s = mgr_settings::instance();
  const std::string today = qm::formatLocalTime("%Y%m%d", qm::unixTime());
  if (s.getStr("bonusday") == today) {
    if (s.get("bonuscount").is_null()) {
      s.set("bonuscount", cst::AD_BONUS_COUNT);
      return cst::AD_BONUS_COUNT;
    }
    // A reward that arrives with 0 offers left stores -1, which reads as 0 here.
    return std::max(0, static_cast<int>(s.getInt("bonuscount")));
  }
  s.set("bonusday", today);
  s.set("bonuscount", cst::AD_BONUS_COUNT);
  return cst::AD_BONUS_COUNT;
}

void updateBounsCount(TuiNode& hub) {
  if (auto l = hub.label("lblBonusCount")) l->setText(std::to_string(getBonusCount()));
}

void press(const TuiNodePtr& hub) {
  auto& lang = mgr_lang::instance();
  auto& s = mgr_settings::instance();
  if (getBonusCount() == 0) {
    mgr_msgbox::instance().show("pop_msgbox.tui", {.msg = lang.getString("msgbox.ad_bonus_over"),
                                                   .ok = lang.getString("msgbox.ad_bonus_ok"),
                                                   .onOk = [] { return false; }});
    return;
  }
  // The box's callback must not keep the hub alive. If the hub is gone by then, lock gives null
  // and pay still credits the coins.
  std::weak_ptr<TuiNode> weak = hub;
  if (!s.getBool("bonus.review") && !s.getBool("testmode")) {
    mgr_msgbox::instance().show("pop_msgbox.tui",
                                {.msg = lang.getString("msgbox.ad_bonus2"),
                                 .ok = lang.getString("msgbox.ad_bonus_ok"),
                                 .cancel = lang.getString("msgbox.ad_bonus_cancel"),
                                 .onOk = [weak] {
                                   const std::string link = cfg::instance().getStr("appstoreRateURL");
                                   if (!link.empty()) qm::native<qm::Links>().open(link);
                                   // From now on press goes to the ad offer.
                                   mgr_settings::instance().set("bonus.review", true);
                                   pay(weak.lock(), kRateCoins);
                                   return false;
                                 },
                                 .onCancel = [] {}});
    return;
  }
  mgr_msgbox::instance().show("pop_msgbox.tui",
                              {.msg = lang.getString("msgbox.ad_bonus"),
                               .ok = lang.getString("msgbox.ad_bonus_ok"),
                               .cancel = lang.getString("msgbox.ad_bonus_cancel"),
                               .onOk = [] {
                                 // The reward comes back as an event of the bridge.
                                 mgr_plugin::instance().showADRewarded();
                                 return false;
                               },
                               .onCancel = [] {}});
}

void earnReward(const TuiNodePtr& hub) { pay(hub, kAdCoins); }

}  // namespace daily_bonus
