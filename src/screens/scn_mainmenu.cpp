/*
 * Runs the main menu and the road from it into the game. On Android play starts as guest at once;
 * elsewhere pop_login asks first, and its result comes back through onEvent when the overlay ends.
 * A guest goes on directly, while the game-network choice first settles which copy of the settings
 * counts. Both roads meet in continueIntoGame, which reads the setting "opening" to choose the
 * next scene.
 */
#include "screens/scn_mainmenu.h"

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_lang.h"
#include "toolkit/mgr_msgbox.h"
#include "core/mgr_plugin.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"
#include "core/tinyutils.h"
#include "social/mgr_ads.h"
#include "platform/native/links.h"
#include "platform/native/native.h"
#include "platform/native/system_ui.h"
#include "platform/widgets/alerts.h"
#include "screens/screen_nav.h"

namespace {

void openLink(const std::string& url) {
  if (url.empty()) {
    log::debug("no link configured");
    return;
  }
  qm::native<qm::Links>().open(url);
}

void notice(const std::string& key) {
  mgr_msgbox::instance().show("pop_msgbox.tui", {.msg = mgr_lang::instance().getString(key),
                                                 .onOk = [] { return false; }});
}

}  // namespace

void continueIntoGame() {
  const bool seen = mgr_settings::instance().getBool("opening");
  gotoScreen(seen ? "scn_dungeon" : "scn_opening", "crossFade", 400);
}

// The busy indicator was turned on by pop_login, so each way out of here has to turn it off.
// Without the game network the function ends after the alert and onDone is not called.
void startWithGameNetwork(std::function<void()> onDone) {
  cfg::instance().guest = false;
  auto& plugin = mgr_plugin::instance();
  auto& ui = qm::native<qm::SystemUi>();
  if (!plugin.isGameCenterAvailable()) {
    ui.setActivityIndicator(false);
    qm::native<qm::Alerts>().show("GameCenter", mgr_lang::instance().getString("msgbox.gc_not_avaliable"),
                                  {"OK"}, nullptr);
    return;
  }
  const std::string playerId = plugin.getGCPlayerID();
  const std::string appId = cfg::instance().getStr("productid");
  // `uploadLocal`: the service answered that it holds no copy (404). After a network error or a
  // time-out the cloud copy may well exist, so the local one must not be written over it.
  auto finish = [playerId, appId, onDone](bool received, bool uploadLocal) {
    auto& settings = mgr_settings::instance();
    settings.set("gameCenterID", playerId);  // a save: the local counter is now one higher
    qm::native<qm::SystemUi>().setActivityIndicator(false);
    if (received) {
      // A received copy takes precedence over uploading: the two branches exclude each other, so
      // one start never does both.
      settings.loadFromTemp();
    } else if (uploadLocal && cfg::instance().guest == false) {
      settings.saveToTemp();
      tinyutils::uploadSettings(appId, playerId);
    }
    // Last on purpose of order: continueIntoGame reads "opening" from the settings, which
    // loadFromTemp may just have changed.
    if (onDone) onDone();
  };
  const auto sent = tinyutils::downloadSettings(
      appId, playerId, [finish](bool received, const qm::http::Event* e) {
        // Only a real answer with status 404 permits the upload. A time-out (isError set), a
        // missing event or a status such as 500 gives false, and the local copy stays local.
        finish(received, !received && e && !e->isError && e->status == 404);
      });
  if (sent == false) {
    // No service address or no application id: no copy can come, so play on with the local one.
    log::debug("cloud copy not requested; playing with the local store");
    finish(false, false);
  }
}

