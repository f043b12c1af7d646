// The road a new player walks: splash, main menu, start choice, opening story, hub, floor
// chooser and the battle's scene change, in the real game with the real layouts.
#include <gtest/gtest.h>

#include "app_layers.h"
#include "core/cfg.h"
#include "toolkit/mgr_popup.h"
#include "core/mgr_settings.h"
#include "toolkit/tui_button.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "platform/core/script_driver.h"
#include "screens/scn_dungeon.h"
#include "screens/scn_lang.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// The battle is someone else's scene; where it is not in the build, a stand-in notes its
// parameters so the road can be checked up to the change.
json lastBattleParams;
// Stores the parameters outside itself because the engine creates and owns the scene. They stay
// null where the build has its own battle scene.
class BattleStandIn final : public qm::Scene {
  void onCreate(const qm::SceneEvent& e) override { lastBattleParams = e.params; }
};

class MainRoad : public ::testing::Test {
 protected:
  // Null settings write no file, which makes a new player. The scene parameter lets a derived
  // fixture begin further along the road.
  explicit MainRoad(json settings = nullptr, std::string first = "scn_splash")
      : app({.firstScene = std::move(first),
             .before =
                 [settings](qm::Engine& engine, const TempDir& dir) {
                   // The variable outlives a test, so parameters from an earlier one must not pass
                   // for this one's.
                   lastBattleParams = nullptr;
                   if (!engine.scenes().hasScene("scn_game"))
                     engine.scenes().registerScene("scn_game", [] { return std::make_unique<BattleStandIn>(); });
                   if (!settings.is_null()) dir.write("documents/settings.jsn", settings.dump());
                 },
             .layers = registerLayers}),
        driver(app.engine()) {}

  std::string scene() const { return app.engine().scenes().currentSceneName(); }
  void ms(double t) { app.engine().step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  // Fails with the driver's own answer when the id cannot be tapped. As the ASSERT leaves just
  // this helper, the caller goes on to its next check.
  void tapId(const std::string& id) {
    const std::string answer = driver.execute("tap-id " + id);
    ASSERT_TRUE(answer.starts_with("ok")) << answer;
    ms(900);  // a dialog's 300 ms and a scene change's 400 ms
  }
  // The first node with this id that carries a text, or an empty string when there is none.
  std::string labelText(const std::string& id) {
    const json dump = driver.dump();
    for (const auto& n : dump["nodes"])
      if (n["id"] == id && n.contains("text")) return n["text"];
    return "";
  }

  // Must stay above driver: members are built in the order of declaration, and the driver is given
  // this app's engine.
  TestApp app;
  qm::ScriptDriver driver;
};

TEST_F(MainRoad, NewGuestGoesFromSplashThroughTheSkippedStoryToTheHub) {
  ms(2600);
  EXPECT_EQ(scene(), "scn_splash") << "the splash holds until its logo chain ends at 2720 ms";
  // Brings the clock to 3500 ms: the logo chain's 2720 and a scene change of 400 make 3120, so the
  // menu is up with some time to spare.
  ms(900);
  ASSERT_EQ(scene(), "scn_mainmenu");
  EXPECT_FALSE(labelText("lblVer").empty());

  tapId("btnPlay");
  ASSERT_EQ(mgr_popup::instance().openDialogs(), std::vector<std::string>{"pop_login"});
  tapId("btnGuest");
  ASSERT_EQ(scene(), "scn_opening");
  // The guest value is optional, and an unset one does not equal true, so this also proves that a
  // choice was recorded.
  EXPECT_EQ(cfg::instance().guest, true);

  tapId("btnSkip");
  ms(1000);
  EXPECT_EQ(scene(), "scn_dungeon");
  // Skipping marks the story as seen just as watching it does.
  EXPECT_TRUE(mgr_settings::instance().getBool("opening"));
  EXPECT_FALSE(mgr_game::instance().getTour(1)) << "the first talk waits for the player";
}

// Start-up, the menu, the story and the hub name every resource they ask for.
TEST(MainRoadResources, NoScreenAsksForAnUnnamedResource) {
  ::testing::internal::CaptureStdout();
  {
    // The capture starts before the app is built and is read after this block has destroyed it, so
    // messages from start-up and from closing down are both included.
    TestApp app({.before =
                     [](qm::Engine& engine, const TempDir&) {
                       if (!engine.scenes().hasScene("scn_game"))
                         engine.scenes().registerScene(
                             "scn_game", [] { return std::make_unique<BattleStandIn>(); });
                     },
                 .layers = registerLayers});
    qm::ScriptDriver driver(app.engine());
    auto ms = [&](double t) { app.engine().step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); };
    ms(3500);
    for (const char* id : {"btnPlay", "btnGuest", "btnSkip"}) {
      // EXPECT rather than ASSERT, so a failed tap does not end the walk and the output is still
      // collected.
      EXPECT_TRUE(driver.execute(std::string("tap-id ") + id).starts_with("ok")) << id;
      ms(1000);
    }
    EXPECT_EQ(app.engine().scenes().currentSceneName(), "scn_dungeon");
  }
  const std::string out = ::testing::internal::GetCapturedStdout();
  // On failure the message shows up to 300 characters from the first refusal, enough to see which
  // name was asked for.
  EXPECT_EQ(out.find("refused resource name"), std::string::npos) << out.substr(
      out.find("refused resource name") == std::string::npos ? 0
                                                             : out.find("refused resource name"),
      300);
}

