/*
 * Starts the whole application on temporary folders and checks what start-up leaves behind: the
 * order of managers, the settings file, the debug log, the overlay and the sound state. A test
 * prepares resources and documents, builds a TestApp, steps its engine by frames, then reads the
 * files and singletons. With deferUntilShown the work is split in two, and the first step runs the
 * later half. The vision flag, the manager instances and the SDL driver variable live outside the
 * app object, so the tests set or restore what they rely on.
 */
#include "core/app.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/TaskEngine.h"
#include "core/cfg.h"
#include "core/mgr_audio.h"
#include "core/mgr_lang.h"
#include "core/mgr_settings.h"
#include "core/mgr_slotmanager.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/native/native.h"
#include "platform/native/system_ui.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// A resource tree with a Vision mask and debug logging on.
struct VisionTree {
  TempDir res;
  VisionTree() {
    // Values sit in the "apple" column, the store these tests run with. debuglog has to be on,
    // since several tests read documents/debug.log.
    res.write("dat/cfgex.jsn", R"({"debug": {"type": "bool", "apple": "true"},
                                   "debuglog": {"type": "bool", "apple": "true"},
                                   "productid": {"type": "number", "apple": 7}})");
    // Any decodable image serves; a 1 x 1 BMP keeps the fixture tiny.
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0,
                                 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0B,
                                 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0};
    // The explicit size matters: the data holds zero bytes, and a string built from the pointer
    // alone would stop at the first. The bytes are a BMP under a .png name, so the loader has to
    // go by content.
    res.write("images/mask.png", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
  }
};

TEST(App, CreatesManagersInStartUpOrderAndLogsTheInitSteps) {
  VisionTree t;
  std::vector<std::string> events;
  App::Options opts;
  // mgr_game is registered before mgr_tui on purpose: the events below show mgr_tui created first,
  // so the app's own order decides and not the order of this list.
  opts.managers.push_back({"mgr_game", {.create = [&](App&) { events.push_back("create game"); return std::make_shared<int>(1); },
                                        .init = [&](App&) {
                                          events.push_back("init game " + std::to_string(static_cast<int>(mgr_settings::instance().getInt("launchTimes"))));
                                        }}});
  opts.managers.push_back({"mgr_tui", {.create = [&](App&) { events.push_back("create tui"); return std::make_shared<int>(2); }}});
  TestApp app({.resDir = t.res.path(), .app = opts});
  const auto& c = app.app().created();
  // An absent name gets c.size(), so one missing from the middle of the list fails against its
  // successor.
  auto pos = [&](const std::string& n) { return std::find(c.begin(), c.end(), n) - c.begin(); };
  const char* order[] = {"enc", "cfg", "log", "utf8", "fps", "sptools", "tinyutils", "mgr_settings",
                         "mgr_audio", "mgr_lang", "mgr_res", "mgr_tui", "mgr_beat", "transitionSP",
                         "te", "mgr_slotmanager", "asprite", "mgr_game"};
  for (std::size_t i = 1; i < std::size(order); ++i)
    EXPECT_LT(pos(order[i - 1]), pos(order[i])) << order[i - 1] << " before " << order[i];
  // The 1 is launchTimes, already counted up for this start when the game's init reads it.
  EXPECT_EQ(events, (std::vector<std::string>{"create tui", "create game", "init game 1"}))
      << "the game model initialises after the settings store";

  const std::string log = app.dir().read("documents/debug.log");
  EXPECT_TRUE(log.starts_with("logstart:"));
  const auto begin = log.find(": init begin"), finished = log.find(": init finished");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(finished, std::string::npos);
  EXPECT_LT(begin, log.find("init mgr_settings"));
  // Initialisation does not follow creation here: mgr_audio is created before mgr_lang but
  // initialised after it.
  EXPECT_LT(log.find("init mgr_lang"), log.find("init mgr_audio"));
  EXPECT_LT(log.find("init mgr_game"), finished);
  EXPECT_TRUE(TaskEngine::bound());
}

