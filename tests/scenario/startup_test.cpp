// The real game starting headless over a fresh documents folder, as a new player would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "app_layers.h"
#include "core/enc.h"
#include "core/mgr_audio.h"
#include "core/mgr_lang.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

TEST(Startup, FirstStartInitialisesInOrderAndOpensTheSplash) {
  // The order shows in the debug log, which a developer's configuration turns on.
  TestApp app({.layers = registerLayers, .cfgOverrides = {{"debug", true}, {"debuglog", true}}});
  app.engine().step(2);
  EXPECT_EQ(app.engine().scenes().currentSceneName(), "scn_splash");

  const std::string log = app.dir().read("documents/debug.log");
  const auto begin = log.find("init begin"), finished = log.find("init finished");
  ASSERT_NE(begin, std::string::npos) << log;
  ASSERT_NE(finished, std::string::npos);
  std::size_t last = begin;
  for (const char* step : {"init mgr_settings", "init mgr_lang", "init mgr_audio", "init mgr_beat"}) {
    const auto at = log.find(step);
    ASSERT_NE(at, std::string::npos) << step;
    EXPECT_GT(at, last) << step;
    last = at;
  }
  EXPECT_GT(finished, last);

  const json saved = json::parse(app.dir().read("documents/settings.jsn"));
  EXPECT_EQ(saved["launchTimes"], 1);
  EXPECT_EQ(saved["Settings.Vision"], true);
  EXPECT_EQ(saved["Settings.Sound"], 1);
  EXPECT_FALSE(saved["key"].get<std::string>().empty()) << "the per-install device id";

  const auto shot = app.dir().path() / "splash.png";
  ASSERT_TRUE(app.engine().saveScreen(shot.string()));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u) << "a picture, not a blank frame";
}

// The shipped configuration is a release one: the settings file is written scrambled and the
// debug log of an earlier run is neither reset nor written.
TEST(Startup, ShippedConfigurationScramblesTheSettingsAndKeepsTheDebugLogQuiet) {
  TestApp app(
      {.before = [](qm::Engine&,
                    const TempDir& d) { d.write("documents/debug.log", "earlier run\r\n"); },
       .layers = registerLayers});
  app.engine().step(2);
  const std::string text = app.dir().read("documents/settings.jsn");
  EXPECT_TRUE(enc::isScrambled(text));
  EXPECT_EQ(mgr_settings::decodeContent(text)["launchTimes"], 1);
  EXPECT_EQ(app.dir().read("documents/debug.log"), "earlier run\r\n");
}

TEST(Startup, SecondStartCountsTheLaunchAndKeepsTheChosenLanguage) {
  TempDir keep;
  for (int run = 1; run <= 2; ++run) {
    TestApp app({.language = "", .before = [&](qm::Engine&, const TempDir& d) {
      if (run == 2) d.write("documents/settings.jsn", keep.read("settings.jsn"));
    }});
    if (run == 1) mgr_settings::instance().set("lang", "zh");
    EXPECT_EQ(mgr_settings::instance().getInt("launchTimes"), run);
    if (run == 2) EXPECT_EQ(mgr_lang::instance().getLang(), "zh");
    keep.write("settings.jsn", app.dir().read("documents/settings.jsn"));
  }
}

// What a start shows in its first frame, and the frame at which the main menu takes over.
struct StartSeen {
  std::vector<Uint32> firstFrame;
  int menuFrame = 0;
};

std::vector<Uint32> pixelsOf(qm::Engine& engine) {
  SDL_Surface* s = engine.captureScreen();
  std::vector<Uint32> px;
  if (!s) return px;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    px.insert(px.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return px;
}

int framesToMenu(qm::Engine& engine) {
  for (int f = 1; f < 600; ++f) {
    engine.step(1);
    if (engine.scenes().currentSceneName() == "scn_mainmenu")
      return static_cast<int>(engine.frameCount());
  }
  return 0;
}

// A window puts the splash up before the game model, the sound device and the rest of
// start-up, which follow behind it; the player sees the same first frame and the same splash.
TEST(Startup, DeferredStartShowsTheSameSplashFirstAndTheRestFollowsIt) {
  StartSeen plain;
  {
    TestApp app({.layers = registerLayers});
    app.engine().step(1);
    plain.firstFrame = pixelsOf(app.engine());
    plain.menuFrame = framesToMenu(app.engine());
  }
  ASSERT_FALSE(plain.firstFrame.empty());
  ASSERT_GT(plain.menuFrame, 0);

  StartSeen deferred;
  struct {
    std::string scene;
    bool gameLoaded = true, soundsHeld = false;
  } atShown;
  App::Options options;
  options.deferUntilShown = true;
  TestApp app({.app = options,
               .before =
                   [&](qm::Engine& e, const TempDir&) {
                     // Comes before the App's own deferred steps.
                     e.whenShown([&] {
                       atShown.scene = e.scenes().currentSceneName();
                       atShown.gameLoaded = !mgr_game::instance().dungeonData().empty();
                       atShown.soundsHeld = mgr_audio::instance().holding();
                       deferred.firstFrame = pixelsOf(e);
                     });
                   },
               .layers = registerLayers});
  EXPECT_TRUE(mgr_game::instance().dungeonData().empty());
  app.engine().step(1);
  EXPECT_EQ(atShown.scene, "scn_splash");
  EXPECT_FALSE(atShown.gameLoaded);
  EXPECT_TRUE(atShown.soundsHeld) << "the splash's sound waits for the device";
  EXPECT_TRUE(deferred.firstFrame == plain.firstFrame) << "the first frame is the splash as before";

  EXPECT_FALSE(mgr_game::instance().dungeonData().empty());
  EXPECT_EQ(mgr_audio::instance().decodedSounds(), 1u)
      << "the logo sound played once the device opened";
  const json saved = mgr_settings::decodeContent(app.dir().read("documents/settings.jsn"));
  EXPECT_EQ(saved["launchTimes"], 1);
  EXPECT_EQ(saved["Settings.Vision"], true);
  EXPECT_EQ(saved["role.level"], 1) << "the game model's first-run defaults";
  deferred.menuFrame = framesToMenu(app.engine());
  EXPECT_EQ(deferred.menuFrame, plain.menuFrame) << "the splash lasts as long";
}

}  // namespace
