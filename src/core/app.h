#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/managed.h"
#include "platform/display/image.h"
#include "platform/native/app_events.h"

namespace qm {
class Engine;
}
class TimedTask;

// Mirror of "Settings.Vision": whether the overlay shows. The settings dialog sets both.
inline bool vision = true;

// The application: creates the managers in the fixed start-up order, binds each one so that
// `mgr_x::instance()` reaches it, initialises them, and then owns the life-cycle listener and
// the Vision overlay. Destroying it unbinds everything (tests make a fresh one per case).
//
// Managers of later layers are registered by name into their slot of the order:
//   options.managers.push_back({"mgr_game", {.create = [](App&) { ... bind; return ptr; },
//                                            .init = [](App&) { mgr_game::instance().init(); }}});
// Slots, in creation order: mgr_tui, mgr_popup, mgr_remindercheck, mgr_msgbox, mgr_ads,
// (mgr_beat), mgr_share, mgr_appshare, mgr_facebook, mgr_gamenetworks, (transitionSP, te, mgr_slotmanager, asprite), mgr_plugin,
// mgr_game, cst, physics. `init` runs in the initialisation step for mgr_ads, mgr_plugin and
// mgr_game (in that order, after the core managers); for any other slot right after creation.
class App final : public Managed<App> {
 public:
  struct ManagerEntry {
    std::function<std::shared_ptr<void>(App&)> create;
    std::function<void(App&)> init;
  };
  struct Options {
    std::string language;  // forced language ("zh" or "en"); empty: the usual choice
    // The configuration file; empty: "dat/cfgex.jsn" of the resources. Developers point it at a
    // local copy with `debug` on (the shipped one is a release configuration).
    std::filesystem::path configFile;
    std::vector<std::pair<std::string, ManagerEntry>> managers;
    // The splash on screen first: start-up stops after the language, and what the splash's
    // first frame does not need (the sound device, the initialisation of mgr_audio, mgr_beat,
    // mgr_ads, mgr_plugin and mgr_game, the Vision default and its task) follows, in order,
    // once that frame has been shown. Plays asked for before the sound device opens wait for it.
    // Only for a first scene that needs nothing of those (the splash).
    bool deferUntilShown = false;
  };
  static const std::vector<std::string>& managerSlots();

  // Start-up steps up to and including the initialisation of every manager. The base
  // directories come from qm::files (command-line options set them before).
  App(qm::Engine& engine, Options options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The remaining start-up steps: the first scene, the life-cycle listener, the Vision default,
  // overlay and its task.
  void start(const std::string& firstScene = "scn_splash", const nlohmann::json& params = {});

  // Life-cycle events (also what the platform's listener calls).
  void onSystem(qm::AppEvent event);

  // The game-network player id for the cloud copy (set by the native services bridge); while
  // unset or empty nothing is uploaded.
  std::function<std::string()> gcPlayerId;
  // Replaces the upload of uploadCloudCopy (tests); by default tinyutils::uploadSettings with
  // the configuration's `productid` and `gcPlayerId`, throttled to once in 30 seconds.
  std::function<void()> uploadSettings;

  // The cloud copy of every caller (suspend, the battle dialogs, the upgrade dialog): unless the
  // player plays as guest (a player who has not chosen yet is not one), writes the plain copy
  // and uploads it under `gcPlayerId`, the id the game-network start downloads. Not awaited.
  void uploadCloudCopy();

  [[nodiscard]] qm::Engine& engine() const { return engine_; }
  [[nodiscard]] const qm::ImagePtr& overlay() const { return overlay_; }
  // Names of the managers in the order they were created ("cfg", "log", ...).
  [[nodiscard]] const std::vector<std::string>& created() const { return created_; }

 private:
  void make(const std::string& slot);
  // Runs `fn` now, or once the first frame is on screen when start-up is deferred.
  void afterFirstFrame(std::function<void()> fn);
  void initRest();
  qm::Engine& engine_;
  Options options_;
  std::vector<std::string> created_;
  std::vector<std::shared_ptr<void>> owned_;  // destroyed in reverse order of creation
  qm::ImagePtr overlay_;
  std::shared_ptr<TimedTask> overlayTask_;
  qm::AppEvents::Handle lifeCycle_ = 0;
  bool listening_ = false;
  std::uint64_t frameListener_ = 0;
};