TEST(App, FirstStartWritesVisionAndTheOverlayFollowsTheFlagWithinASecond) {
  VisionTree t;
  TestApp app({.resDir = t.res.path()});
  const json saved = json::parse(app.dir().read("documents/settings.jsn"));
  EXPECT_EQ(saved["Settings.Vision"], true);
  EXPECT_EQ(saved["launchTimes"], 1);
  ASSERT_TRUE(app.app().overlay());
  EXPECT_DOUBLE_EQ(app.app().overlay()->alpha, 0.2);
  EXPECT_TRUE(vision);

  vision = false;
  // The two steps straddle the one-second refresh at 60 frames a second: after 30 frames the old
  // state still shows, after 75 the task has run.
  app.engine().step(30);
  EXPECT_TRUE(app.app().overlay()->isVisible) << "not yet: the task runs once a second";
  app.engine().step(45);
  EXPECT_FALSE(app.app().overlay()->isVisible);
  vision = true;
  // A dialog opened later is covered again at the next refresh.
  auto dialog = qm::Group::create(app.engine().overlayLayer());
  app.engine().step(62);
  EXPECT_TRUE(app.app().overlay()->isVisible);
  // Being the last child means being drawn on top, so the refresh has to move the overlay behind
  // the newly added dialog in the list, not just make it visible.
  EXPECT_EQ(app.engine().overlayLayer().children().back(), app.app().overlay());
}

TEST(App, StoredVisionOffIsKeptAndShownWithinASecond) {
  VisionTree t;
  // The file has to be in place before the app starts, because start-up reads the store and fills
  // in what is unset. A stored false counts as set and survives, while launchTimes goes from 4 to
  // 5.
  TestApp app({.resDir = t.res.path(), .before = [](qm::Engine&, const TempDir& d) {
                 d.write("documents/settings.jsn", R"({"Settings.Vision": false, "launchTimes": 4})");
               }});
  EXPECT_FALSE(vision);
  EXPECT_EQ(mgr_settings::instance().getInt("launchTimes"), 5);
  app.engine().step(62);
  EXPECT_FALSE(app.app().overlay()->isVisible);
  // The flag outlives this app, so it is put back for tests that run later in the same process.
  vision = true;
}

TEST(App, SuspendWritesTheCloudCopyUnlessGuestAndStartClearsTheBadge) {
  VisionTree t;
  TestApp app({.resDir = t.res.path()});
  int uploads = 0;
  app.app().uploadSettings = [&] { ++uploads; };
  const auto copy = app.dir().path() / "tmp/settings.jsn";

  app.app().onSystem(qm::AppEvent::Suspend);  // before the player's choice: not a guest
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(uploads, 1);
  // Without this removal the copy from the first suspend would still be there and hide whether the
  // guest's suspend wrote one.
  std::filesystem::remove(copy);

  cfg::instance().guest = true;
  app.app().onSystem(qm::AppEvent::Suspend);
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(uploads, 1);
  EXPECT_NE(app.dir().read("documents/debug.log").find("applicationSuspend"), std::string::npos);

  qm::native<qm::SystemUi>().setBadge(5);
  // Resume alone clears the badge; the 5 set just before makes the change to 0 visible.
  app.app().onSystem(qm::AppEvent::Resume);
  EXPECT_EQ(qm::native<qm::SystemUi>().badge(), 0);
}