TEST_F(MainRoad, ClosingTheStartChoiceKeepsTheMenu) {
  ms(3500);
  tapId("btnPlay");
  tapId("btnClose");
  ms(500);
  EXPECT_EQ(scene(), "scn_mainmenu");
  EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());
  // Closing is not a choice: the value must stay unset, which differs from false.
  EXPECT_FALSE(cfg::instance().guest.has_value());
}

class StoryOnce : public MainRoad {
 protected:
  // The hub's first talks are already done, so nothing covers the menu afterwards.
  StoryOnce() : MainRoad(json{{"tour.1", true}, {"tour.2", true}, {"tour.11", true}}, "scn_opening") {}
};

TEST_F(StoryOnce, UnskippedStoryEndsWithItsLastLineThenNeverShowsAgain) {
  // Six lines: the last one ends at 5 x 2000 + 6500 ms.
  ms(16300);
  // 16300 ms is 200 short of the last line's end at 16500. The further 1000 ms go past it and
  // cover the scene change as well.
  EXPECT_EQ(scene(), "scn_opening");
  EXPECT_FALSE(mgr_settings::instance().getBool("opening"));
  ms(1000);
  EXPECT_EQ(scene(), "scn_dungeon");
  EXPECT_TRUE(mgr_settings::instance().getBool("opening"));

  // The menu's guest choice led a new player to the story; with the flag stored it must lead
  // straight to the hub.
  app.engine().scenes().gotoScene("scn_mainmenu");
  ms(500);
  tapId("btnPlay");
  tapId("btnGuest");
  ms(500);
  EXPECT_EQ(scene(), "scn_dungeon");
}

TEST_F(StoryOnce, NoTwoLinesOfTheStoryOverlap) {
  // 170 steps of 100 ms are 17 s, a little more than the story's 16.5 s. The loop ends sooner if
  // the scene changes.
  for (int step = 0; step < 170 && scene() == "scn_opening"; ++step) {
    // Fetched again at each step, since the scene does not outlive the change to the hub.
    auto* opening = dynamic_cast<scn_opening*>(app.engine().scenes().currentScene());
    ASSERT_TRUE(opening && opening->tui);
    std::vector<std::pair<int, qm::Bounds>> seen;
    for (int n = 1; n <= opening->lineCount(); ++n) {
      auto line = opening->tui->label("lblIntro_" + std::to_string(n));
      // A line faded to 0.05 or less counts as gone, so two lines may share a place while one is
      // practically invisible.
      if (line && line->effectiveAlpha() > 0.05) seen.emplace_back(n, line->contentBounds());
    }
    for (size_t i = 0; i < seen.size(); ++i)
      for (size_t k = i + 1; k < seen.size(); ++k) {
        const auto& a = seen[i].second;
        const auto& b = seen[k].second;
        // Compares heights alone, whatever the horizontal position. The comparisons are strict, so
        // lines that just touch, such as 10 to 20 and 20 to 30, do not overlap.
        EXPECT_FALSE(a.yMin < b.yMax && b.yMin < a.yMax)
            << "lines " << seen[i].first << " and " << seen[k].first << " at " << step * 100 << " ms";
      }
    ms(100);
  }
}

