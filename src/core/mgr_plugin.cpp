#include "core/mgr_plugin.h"

#include <algorithm>
#include <exception>

#include "core/TaskEngine.h"
#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_settings.h"
#include "core/tinyutils.h"

namespace {

// Strings come back without JSON quotes, null as "", and other values as JSON text, so the boolean
// true reads "true".
std::string textOf(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "";
  return v.dump();
}

std::string cfgText(const char* key) { return cfg::bound() ? cfg::instance().getStr(key) : ""; }

}  // namespace

PluginEvent PluginEvent::parse(const std::string& message) {
  PluginEvent e;
  e.message = message;
  e.record = tinyutils::parseTable(message).first;
  // value() throws on anything but an object, so an unparsable message becomes an empty record
  // with empty fields.
  if (!e.record.is_object()) e.record = nlohmann::json::object();
  e.phase = textOf(e.record.value("phase", nlohmann::json()));
  e.action = textOf(e.record.value("action", nlohmann::json()));
  // Kept as typed JSON, since onPluginEvent compares it with the boolean true.
  e.result = e.record.value("result", nlohmann::json());
  e.reason = textOf(e.record.value("reason", nlohmann::json()));
  e.style = textOf(e.record.value("style", nlohmann::json()));
  return e;
}

mgr_plugin::mgr_plugin(std::unique_ptr<NativePlugin> plugin) : plugin_(std::move(plugin)) {}

void mgr_plugin::init() {
  if (!plugin_) return;
  // The callback holds a bare `this`, so the plug-in must not report after this manager is gone.
  plugin_->init([this](const std::string& message) { onPluginEvent(message); });
  plugin_->initGC();
  // An empty id skips the network altogether; the ttad set-up below runs even with empty values.
  if (const std::string id = cfgText("chartboost_id"); !id.empty())
    plugin_->initChartboost(id, cfgText("chartboost_sign"));
  if (const std::string id = cfgText("vungle_id"); !id.empty())
    plugin_->initVungle(id, cfgText("vungle_interstitial"), cfgText("vungle_rewarded"));
  const std::string appId = cfgText("ttad_app_id"), appName = cfgText("ttad_app_name");
  log::console("ttad " + appId + " " + appName);
  plugin_->initTTAD(appId, appName);
}

mgr_plugin::Handle mgr_plugin::addListener(Listener fn) {
  // Handles count up and are not reused, so a stale one cannot remove somebody else's listener.
  const Handle h = nextHandle_++;
  listeners_.emplace_back(h, std::move(fn));
  return h;
}

void mgr_plugin::removeListener(Handle handle) {
  std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
}

void mgr_plugin::dispatchPlugin(const std::string& message) {
  // With no task engine there is no clock to wait on, so the handler runs before this call
  // returns.
  if (!TaskEngine::bound()) return onPluginEvent(message);
  TaskEngine::instance().addTask(TimedTask{
      .spendTime = 100, .onEnded = [message] {
        // Looks the manager up again instead of capturing `this`, because it may have been unbound
        // during the 100 ms.
        if (mgr_plugin::bound()) mgr_plugin::instance().onPluginEvent(message);
      }});
}

void mgr_plugin::onPluginEvent(const std::string& message) {
  log::debug("---event---", message);
  const PluginEvent e = PluginEvent::parse(message);
  if (e.phase == "chartboost" || e.phase == "vungle" || e.phase == "ttad") {
    if (e.action == "init" && e.result == true) {
      log::debug(e.phase + " init successfully");
    } else if ((e.action == "showInterstitial" || e.action == "showRewarded") &&
               e.reason == "cache_first") {
      if (showTip) showTip("tip.ad_need_cache");
    } else if (e.action == "cached") {
      log::console("cached " + e.style + " " + textOf(e.result));
    }
  }
  // A listener may add or remove listeners: run over a copy, and skip any removed meanwhile.
  const auto snapshot = listeners_;
  for (const auto& [handle, fn] : snapshot) {
    const Handle h = handle;
    // Checks the live list before each call; a listener added during this event is not in the copy
    // and first hears the next one.
    if (std::none_of(listeners_.begin(), listeners_.end(), [h](const auto& l) { return l.first == h; }))
      continue;
    log::debug("event", e.record);
    // A throwing listener is logged and the remaining ones still get the event.
    try {
      fn(e);
    } catch (const std::exception& ex) {
      log::error("plugin listener failed", ex.what());
    } catch (...) {
      log::error("plugin listener failed");
    }
  }
}

