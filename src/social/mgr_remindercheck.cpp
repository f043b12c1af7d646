/*
 * Asks for a rating with one three-button alert and keeps the answer in the settings. A check has
 * to pass the open-alert flag, the remote switch and the two stored answers before the alert
 * appears. The alert's callback then clears the flag and stores the key that belongs to the chosen
 * button.
 */
#include "social/mgr_remindercheck.h"

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_lang.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"
#include "platform/native/links.h"
#include "platform/native/native.h"
#include "platform/widgets/alerts.h"

void mgr_remindercheck::checkReminder(std::function<void()> onRated) {
  auto& settings = mgr_settings::instance();
  log::debug("rate");
  log::debug("notrate:", sptools::toText(settings.get("isNotRate")));
  log::debug("rate:", sptools::toText(settings.get("rate")));
  if (busy) return;
  if (!settings.getBool("rate_alert")) return;
  // "isRemind" is not tested, so a player who chose "later" is asked again at the next check.
  if (settings.getInt("isNotRate") == 1 || settings.getInt("rate") == 1) return;
  busy = true;
  auto& lang = mgr_lang::instance();
  const nlohmann::json names = {{"app_name", cfg::instance().getStr("appName")}};
  qm::native<qm::Alerts>().show(
      lang.getString("remindercheck_title", {names}),
      lang.getString("remindercheck_message", {names}),
      {lang.getString("remindercheck_button_now"), lang.getString("remindercheck_button_no"),
       lang.getString("remindercheck_button_later")},
      [this, onRated = std::move(onRated)](const qm::AlertResult& r) {
        // Cleared whatever the answer, so an index that matches no button still allows another
        // check.
        busy = false;
        auto& s = mgr_settings::instance();
        // Indexes follow the order of the labels above, from 1: now, no, later. "rate" is stored
        // before the store page is tried, so the player is not asked again even if the page does
        // not open.
        if (r.index == 1) {
          s.set("rate", 1);
          const std::string url =
              cfg::instance().getStr(sptools::isiOS() ? "appstoreRateURL" : "googleplaystoreLink");
          if (!qm::native<qm::Links>().open(url)) log::error("rate: store page not opened");
          if (onRated) onRated();
        } else if (r.index == 2) {
          s.set("isNotRate", 1);
          log::debug("no");
        } else if (r.index == 3) {
          s.set("isRemind", 1);
          log::debug("remind");
        }
      });
}
