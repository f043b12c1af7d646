// Hub screens over the real start-up: the settings dialog's switches reach the store, the
// music and the Vision overlay at once; the upgrade dialog's close uploads the cloud copy.
#include <gtest/gtest.h>

#include "app_layers.h"
#include "toolkit/layout_dialog.h"
#include "core/mgr_audio.h"
#include "core/cfg.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "support/test_app.h"

namespace {

// An ASSERT in this void helper ends the helper, not the test: with a null button the failure is
// recorded, no tap is sent, and the caller goes on. The tap is aimed at the centre of what the
// button draws, and three frames follow so its handler has run before the next check.
void tap(qm::Engine& engine, const std::shared_ptr<TuiButton>& b) {
  ASSERT_TRUE(b);
  const auto c = b->button->contentBounds().centre();
  engine.tap(c.x, c.y);
  engine.step(3);
}

struct Settings {
  App::Options options() {
    App::Options o;
    addToolkitManagers(o);
    addGameManagers(o);
    return o;
  }
  // Over a blank scene, so that nothing of the start-up's own road opens meanwhile.
  TestApp app{{.firstScene = "scn_blank", .app = options(), .before = [](qm::Engine& engine, const TempDir&) {
                 // registerLayers needs an options argument, but options() has already added the
                 // managers, so this one is dropped and just the call's work on the engine is
                 // kept.
                 App::Options unused;
                 registerLayers(engine, unused);
                 // The name must equal firstScene above, and the scene has to be registered in
                 // this hook, before start-up goes to it.
                 engine.scenes().registerScene("scn_blank", [] { return std::make_unique<qm::Scene>(); });
               }}};
  std::vector<std::string> sounds;

  // The sound hook is set before the dialog is shown, so every id played from then on lands in
  // `sounds`. Thirty frames let the drop from the top finish before buttons are tapped by
  // position. The result is null if the dialog did not open or is not a LayoutDialog, which is why
  // callers assert it.
  std::shared_ptr<LayoutDialog> open(const std::string& name = "pop_settings", const nlohmann::json& params = nullptr) {
    mgr_game::instance().sound = [this](const std::string& id) { sounds.push_back(id); };
    mgr_popup::instance().show(name, dialogOptions("fromTop", params));
    app.engine().step(30);
    return std::dynamic_pointer_cast<LayoutDialog>(mgr_popup::instance().dialog(name));
  }
  bool shows(const std::shared_ptr<LayoutDialog>& d, const std::string& id) {
    return d->tui->button(id)->effectivelyVisible();
  }
};

TEST(HubSettings, MusicSwitchStopsAndRestartsTheMenuMusic) {
  Settings s;
  auto& engine = s.app.engine();
  auto d = s.open();
  ASSERT_TRUE(d);
  EXPECT_TRUE(s.shows(d, "btnMusicOff"));
  EXPECT_FALSE(s.shows(d, "btnMusicOn"));
  // A build may not have the menu music playing here. That is noted before the first tap, and the
  // restart is checked just when there was something to restart; the stored values and the buttons
  // are checked either way.
  const bool audible = mgr_audio::instance().musicId() == "mainmenu";

  tap(engine, d->tui->button("btnMusicOff"));
  EXPECT_EQ(mgr_settings::instance().get("Settings.Music"), 0);
  EXPECT_EQ(mgr_audio::instance().musicId(), "");
  EXPECT_TRUE(s.shows(d, "btnMusicOn"));
  EXPECT_FALSE(s.shows(d, "btnMusicOff"));
  EXPECT_TRUE(s.sounds.empty());

  tap(engine, d->tui->button("btnMusicOn"));
  EXPECT_EQ(mgr_settings::instance().get("Settings.Music"), 1);
  if (audible) EXPECT_EQ(mgr_audio::instance().musicId(), "mainmenu");
  // The list covers both taps: one click in all means that switching off added none.
  EXPECT_EQ(s.sounds, std::vector<std::string>{"click"});
}

TEST(HubSettings, SoundOffIsSilentAndSoundOnClicks) {
  Settings s;
  auto d = s.open();
  ASSERT_TRUE(d);
  tap(s.app.engine(), d->tui->button("btnSoundsOff"));
  EXPECT_EQ(mgr_settings::instance().get("Settings.Sound"), 0);
  EXPECT_TRUE(s.sounds.empty());
  EXPECT_TRUE(s.shows(d, "btnSoundsOn"));
  tap(s.app.engine(), d->tui->button("btnSoundsOn"));
  EXPECT_EQ(mgr_settings::instance().get("Settings.Sound"), 1);
  EXPECT_EQ(s.sounds, std::vector<std::string>{"click"});
  EXPECT_TRUE(s.shows(d, "btnSoundsOff"));
}

TEST(HubSettings, VisionOffHidesTheOverlayWithinASecond) {
  {
    Settings s;
    auto& engine = s.app.engine();
    auto d = s.open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(s.app.app().overlay());
    // The overlay must be seen showing first, otherwise the hidden state checked below would prove
    // nothing.
    engine.step(70);
    EXPECT_TRUE(s.app.app().overlay()->isVisible);
    EXPECT_EQ(d->tui->label("lblGameCenter")->getText(), "Player: NaN");
    tap(engine, d->tui->button("btnVisionOff"));
    // The flag turns within the three frames of the tap, while the overlay itself is given 65 more
    // frames to follow.
    EXPECT_FALSE(vision);
    EXPECT_TRUE(s.shows(d, "btnVisionOn"));
    engine.step(65);
    EXPECT_FALSE(s.app.app().overlay()->isVisible);
    EXPECT_FALSE(mgr_settings::instance().getBool("Settings.Vision"));
    tap(engine, d->tui->button("btnClose"));
    engine.step(30);
    EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());
  }
}

