// The real game starting headless over a fresh documents folder, as a new player would.
#include <gtest/gtest.h>

#include "app_layers.h"
#include "core/enc.h"
#include "core/mgr_lang.h"
#include "core/mgr_settings.h"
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

}  // namespace
