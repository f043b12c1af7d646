/*
 * Keeps the sign-in state of the device's game network and lets achievements, scores and the
 * leaderboard through only while signed in. init() registers a listener for the application's
 * start; the sign-in it begins is answered in onSignIn(), which updates the state and runs the
 * waiting function. Calls made while signed out return false and are not queued.
 */
#include "social/mgr_gamenetworks.h"

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_res.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"
#include "platform/native/app_events.h"
#include "platform/native/device.h"
#include "platform/native/game_network.h"
#include "platform/native/native.h"
#include "platform/widgets/alerts.h"

mgr_gamenetworks::~mgr_gamenetworks() {
  // 0 means that init() registered no listener.
  if (appListener_ != 0) qm::AppEvents::shared().removeListener(appListener_);
}

void mgr_gamenetworks::init() {
  AchievementItems =
      mgr_res::bound() ? mgr_res::instance().readObjfromFile("dat/gamenetworks.jsn") : nullptr;
  simulator = qm::native<qm::Device>().isSimulator();
  // The last test keeps a repeated init() from adding a second listener, which would sign in twice
  // at one start.
  if (simulator || sptools::isAndroid() || appListener_ != 0) return;
  appListener_ = qm::AppEvents::shared().addListener([](qm::AppEvent e) {
    if (e != qm::AppEvent::Start || !mgr_gamenetworks::bound()) return;
    qm::native<qm::GameNetwork>().signIn([](bool signedIn) {
      if (mgr_gamenetworks::bound()) mgr_gamenetworks::instance().onSignIn(signedIn);
    });
  });
}

void mgr_gamenetworks::onSignIn(bool signedIn) {
  loggedIntoGC = signedIn;
  // The function is taken out and both members are cleared before the call, so it can register new
  // functions through checkGameCenterLogin() without losing them.
  Done fn = signedIn ? std::move(onSuccess) : std::move(onFailure);
  onSuccess = nullptr;
  onFailure = nullptr;
  log::debug(signedIn ? "loggedIntoGC Success" : "loggedIntoGC Fail");
  if (fn) fn();
}

void mgr_gamenetworks::checkGameCenterLogin(Done success, Done failure) {
  onSuccess = std::move(success);
  onFailure = std::move(failure);
  // Signed out, the failure function runs now, and a later successful sign-in still runs the
  // success function.
  const Done& now = loggedIntoGC ? onSuccess : onFailure;
  if (now) now();
}

bool mgr_gamenetworks::unlock(const std::string& id) {
  log::debug("unlock", id);
  auto& settings = mgr_settings::instance();
  if (id.empty() || settings.getBool("achv." + id)) return false;
  settings.set("achv." + id, true);
  if (simulator) qm::native<qm::Alerts>().show(id + " Complete!", "", {"OK"}, nullptr);
  if (!loggedIntoGC) return false;
  qm::native<qm::GameNetwork>().unlockAchievement(id, 100);
  return true;
}

bool mgr_gamenetworks::setScore(double score) {
  log::debug("setScore", score);
  // Written as a negation so that NaN is refused too; `score <= 0` would let it through to the
  // integer cast, which is undefined for it. The cast drops fractions: 12.9 is sent as 12.
  if (!(score > 0) || !loggedIntoGC) return false;
  qm::native<qm::GameNetwork>().submitScore(cfg::instance().getStr("gamecenter_leadboard"),
                                            static_cast<std::int64_t>(score));
  return true;
}

bool mgr_gamenetworks::showBoard() {
  if (!loggedIntoGC) return false;
  qm::native<qm::GameNetwork>().showLeaderboard(cfg::instance().getStr("gamecenter_leadboard"));
  return true;
}