TEST_F(MainRoad, LanguageSwitchesToChineseAndBack) {
  ms(3500);
  const std::string english = labelText("lblPlay");
  ASSERT_EQ(english, "Play");
  tapId("btnLang");
  ASSERT_EQ(scene(), "scn_lang");
  tapId("btnCn");
  // Choosing a language returns to the menu, whose label must already be in the new language
  // without a restart.
  ASSERT_EQ(scene(), "scn_mainmenu");
  EXPECT_EQ(mgr_settings::instance().getStr("lang"), "zh");
  EXPECT_EQ(labelText("lblPlay"), "开始游戏");
  tapId("btnLang");
  tapId("btnEn");
  EXPECT_EQ(mgr_settings::instance().getStr("lang"), "en");
  EXPECT_EQ(labelText("lblPlay"), english);
}

class HubRoad : public MainRoad {
 protected:
  HubRoad()
      : MainRoad(json{{"opening", true}, {"tour.1", true}, {"tour.2", true}, {"tour.11", true}}, "scn_dungeon") {}
};

TEST_F(HubRoad, DungeonOneFloorOneStartsItsBattle) {
  // The rows come from the game's tables, so without them there is nothing to tap.
  if (!mgr_game::instance().findDungeon(1)) GTEST_SKIP() << "no dungeon table in this build";
  ms(600);
  auto* hub = dynamic_cast<scn_dungeon*>(app.engine().scenes().currentScene());
  ASSERT_TRUE(hub && hub->list);
  ASSERT_GE(hub->list->count(), 5);
  // Index 4 is the fifth row, the one scrollTo(5) brings into view. Its centre is read after the
  // scroll, as the row's place on the screen changes.
  auto go = hub->list->layerItems[4]->tui->button("btnDungeon");
  ASSERT_TRUE(go);
  hub->list->scrollTo(5);
  ms(500);
  const auto c = go->contentBounds().centre();
  app.engine().tap(c.x, c.y);
  ms(500);
  ASSERT_EQ(mgr_popup::instance().openDialogs(), std::vector<std::string>{"pop_dungeon"});
  EXPECT_EQ(mgr_settings::instance().getInt("last.dungeon"), 1);

  tapId("btnFloor");  // the only open floor of a new game
  ms(500);
  EXPECT_EQ(scene(), "scn_game");
  // Null means that the build's own battle scene ran and noted nothing; otherwise the dungeon and
  // the floor must both have been passed on.
  if (!lastBattleParams.is_null()) EXPECT_EQ(lastBattleParams, (json{{"id", 1}, {"floorId", 1}}));
}

TEST_F(HubRoad, ReturningWithPopIdxReopensThatFloorChooser) {
  // popIdx names the dungeon whose chooser the hub opens by itself, without a tap on a row.
  app.engine().scenes().gotoScene("scn_dungeon", {.params = {{"popIdx", 4}}});
  ms(600);
  if (!mgr_game::instance().findDungeon(4)) GTEST_SKIP() << "no dungeon table in this build";
  EXPECT_EQ(mgr_popup::instance().openDialogs(), std::vector<std::string>{"pop_dungeon"});
  EXPECT_EQ(mgr_settings::instance().getInt("last.dungeon"), 4);
}

}  // namespace
