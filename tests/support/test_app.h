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

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "common/TaskEngine.h"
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
    logger_ = std::make_unique<Logger>(Logger::flagsFromCfg(), documents(),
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
