// The pause and defeat dialogs over a battle, in the real game with the real layouts.
#include <gtest/gtest.h>

#include "app_layers.h"
#include "battle/pop_paused.h"
#include "toolkit/mgr_popup.h"
#include "core/mgr_settings.h"
#include "toolkit/tui_button.h"
#include "platform/core/engine.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// Each test starts with the whole app in scn_game and 30 frames already run. A dialog is shown
// through mgr_popup and its buttons are tapped as screen positions, and the outcome is read from
// the settings, the current scene and the list of open dialogs.
class BattleDialogs : public ::testing::Test {
 protected:
  BattleDialogs()
      : app({.firstScene = "scn_game",
             .before =
                 [](qm::Engine& engine, const TempDir&) {
               // Only names that have no scene yet get an empty one here, so a retreat can go to
               // them. The scn_dungeon registration after the loop is unconditional and so also
               // covers a scene that was already there.
               for (const char* name : {"scn_game", "scn_dungeon", "scn_ti"})
                 if (!engine.scenes().hasScene(name))
                   engine.scenes().registerScene(name, [] { return std::make_unique<qm::Scene>(); });
               // The real hub writes its own keys on arrival (day bonus, achievements) and
               // reopens the floor chooser; these tests look at what the battle writes.
               engine.scenes().registerScene("scn_dungeon", [] { return std::make_unique<qm::Scene>(); });
             },
             .layers = registerLayers}) {
    app.engine().step(30);
  }

  // The result is null when no dialog of that name is up or when it is not a LayoutDialog. The 40
  // frames let the fade run before anything is looked up or tapped.
  std::shared_ptr<LayoutDialog> open(const std::string& name, json params = nullptr) {
    mgr_popup::instance().show(name, dialogOptions("fade", std::move(params)));
    app.engine().step(40);
    return std::dynamic_pointer_cast<LayoutDialog>(mgr_popup::instance().dialog(name));
  }

  // The tap goes through the engine at the centre of the button's bounds, not straight to a
  // handler. A failed ASSERT leaves only this helper, and the calling test goes on.
  void tap(const std::shared_ptr<LayoutDialog>& d, const std::string& id) {
    auto b = d->tui->button(id);
    ASSERT_TRUE(b) << id;
    ASSERT_TRUE(b->isVisible) << id;
    auto c = b->contentBounds().centre();
    app.engine().tap(c.x, c.y);
    app.engine().step(4);
  }

  std::string scene() { return app.engine().scenes().currentSceneName(); }

  TestApp app;
};

TEST_F(BattleDialogs, RetreatGoesBackWithoutWritingAnything) {
  mgr_settings::instance().setInt("last.dungeon", 3);
  // The file is read after last.dungeon is set, so the setup's own change cannot count as
  // something the retreat wrote.
  const std::string before = app.dir().read("documents/settings.jsn");
  auto d = open("pop_paused");
  ASSERT_TRUE(d && d->tui);
  tap(d, "btnRetreat");
  app.engine().step(60);
  EXPECT_EQ(scene(), "scn_dungeon");
  EXPECT_EQ(app.dir().read("documents/settings.jsn"), before);
  EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());
}

TEST_F(BattleDialogs, RetreatFromThePeakReturnsToTheSideArea) {
  // The scene a retreat leads to depends on last.dungeon: 11 gives scn_ti, while 3 in the test
  // above gives scn_dungeon.
  mgr_settings::instance().setInt("last.dungeon", 11);
  tap(open("pop_paused"), "btnRetreat");
  app.engine().step(60);
  EXPECT_EQ(scene(), "scn_ti");
}

TEST_F(BattleDialogs, SoundButtonShowsTheSwitchThatApplies) {
  auto d = open("pop_paused");
  if (const char* shot = std::getenv("QM_SHOT_DIR")) app.engine().saveScreen(std::string(shot) + "/pop_paused.png");
  // The visible button names the present state: btnSoundOn shows while sound is on, and tapping it
  // turns both sound and music off. The second tap also proves the swap, because tap() fails on a
  // hidden button.
  EXPECT_TRUE(d->tui->button("btnSoundOn")->isVisible);
  EXPECT_FALSE(d->tui->button("btnSoundOff")->isVisible);
  tap(d, "btnSoundOn");
  EXPECT_EQ(mgr_settings::instance().getInt("Settings.Sound"), 0);
  EXPECT_EQ(mgr_settings::instance().getInt("Settings.Music"), 0);
  tap(d, "btnSoundOff");
  EXPECT_EQ(mgr_settings::instance().getInt("Settings.Sound"), 1);
  EXPECT_EQ(mgr_settings::instance().getInt("Settings.Music"), 1);
  tap(d, "btnContinue");
  app.engine().step(30);
  EXPECT_EQ(scene(), "scn_game");
  EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());
}

TEST_F(BattleDialogs, SurvivalDefeatKeepsTheBestWave) {
  std::vector<int> reported;
  pop_defeated::onSurvivalScore = [&](int best) { reported.push_back(best); };
  // With a best of 9, wave 12 raises the stored value to 12, while wave 5 leaves it at 9. The hook
  // gets the stored best each time, not the wave, hence 12 and then 9 at the end.
  struct Case {
    int best, wave, stored;
  };
  for (const Case& c : {Case{9, 12, 12}, Case{9, 5, 9}}) {
    mgr_settings::instance().setInt("survival.best", c.best);
    mgr_settings::instance().setInt("survival.count", 4);
    auto d = open("pop_defeated", {{"survivalmode", true}, {"level", c.wave}});
    ASSERT_TRUE(d && d->tui);
    if (const char* shot = std::getenv("QM_SHOT_DIR")) app.engine().saveScreen(std::string(shot) + "/pop_defeated.png");
    EXPECT_TRUE(d->tui->node("layerSurvival")->isVisible);
    EXPECT_EQ(mgr_settings::instance().getInt("survival.best"), c.stored);
    const std::string info = d->tui->label("lblInfo")->getText();
    // The text must name both the best and the wave. Only the second case tells them apart, with 9
    // and 5; in the first both are 12.
    EXPECT_NE(info.find(std::to_string(c.stored)), std::string::npos) << info;
    EXPECT_NE(info.find(std::to_string(c.wave)), std::string::npos) << info;
    // The dialog is closed and its frames run out, so the next case opens a new one under the same
    // name.
    mgr_popup::instance().hide(*d);
    app.engine().step(40);
  }
  EXPECT_EQ(reported, (std::vector<int>{12, 9}));
  // The hook refers to a local vector and is kept outside this test, so it is dropped before the
  // vector goes.
  pop_defeated::onSurvivalScore = nullptr;
}

TEST_F(BattleDialogs, FloorDefeatShowsNoSurvivalPanelAndLeads) {
  // Counting the calls shows that a defeat with survivalmode false never reports a score, even
  // after the dialog is left by btnBack.
  int reports = 0;
  pop_defeated::onSurvivalScore = [&](int) { ++reports; };
  mgr_settings::instance().setInt("last.dungeon", 2);
  auto d = open("pop_defeated", {{"survivalmode", false}, {"level", 2}});
  EXPECT_FALSE(d->tui->node("layerSurvival")->isVisible);
  tap(d, "btnBack");
  app.engine().step(90);
  EXPECT_EQ(scene(), "scn_dungeon");
  EXPECT_EQ(reports, 0);
  pop_defeated::onSurvivalScore = nullptr;
}

}  // namespace
