#pragma once

// Core services bound over a temp folder, for any layer's tests:
//
//   CoreServices core;                       // cfg from the built res/, language "en"
//   mgr_settings::instance().set("k", 1);    // writes core.documents()/settings.jsn
//   core.advance(1000);                      // moves the task engine's clock and ticks
//
// Header-only so that it links with whichever layer library the test program uses.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_lang.h"
#include "core/mgr_res.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"
#include "core/TaskEngine.h"
#include "support/temp_dir.h"

class CoreServices {
 public:
  struct Options {
    // The resource tree; the built one by default.
    std::filesystem::path resDir = QM_RES_DIR;
    std::string language = "en";
    std::string deviceId = "test-device";
    // Extra configuration values over those of the resource tree's cfgex.jsn.
    nlohmann::json cfgOverrides = nlohmann::json::object();
  };

  CoreServices() : CoreServices(Options{}) {}
  explicit CoreServices(Options o) : options_(std::move(o)) {
    std::filesystem::create_directories(documents());
    std::filesystem::create_directories(temporary());
    config_.loadFile(options_.resDir / "dat/cfgex.jsn", "apple");
    for (const auto& [k, v] : options_.cfgOverrides.items()) config_.setValue(k, v);
    cfg::bind(&config_);
    logger_ = std::make_unique<Logger>(cfg::boundLogFlags(), documents(),
                                       [this](std::string_view l) { console_ += std::string(l) + "\n"; });
    Logger::bind(logger_.get());
    settings_ = std::make_unique<mgr_settings>(
        mgr_settings::Options{documents(), temporary(), options_.deviceId});
    mgr_settings::bind(settings_.get());
    res_ = std::make_unique<mgr_res>(options_.resDir);
    mgr_res::bind(res_.get());
    lang_ = std::make_unique<mgr_lang>();
    mgr_lang::bind(lang_.get());
    lang_->setLanguage(options_.language);
    engine_ = std::make_unique<TaskEngine>([this] { return clockMs_; });
    TaskEngine::bind(engine_.get());
  }

  [[nodiscard]] std::filesystem::path documents() const { return dir_ / "documents"; }
  [[nodiscard]] std::filesystem::path temporary() const { return dir_ / "tmp"; }
  [[nodiscard]] const TempDir& dir() const { return dir_; }
  // Everything written to the console so far.
  [[nodiscard]] const std::string& console() const { return console_; }

  // Engine clock in milliseconds; `advance` moves it by whole frames and ticks each one.
  [[nodiscard]] double now() const { return clockMs_; }
  void setNow(double ms) { clockMs_ = ms; }
  void advance(double ms, double frameMs = 1000.0 / 60) {
    const double end = clockMs_ + ms;
    while (clockMs_ + frameMs <= end + 1e-9) {
      clockMs_ += frameMs;
      engine_->tick();
    }
    if (clockMs_ < end) {
      clockMs_ = end;
      engine_->tick();
    }
  }

 private:
  Options options_;
  TempDir dir_;
  std::string console_;
  double clockMs_ = 0;
  cfg config_;
  std::unique_ptr<Logger> logger_;
  std::unique_ptr<mgr_settings> settings_;
  std::unique_ptr<mgr_res> res_;
  std::unique_ptr<mgr_lang> lang_;
  std::unique_ptr<TaskEngine> engine_;
};

// The whole application over a temp folder: a headless engine, the base directories pointed
// into the folder (resources: the built res/ unless given), and a fresh App with every core
// manager created and initialised in start-up order.
//
//   TestApp app;                 // or TestApp app({.start = false}) to stop before the scene
//   app.engine().step(60);
//   mgr_settings::instance().getInt("launchTimes");
#include "core/app.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/files/files.h"

class TestApp {
 public:
  struct Options {
    std::filesystem::path resDir = QM_RES_DIR;
    std::string language = "en";
    bool start = true;
    std::string firstScene = "scn_splash";
    App::Options app;
    // Runs before the App is made (register scenes, prepare files in documents()).
    std::function<void(qm::Engine&, const TempDir&)> before;
    // Adds the game's layers (managers and scenes) to start-up: scenario tests pass
    // registerLayers from app_layers.h, so they start the same game as main.
    std::function<void(qm::Engine&, App::Options&)> layers;
    // Configuration values over the shipped ones ({"debug": true}), through a local copy of
    // the configuration file, as a developer turns debug on.
    nlohmann::json cfgOverrides = nlohmann::json::object();
  };

  static constexpr std::uint64_t kSeed = 20261229;

  TestApp() : TestApp(Options{}) {}
  explicit TestApp(Options o) {
    namespace files = qm::files;
    files::setBaseDir(files::BaseDir::Resources, o.resDir);
    files::setBaseDir(files::BaseDir::Documents, dir_ / "documents");
    files::setBaseDir(files::BaseDir::Temporary, dir_ / "tmp");
    files::setBaseDir(files::BaseDir::Caches, dir_ / "caches");
    engine_ = std::make_unique<qm::Engine>(qm::EngineConfig{.headless = true, .windowWidth = 640, .windowHeight = 1136});
    if (!engine_->scenes().hasScene("scn_splash"))
      engine_->scenes().registerScene("scn_splash", [] { return std::make_unique<qm::Scene>(); });
    if (o.layers) o.layers(*engine_, o.app);
    if (o.before) o.before(*engine_, dir_);
    o.app.language = o.language;
    if (!o.cfgOverrides.empty()) o.app.configFile = localConfig(o.resDir, o.cfgOverrides);
    app_ = std::make_unique<App>(*engine_, std::move(o.app));
    // The game seeds its random stream from the clock; a test replays the same game every run.
    qm::Random::global().seed(kSeed);
    if (o.start) app_->start(o.firstScene);
  }
  ~TestApp() {
    app_.reset();
    engine_.reset();
    namespace files = qm::files;
    for (auto d : {files::BaseDir::Resources, files::BaseDir::Documents, files::BaseDir::Temporary,
                   files::BaseDir::Caches})
      files::setBaseDir(d, {});
  }

  [[nodiscard]] qm::Engine& engine() const { return *engine_; }
  [[nodiscard]] App& app() const { return *app_; }
  [[nodiscard]] const TempDir& dir() const { return dir_; }
  [[nodiscard]] std::filesystem::path documents() const { return dir_ / "documents"; }

 private:
  // A copy of the resource tree's configuration with `overrides` as every store's value.
  std::filesystem::path localConfig(const std::filesystem::path& resDir, const nlohmann::json& overrides) {
    auto text = sptools::loadStringfromFile(resDir / "dat/cfgex.jsn");
    nlohmann::json file = text ? sptools::safeJsnDecode(*text) : nlohmann::json();
    if (!file.is_object()) file = nlohmann::json::object();
    for (const auto& [key, value] : overrides.items()) {
      nlohmann::json& entry = file[key];
      if (!entry.is_object()) entry = {{"type", value.is_boolean() ? "bool" : "text"}};
      const nlohmann::json v = value.is_boolean() ? nlohmann::json(value.get<bool>() ? "true" : "false") : value;
      entry["apple"] = v;
      entry["google"] = v;
    }
    dir_.write("cfgex.local.jsn", file.dump(2));
    return dir_ / "cfgex.local.jsn";
  }

  TempDir dir_;
  std::unique_ptr<qm::Engine> engine_;
  std::unique_ptr<App> app_;
};
