#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app.h"
#include "core/managed.h"

// The bridge to the native services plug-in (rewarded video, game-network identity, scores).
// The plug-in is absent on the desktop: the bridge then stands in for it, the way the game
// behaves in a simulator (a reward 100 ms after asking, the install's id as player id,
// scores and leaderboards only logged).
//
// Usage:
//   auto h = mgr_plugin::instance().addListener([](const PluginEvent& e) {
//     if (e.action == "earnReward") grantReward();
//   });
//   mgr_plugin::instance().showADRewarded();
//   ...
//   mgr_plugin::instance().removeListener(h);            // in the scene's hide step
//   std::string gcid = mgr_plugin::instance().getGCPlayerID();
//   mgr_plugin::instance().setGCScore(cfg::instance().getStr("gamecenter_leadboard"), wave);
// Cloud copy: mgr_settings::instance().saveToTemp(); then, unless cfg guest,
//   tinyutils::uploadSettings(cfg productid, getGCPlayerID(), {});   (throttled to 30 s)
// Start-up: addPluginManager(options, showTip) puts it into its slot and fills App::gcPlayerId.

// One message of the plug-in, "phase:chartboost|action:earnReward", as a record.
struct PluginEvent {
  std::string message;       // the text as reported
  nlohmann::json record;     // every member, typed ("10" a number, "true" a boolean)
  std::string phase;         // the ad network: "chartboost", "vungle", "ttad"
  std::string action;        // "init", "showInterstitial", "showRewarded", "cached", "earnReward"
  nlohmann::json result;     // the outcome (a boolean for "init")
  std::string reason;        // why a show failed; "cache_first": nothing loaded yet
  std::string style;         // the kind of ad that was cached

  [[nodiscard]] static PluginEvent parse(const std::string& message);
};

// The native side, present on devices only. Tests install a fake.
class NativePlugin {
 public:
  virtual ~NativePlugin() = default;
  // Set-up; `onEvent` receives every message the plug-in reports.
  virtual void init(std::function<void(const std::string& message)> onEvent) = 0;
  virtual void initGC() = 0;
  virtual void initChartboost(const std::string& id, const std::string& sign) = 0;
  virtual void initVungle(const std::string& appId, const std::string& interstitial,
                          const std::string& rewarded) = 0;
  virtual void initTTAD(const std::string& appId, const std::string& appName) = 0;
  virtual bool showTTAD(const std::string& placementId, const std::string& placementName) = 0;
  virtual void setGCScore(const std::string& board, long long score) = 0;
  virtual void showGCLeaderboard(const std::string& board) = 0;
  virtual void reportGCAchievement(const std::string& id, double value) = 0;
  virtual bool isGameCenterAvailable() = 0;
  virtual std::string getGCPlayerID() = 0;
  virtual std::string getGCPlayerName() = 0;
  // Screen recording.
  virtual void recordStart() {}
  virtual void recordStop() {}
};

class mgr_plugin final : public Managed<mgr_plugin> {
 public:
  using Listener = std::function<void(const PluginEvent&)>;
  using Handle = int;

  // Without a plug-in (nullptr) the desktop stand-in answers.
  explicit mgr_plugin(std::unique_ptr<NativePlugin> plugin = nullptr);

  void init();
  [[nodiscard]] bool isAvailabled() const { return plugin_ != nullptr; }

  Handle addListener(Listener fn);
  void removeListener(Handle handle);
  [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

  // Runs the event handler on `message` 100 ms later (task engine clock).
  void dispatchPlugin(const std::string& message);
  // What the plug-in's reports go through: the handler, at once.
  void onPluginEvent(const std::string& message);

  void showADRewarded();
  void showADInterstitial();
  void setGCScore(const std::string& board, long long score);
  void showGCLeaderboard(const std::string& board);
  void reportGCAchievement(const std::string& id, double value);
  [[nodiscard]] bool isGameCenterAvailable();
  [[nodiscard]] std::string getGCPlayerID();
  [[nodiscard]] std::string getGCPlayerName();
  // Forward to the plug-in: true; without one, false.
  bool recordStart();
  bool recordStop();

  // Shows a short tip by language key (the game model's showtip; set at start-up).
  std::function<void(const std::string& key)> showTip;

 private:
  std::unique_ptr<NativePlugin> plugin_;
  std::vector<std::pair<Handle, Listener>> listeners_;
  Handle nextHandle_ = 1;
};

// Puts the bridge into its start-up slot and makes it the source of App::gcPlayerId.
void addPluginManager(App::Options& options,
                      std::function<void(const std::string& key)> showTip = {});