void mgr_plugin::showADRewarded() {
  // The simulated reward names a known phase, but its action matches none of the handler's own
  // cases, so it goes straight to the listeners.
  if (!plugin_) return dispatchPlugin("phase:chartboost|action:earnReward");
  const std::string id = cfgText("ttad_rewarded_id"), name = cfgText("ttad_rewarded_name");
  log::console("showTTAD " + id + " " + name);
  if (!plugin_->showTTAD(id, name)) {
    // A second try a moment later; its answer is not awaited.
    if (TaskEngine::bound())
      TaskEngine::instance().addTask(TimedTask{.spendTime = 1, .onEnded = [id, name] {
        // Both the manager and its plug-in are checked again, as either may be gone when the task
        // runs.
        if (mgr_plugin::bound() && mgr_plugin::instance().plugin_)
          (void)mgr_plugin::instance().plugin_->showTTAD(id, name);
      }});
  }
}

void mgr_plugin::showADInterstitial() {
  // A refusal is ignored here, with no second try, and without a plug-in no event follows.
  if (plugin_) (void)plugin_->showTTAD(cfgText("ttad_rewarded_id"), cfgText("ttad_rewarded_name"));
}

void mgr_plugin::setGCScore(const std::string& board, long long score) {
  // The conversion to double serves the log only; the plug-in receives the full integer.
  log::debug("plugin.setGCScore", board, static_cast<double>(score));
  if (plugin_) plugin_->setGCScore(board, score);
}

void mgr_plugin::showGCLeaderboard(const std::string& board) {
  log::debug("plugin.showGCLeaderBoard", board);
  if (plugin_) plugin_->showGCLeaderboard(board);
}

void mgr_plugin::reportGCAchievement(const std::string& id, double value) {
  if (plugin_) plugin_->reportGCAchievement(id, value);
}

bool mgr_plugin::isGameCenterAvailable() {
  if (!plugin_) return true;
  // Being available also takes a player id that is not empty once getGCPlayerID has removed its
  // colons.
  return plugin_->isGameCenterAvailable() && !getGCPlayerID().empty();
}

std::string mgr_plugin::getGCPlayerID() {
  if (!plugin_) return mgr_settings::bound() ? mgr_settings::instance().getKey() : "";
  std::string id = plugin_->getGCPlayerID();
  // An id such as "G:12" becomes "G12", so callers compare and store the form without colons.
  std::erase(id, ':');
  return id;
}

std::string mgr_plugin::getGCPlayerName() {
  if (!plugin_) return "WIN_SIM_TESTNAME";
  return plugin_->getGCPlayerName();
}

bool mgr_plugin::recordStart() {
  if (!plugin_) return false;
  plugin_->recordStart();
  return true;
}

bool mgr_plugin::recordStop() {
  if (!plugin_) return false;
  plugin_->recordStop();
  return true;
}

void addPluginManager(App::Options& options, std::function<void(const std::string&)> showTip) {
  // create binds the manager before init runs, because init reaches it through instance().
  options.managers.push_back({"mgr_plugin", {.create = [showTip](App& app) {
                                               auto plugin = std::make_shared<mgr_plugin>();
                                               plugin->showTip = showTip;
                                               mgr_plugin::bind(plugin.get());
                                               app.gcPlayerId = [] {
                                                 return mgr_plugin::bound()
                                                            ? mgr_plugin::instance().getGCPlayerID()
                                                            : std::string();
                                               };
                                               // bind was given only a raw pointer; this returned
                                               // shared pointer is what keeps the manager alive.
                                               return std::shared_ptr<void>(plugin);
                                             },
                                             .init = [](App&) { mgr_plugin::instance().init(); }}});
}