TEST(HubSettings, ShowsThePlayersGameNetworkIdInsideItsFrame) {
  for (const std::string id : {"G:1234", "G:1234567890123456789012345678901234567890"}) {
    SCOPED_TRACE(id);
    Settings s;
    // Set before the dialog opens. The text must keep the whole id, so cutting the 40 digits short
    // would fail as surely as running out of the panel at the left or right.
    s.app.app().gcPlayerId = [id] { return id; };
    auto d = s.open();
    ASSERT_TRUE(d);
    auto label = d->tui->label("lblGameCenter");
    EXPECT_EQ(label->getText(), "Player: " + id);
    const auto text = label->contentBounds();
    const auto frame = d->tui->tui_all("sprPanel")->contentBounds();
    EXPECT_GE(text.xMin, frame.xMin);
    EXPECT_LE(text.xMax, frame.xMax);
  }
}



TEST(HubUpgrade, EveryCloseUploadsTheCloudCopyUnlessAGuestPlays) {
  Settings s;
  int uploads = 0;
  s.app.app().uploadSettings = [&] { ++uploads; };
  struct Case {
    std::optional<bool> guest;
    int uploads;
  } cases[] = {{std::nullopt, 1}, {false, 1}, {true, 0}};
  // One app serves all cases, so the counter starts again each time; without that the second case
  // would count 2. Equality also catches a close that uploads twice. An unset guest uploads as a
  // signed-in player does: just a definite true stops it.
  for (const auto& c : cases) {
    uploads = 0;
    cfg::instance().guest = c.guest;
    auto d = s.open("pop_equipupgrade", {{"equip", "weapon"}});
    ASSERT_TRUE(d);
    tap(s.app.engine(), d->tui->button("btnClose"));
    s.app.engine().step(30);
    EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());
    EXPECT_EQ(uploads, c.uploads) << (c.guest ? (*c.guest ? "guest" : "signed in") : "not chosen");
  }
}

}  // namespace

// The icon frames are drawn small and scaled up, as the hub's dungeon icons are: a row's icon must
// read at a glance, not as a speck beside its title.
TEST(HubAchievements, RowIconsAreDrawnLargeEnoughToRead) {
  Settings s;
  s.app.engine().scenes().gotoScene("scn_achievement");
  s.app.engine().step(60);
  auto icon = s.app.engine().stage().findById("layerIcon");
  ASSERT_TRUE(icon);
  const auto b = icon->contentBounds();
  EXPECT_GE(b.xMax - b.xMin, 48);
  EXPECT_GE(b.yMax - b.yMin, 48);
}