void scn_mainmenu::onLayout(const qm::SceneEvent&) {
  if (!tui) return;
  if (auto logo = tui->tui_all("layerLogo")) {
    transitionSP::to(logo, {{.time = 0, .alpha = 0}, {.time = 300}, {.time = 900, .alpha = 1}});
  }
  if (auto shine = tui->tui_all("sprShine")) {
    // The turn stops at -359, one degree short of a full circle, so the jump back to 0 on repeat
    // looks like the next step. The repeating transitions are kept in loops_ because they don't
    // end by themselves; the logo's single fade is not kept.
    loops_.push_back(transitionSP::to(shine, {{.time = 0, .rotation = 0}, {.time = 5000, .rotation = -359}}, {}, true));
  }
  if (auto shine = tui->tui_all("sprShine2")) {
    loops_.push_back(transitionSP::to(shine, {{.time = 0, .rotation = 0}, {.time = 10000, .rotation = 359}}, {}, true));
  }
  if (auto play = tui->tui_all("lblPlay")) {
    loops_.push_back(transitionSP::to(
        play, {{.time = 100, .xScale = 1.1, .yScale = 1.1}, {.time = 400, .xScale = 1, .yScale = 1}}, {}, true));
  }
  if (auto ver = tui->label("lblVer")) ver->setTextParams({cfg::instance().getStr("version")});
  if (mgr_ads::bound()) {
    mgr_ads::instance().adbarDownload(true);
    mgr_ads::instance().showAdMsg();
  }
  if (mgr_lang::instance().getLang() == "zh") {
    if (auto w = tui->tui_all("sprWarning")) w->isVisible = false;
  }
  if (sptools::isAndroid()) {
    for (const char* id : {"btnQK", "btnGC", "btnLang"})
      if (auto b = tui->tui_all(id)) b->isVisible = false;
  }
}

void scn_mainmenu::onButton(const std::string& id, const TuiEvent&) {
  const auto& c = cfg::instance();
  if (id == "btnPlay") {
    playSfx("click");
    if (sptools::isAndroid()) {
      // No login dialog here, so the guest flag that onEvent would set must be set before going
      // on.
      cfg::instance().guest = true;
      continueIntoGame();
    } else {
      showDialog("pop_login", modalOptions("fromTop", 0.75));
    }
  } else if (id == "btnLang") {
    playSfx("click");
    gotoScreen("scn_lang", "fade", 300);
  } else if (id == "btnGC") {
    mgr_plugin::instance().showGCLeaderboard(c.getStr("gamecenter_leadboard"));
  } else if (id == "btnSina") {
    openLink(c.getStr("weibourl"));
  } else if (id == "btnFacebook") {
    openLink(c.getStr("facebookurl"));
  } else if (id == "btnTwitter") {
    openLink(c.getStr("twitterurl"));
  } else if (id == "btnEmail") {
    const std::string mail = c.getStr("supportemail");
    // The address is tested before the prefix is added: "mailto:" alone is not empty and would
    // pass the check in openLink.
    if (!mail.empty()) openLink("mailto:" + mail);
  } else if (id == "btnWeixin") {
    notice("msgbox.weixin");
  } else if (id == "btnWarning") {
    notice("msgbox.trans");
  } else if (id == "btnQK") {
    openLink(c.getStr("storepageurl"));
  }
}

// Takes only the end of pop_login and returns false for other events. Closing the dialog with its
// close button passes null as the result, so params is no object and the player stays on the menu.
bool scn_mainmenu::onEvent(const qm::SceneEvent& e) {
  const auto o = OverlayEvent::from(e);
  if (!o || o->name != "overlayEnded" || o->sceneName != "pop_login") return false;
  if (!o->params.is_object()) return true;
  if (o->params.value("guest", false)) {
    cfg::instance().guest = true;
    continueIntoGame();
  } else if (o->params.value("gc", false)) {
    // The weak pointer stops the scene change, not the settings work: a late answer is still
    // stored by startWithGameNetwork, but the player isn't pulled out of another scene.
    std::weak_ptr<bool> alive = alive_;
    startWithGameNetwork([alive] {
      // The answer may come after the player left the menu some other way.
      if (alive.lock()) continueIntoGame();
    });
  }
  return true;
}

void scn_mainmenu::onDestroy(const qm::SceneEvent& e) {
  for (auto& l : loops_) transitionSP::cancel(l);
  loops_.clear();
  // This is the owning reference, so from here on lock() in a pending callback gives null.
  alive_.reset();
  LayoutScene::onDestroy(e);
}

void pop_login::onButton(const std::string& id, const TuiEvent& e) {
  // The pressed button is disabled first, so a second tap during the 300 ms closing can't send a
  // second result.
  if (auto b = tui ? tui->button(id) : nullptr) b->setEnabled(false);
  playSfx("click");
  if (id == "btnClose") {
    close(nullptr, "fromTop", 300);
  } else if (id == "btnGuest") {
    close({{"guest", true}}, "fromTop", 300);
  } else if (id == "btnGC") {
    close({{"gc", true}}, "fromTop", 300);
    // Stays on past this dialog: startWithGameNetwork turns it off when the answer has come or
    // can't come.
    qm::native<qm::SystemUi>().setActivityIndicator(true);
  }
}
