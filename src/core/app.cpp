#include "core/app.h"

#include <SDL.h>

#include <ctime>

#include "core/TaskEngine.h"
#include "core/cfg.h"
#include "core/fps.h"
#include "core/log.h"
#include "core/mgr_audio.h"
#include "core/mgr_beat.h"
#include "core/mgr_lang.h"
#include "core/mgr_res.h"
#include "core/mgr_settings.h"
#include "core/mgr_slotmanager.h"
#include "core/sptools.h"
#include "core/tinyutils.h"
#include "core/transitionSP.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/files/files.h"
#include "platform/native/device.h"
#include "platform/native/native.h"
#include "platform/native/services_poll.h"
#include "platform/audio/audio.h"
#include "platform/native/system_ui.h"

namespace files = qm::files;

namespace {
template <class T>
std::shared_ptr<void> bindOwned(std::shared_ptr<T> p) {
  T::bind(p.get());
  return p;
}
}  // namespace

const std::vector<std::string>& App::managerSlots() {
  static const std::vector<std::string> slots = {
      "mgr_tui", "mgr_popup", "mgr_remindercheck", "mgr_msgbox", "mgr_ads", "mgr_share",
      "mgr_appshare", "mgr_facebook", "mgr_gamenetworks", "mgr_plugin", "mgr_game", "cst", "physics"};
  return slots;
}

void App::make(const std::string& slot) {
  for (auto& [name, entry] : options_.managers) {
    if (name != slot || !entry.create) continue;
    owned_.push_back(entry.create(*this));
    created_.push_back(slot);
    const bool initLater = slot == "mgr_ads" || slot == "mgr_plugin" || slot == "mgr_game";
    if (!initLater && entry.init) entry.init(*this);
  }
}