// A window's start: the first frame goes up after the language, the rest follows it in order.
TEST(App, DeferredStartRunsTheRestOnceTheFirstFrameIsShown) {
  VisionTree t;
  std::vector<std::string> events;
  App::Options opts;
  // Building the app now stops after what the first frame needs: stored language, overlay and a
  // sound manager that holds requests. The managers' init, the launch count and the device id wait
  // for the first step.
  opts.deferUntilShown = true;
  opts.managers.push_back(
      {"mgr_game",
       {.create = [&](App&) { return std::make_shared<int>(1); },
        .init =
            [&](App&) {
              events.push_back("init game " + std::to_string(static_cast<int>(
                                                  mgr_settings::instance().getInt("launchTimes"))));
            }}});
  TestApp app({.resDir = t.res.path(),
               .language = "",
               .app = opts,
               .before = [](qm::Engine&, const TempDir& d) {
                 d.write("documents/settings.jsn", R"({"launchTimes": 4, "lang": "zh"})");
               }});
  EXPECT_EQ(mgr_lang::instance().getLang(), "zh") << "the store is read before the first frame";
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mgr_settings::instance().getInt("launchTimes"), 4) << "counted behind the first frame";
  ASSERT_TRUE(app.app().overlay());
  EXPECT_TRUE(vision) << "an unset switch shows the overlay in the first frame";
  EXPECT_TRUE(mgr_audio::instance().holding());
  EXPECT_FALSE(std::filesystem::exists(app.documents() / "device.id")) << "written behind it";

  // One frame is enough: the remaining steps all run behind it, not spread over later frames.
  app.engine().step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"init game 5"}));
  EXPECT_FALSE(mgr_audio::instance().holding());
  const json saved = json::parse(app.dir().read("documents/settings.jsn"));
  EXPECT_EQ(saved["launchTimes"], 5);
  EXPECT_EQ(saved["Settings.Vision"], true);
  EXPECT_EQ(saved["Settings.Sound"], 1);
  const std::string id = app.dir().read("documents/device.id");
  EXPECT_FALSE(id.empty());
  // The id file and the saved "key" are both written in the deferred part and must agree, as must
  // the key of a new slot, which takes the same id.
  EXPECT_EQ(saved["key"], id) << "the saved store carries the device id";
  EXPECT_EQ(mgr_slotmanager::instance().newSlot().getKey(), id);
  const std::string log = app.dir().read("documents/debug.log");
  // Each step is searched from the start of the log and must lie beyond the one before it, so last
  // moves forward through the list. This pins the same order as an undeferred start.
  std::size_t last = log.find(": init begin");
  for (const char* step : {"init mgr_settings", "init mgr_lang", "init mgr_audio", "init mgr_beat",
                           "init mgr_game", "init finished"}) {
    const auto at = log.find(step);
    ASSERT_NE(at, std::string::npos) << step;
    EXPECT_GT(at, last) << step;
    last = at;
  }
  app.engine().step(60);
  EXPECT_EQ(app.engine().overlayLayer().children().back(), app.app().overlay()) << "the task runs";
}

// A sound device that cannot open behind the first frame: its log line, silence, and the rest
// of start-up goes on.
TEST(App, DeferredSoundDeviceThatFailsLogsAndTheStartGoesOn) {
  VisionTree t;
  // SDL takes a plain function pointer, so the lambda cannot capture. A static string is reachable
  // without a capture, but it keeps its text between runs of the test and is therefore cleared
  // first.
  static std::string sdlLog;
  sdlLog.clear();
  SDL_LogOutputFunction previous = nullptr;
  void* previousData = nullptr;
  SDL_LogGetOutputFunction(&previous, &previousData);
  SDL_LogSetOutputFunction(
      [](void*, int, SDL_LogPriority, const char* m) { sdlLog += std::string(m) + "\n"; }, nullptr);
  // An already open device would hide the failure. Closing it and naming a driver SDL does not
  // have makes the later opening fail.
  qm::audio::shutdown();
  setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  bool gameInit = false;
  {
    App::Options opts;
    opts.deferUntilShown = true;
    opts.managers.push_back({"mgr_game",
                             {.create = [](App&) { return std::make_shared<int>(1); },
                              .init = [&](App&) { gameInit = true; }}});
    TestApp app({.resDir = t.res.path(), .app = opts});
    // Asked for while the manager is still holding, so this sound is queued; the same call after
    // the failed opening finds no device and must simply return.
    mgr_audio::instance().playSound("click");  // waits for the device
    app.engine().step(1);
    EXPECT_FALSE(qm::audio::isOpen());
    EXPECT_FALSE(mgr_audio::instance().holding()) << "what waited is dropped, not kept for ever";
    mgr_audio::instance().playSound("click");
    EXPECT_TRUE(gameInit);
    EXPECT_EQ(json::parse(app.dir().read("documents/settings.jsn"))["launchTimes"], 1);
  }
  // Later tests in this process open sound with SDL's dummy driver, which needs no hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_LogSetOutputFunction(previous, previousData);
  EXPECT_NE(sdlLog.find("audio: no sound device"), std::string::npos) << sdlLog;
}

TEST(App, ForcedLanguageAndSettingsForTheScriptDriver) {
  VisionTree t;
  TestApp app({.resDir = t.res.path(), .language = "zh"});
  EXPECT_EQ(mgr_lang::instance().getLang(), "zh");
  // The engine's settings hook hands out the store as JSON, which lets a driver script read values
  // without knowing the settings manager.
  ASSERT_TRUE(app.engine().hooks().settings);
  EXPECT_EQ(app.engine().hooks().settings()["launchTimes"], 1);
}

}  // namespace