App::App(qm::Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {
  bind(this);
  // Step 2: no status bar; pixel art stays crisp.
  qm::native<qm::SystemUi>().setStatusBarHidden(true);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  qm::Device& device = qm::native<qm::Device>();
  // The platform services that report back (sound completions, transfers, notifications) and
  // the window's life-cycle events reach the game through these.
  if (!options_.deferUntilShown && !qm::audio::isOpen()) qm::audio::init();
  qm::attachServices(engine_);

  // Step 3: the services, in order.
  created_.push_back("enc");
  auto config = std::make_shared<cfg>();
  config->loadFile(options_.configFile.empty()
                       ? files::baseDir(files::BaseDir::Resources) / "dat/cfgex.jsn"
                       : options_.configFile,
                   cfg::storeFor(sptools::isAndroid(), device.storeTarget()));
  owned_.push_back(bindOwned(config));
  created_.push_back("cfg");
  sptools::simulatorPretendsIOS = config->getBool("simulatorpretendios");
  owned_.push_back(bindOwned(std::make_shared<Logger>(cfg::boundLogFlags(),
                                                      files::baseDir(files::BaseDir::Documents))));
  created_.push_back("log");
  created_.insert(created_.end(), {"utf8", "fps", "sptools", "tinyutils"});
  // A new device id is written (and flushed) at the first start; deferred, that waits until
  // the first frame is up, and nothing before it saves.
  const std::string deviceId = options_.deferUntilShown ? std::string() : device.deviceId();
  owned_.push_back(bindOwned(std::make_shared<mgr_settings>(
      mgr_settings::Options{files::baseDir(files::BaseDir::Documents),
                            files::baseDir(files::BaseDir::Temporary), deviceId})));
  created_.push_back("mgr_settings");
  owned_.push_back(bindOwned(std::make_shared<mgr_audio>()));
  created_.push_back("mgr_audio");
  owned_.push_back(bindOwned(std::make_shared<mgr_lang>(mgr_lang::Options{device.locale(), sptools::isAndroid()})));
  created_.push_back("mgr_lang");
  owned_.push_back(bindOwned(std::make_shared<mgr_res>(files::baseDir(files::BaseDir::Resources))));
  created_.push_back("mgr_res");
  for (const char* slot : {"mgr_tui", "mgr_popup", "mgr_remindercheck", "mgr_msgbox", "mgr_ads"}) make(slot);
  owned_.push_back(bindOwned(std::make_shared<mgr_beat>()));
  created_.push_back("mgr_beat");
  for (const char* slot : {"mgr_share", "mgr_appshare", "mgr_facebook", "mgr_gamenetworks"}) make(slot);
  owned_.push_back(bindOwned(std::make_shared<transitionSP>(engine_.tweens())));
  created_.push_back("transitionSP");
  owned_.push_back(bindOwned(std::make_shared<TaskEngine>([&engine] { return engine.timeMs(); })));
  created_.push_back("te");
  frameListener_ = engine_.frameListeners().add([](const qm::FrameEvent&) {
    if (TaskEngine::bound()) te->tick();
  }, this);
  owned_.push_back(bindOwned(
      std::make_shared<mgr_slotmanager>(files::baseDir(files::BaseDir::Documents), deviceId)));
  created_.push_back("mgr_slotmanager");
  created_.push_back("asprite");
  for (const char* slot : {"mgr_plugin", "mgr_game", "cst", "physics"}) make(slot);

  // Steps 4 to 6.
  qm::Random::global().seed(static_cast<std::uint64_t>(std::time(nullptr)));
  if (cfg::instance().getBool("debugfps")) fps::create(engine_);
  // Scenes are recycled on every change by the platform's scene manager.

  // Step 7: initialisation.
  log::debug("init begin");
  // Deferred, the store is read now and the launch counted (a write) behind the first frame.
  if (options_.deferUntilShown)
    mgr_settings::instance().load();
  else
    mgr_settings::instance().init();
  log::debug("init mgr_settings");
  mgr_lang::instance().init();
  if (!options_.language.empty()) mgr_lang::instance().setLanguage(options_.language);
  log::debug("init mgr_lang", mgr_lang::instance().getLang());
  engine_.hooks().settings = [] {
    return mgr_settings::bound() ? mgr_settings::instance().store() : nlohmann::json::object();
  };
  if (options_.deferUntilShown) mgr_audio::instance().holdUntilDeviceOpens();
  afterFirstFrame([this] { initRest(); });
}

void App::afterFirstFrame(std::function<void()> fn) {
  if (options_.deferUntilShown)
    engine_.whenShown(std::move(fn), this);
  else
    fn();
}

void App::initRest() {
  if (options_.deferUntilShown) {
    const std::string id = qm::native<qm::Device>().deviceId();
    mgr_settings::instance().setDeviceId(id);
    mgr_slotmanager::instance().setDeviceId(id);
    mgr_settings::instance().countLaunch();
  }
  if (!qm::audio::isOpen()) qm::audio::init();
  mgr_audio::instance().init();
  log::debug("init mgr_audio");
  // Sounds the first frame asked for (the splash's) play now.
  if (mgr_audio::instance().holding()) mgr_audio::instance().deviceOpened();
  mgr_beat::instance().init();
  log::debug("init mgr_beat");
  for (const char* slot : {"mgr_ads", "mgr_plugin", "mgr_game"}) {
    for (auto& [name, entry] : options_.managers) {
      if (name == slot && entry.init) {
        entry.init(*this);
        log::debug(std::string("init ") + slot);
      }
    }
  }
  log::debug("init finished");
}

void App::start(const std::string& firstScene, const nlohmann::json& params) {
  engine_.scenes().gotoScene(firstScene, {.effect = "", .time = 0, .params = params});
  // The overlay is in the first frame; an unset switch is on (and is written so below).
  auto& settings = mgr_settings::instance();
  overlay_ = mgr_res::instance().newImage("images/mask.png");
  if (overlay_) {
    overlay_->x = engine_.contentSize().width / 2.0;
    overlay_->y = engine_.contentSize().height / 2.0;
    overlay_->alpha = 0.2;
    // The vignette is a quarter of its shown size (768 x 1280), so the first frame decodes
    // and uploads a sixteenth of the pixels; nearest-neighbour scaling draws the same picture.
    overlay_->xScale = overlay_->yScale = 4;
    overlay_->id = "vision";
    engine_.overlayLayer().insert(overlay_);
  }
  vision = settings.get("Settings.Vision").is_null() || settings.getBool("Settings.Vision");
  // Deferred, the window's first focus changes (at its opening) come before the listener.
  afterFirstFrame([this] {
    if (!listening_) {
      lifeCycle_ = qm::AppEvents::shared().addListener([this](qm::AppEvent e) {
        sptools::safe_call("onSystem", nullptr, [&] { onSystem(e); });
      });
      listening_ = true;
    }
    qm::AppEvents::shared().dispatch(qm::AppEvent::Start);
    auto& settings = mgr_settings::instance();
    if (settings.get("Settings.Vision").is_null()) settings.set("Settings.Vision", true);
    vision = settings.getBool("Settings.Vision");
    std::weak_ptr<qm::Image> weak = overlay_;
    overlayTask_ = te->addTask({.spendTime = 1000, .loop = -1, .onEnded = [weak] {
                                  if (auto o = weak.lock()) {
                                    o->isVisible = vision;
                                    o->toFront();
                                  }
                                }});
  });
}

void App::onSystem(qm::AppEvent event) {
  switch (event) {
    case qm::AppEvent::Start:
    case qm::AppEvent::Resume:
      qm::native<qm::SystemUi>().setBadge(0);
      break;
    case qm::AppEvent::Suspend:
      log::debug("applicationSuspend");
      uploadCloudCopy();
      break;
    case qm::AppEvent::Exit:
      break;
  }
}

void App::uploadCloudCopy() {
  if (!cfg::bound() || !mgr_settings::bound()) return;
  if (cfg::instance().guest.value_or(false)) return;
  mgr_settings::instance().saveToTemp();
  if (uploadSettings) {
    uploadSettings();
    return;
  }
  (void)tinyutils::uploadSettings(cfg::instance().getStr("productid"),
                                  gcPlayerId ? gcPlayerId() : std::string());
}

App::~App() {
  engine_.cancelAll(this);
  if (listening_) qm::AppEvents::shared().removeListener(lifeCycle_);
  if (overlayTask_) {
    overlayTask_->close();
    overlayTask_->remove();
  }
  if (overlay_) overlay_->removeSelf();
  fps::destroy();
  engine_.hooks().settings = nullptr;
  while (!owned_.empty()) owned_.pop_back();
}
