// The hub in the real game: its first visit, the side-area row and the daily bonus.
#include <gtest/gtest.h>

#include "app_layers.h"
#include "core/cfg.h"
#include "toolkit/mgr_msgbox.h"
#include "core/mgr_plugin.h"
#include "core/mgr_settings.h"
#include "toolkit/tui_button.h"
#include "game/mgr_game.h"
#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "toolkit/layout_dialog.h"
#include "screens/scn_dungeon.h"
#include "screens/screen_nav.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// The settings of a player who has seen the story and the hub's first talks. Without the tour
// flags the hub opens as FreshHub shows it, with five of its buttons hidden.
const json kTalksDone = {{"opening", true}, {"tour.1", true}, {"tour.2", true}, {"tour.11", true}};

class Hub : public ::testing::Test {
 protected:
  // The settings are written to the file before start-up, so the game loads them as it would a
  // player's own save. An empty scene is registered as the main menu to give the tests somewhere
  // to leave for. The 800 ms at the end let the hub finish entering before a test body runs.
  explicit Hub(json settings = kTalksDone)
      : app({.firstScene = "scn_dungeon",
             .before =
                 [settings](qm::Engine& engine, const TempDir& dir) {
                   engine.scenes().registerScene("scn_mainmenu", [] { return std::make_unique<qm::Scene>(); });
                   dir.write("documents/settings.jsn", settings.dump());
                 },
             .layers = registerLayers}) {
    ms(800);
  }
  // Rounds down and adds a frame, so at least the asked time passes and ms(0) still steps once.
  void ms(double t) { app.engine().step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  // Valid just while the hub is the current scene: the cast is not checked, so after a scene
  // change tests ask for currentSceneName() instead.
  scn_dungeon& hub() { return *dynamic_cast<scn_dungeon*>(app.engine().scenes().currentScene()); }
  void tap(const qm::DisplayObject& o) {
    const auto c = o.contentBounds().centre();
    app.engine().tap(c.x, c.y);
    ms(500);
  }
  // Requires the button's own visible flag before tapping, so a hidden button is reported by its
  // id rather than as a tap without effect.
  void tapButton(const std::string& id) {
    auto b = hub().tui->button(id);
    ASSERT_TRUE(b && b->isVisible) << id;
    tap(*b);
  }
  // The last box in the manager's list, or null when none is open.
  std::shared_ptr<MsgBox> box() {
    const auto& boxes = mgr_msgbox::instance().boxes();
    return boxes.empty() ? nullptr : boxes.back();
  }
  // With the wait inside tap() this takes about 900 ms, enough for the box to close, so the next
  // box() does not find the old one.
  void answer(bool ok) {
    auto b = box();
    ASSERT_TRUE(b);
    tap(ok ? *b->okNode : *b->cancelNode);
    ms(400);
  }
  std::string bonusLabel() { return hub().tui->label("lblBonusCount")->getText(); }
  // Static, so that a derived fixture can call it while building the settings, before Hub itself
  // exists. The form is the one stored in "bonusday", such as 19991231.
  static std::string today() { return qm::formatLocalTime("%Y%m%d", qm::unixTime()); }

  TestApp app;
};

TEST_F(Hub, FirstBonusIsTheRatingOfferThenAdsFollow) {
  EXPECT_EQ(bonusLabel(), "10");
  // Later sums are relative to this, so the test does not depend on what a new player starts with.
  // The road is +0 for declining, +200 for the rating, then +50 for each ad, while the label goes
  // 10, 9, 8, 7.
  const auto coins = mgr_game::instance().getCoins();
  tapButton("btnBonus");
  ASSERT_TRUE(box());
  answer(false);
  EXPECT_EQ(mgr_game::instance().getCoins(), coins) << "declining changes nothing";
  EXPECT_FALSE(mgr_settings::instance().getBool("bonus.review"));

  tapButton("btnBonus");
  answer(true);
  EXPECT_EQ(mgr_game::instance().getCoins(), coins + 200) << "no coin factor on the bonus";
  EXPECT_TRUE(mgr_settings::instance().getBool("bonus.review"));
  EXPECT_EQ(mgr_settings::instance().getInt("bonuscount"), 9);
  EXPECT_EQ(bonusLabel(), "9");

  tapButton("btnBonus");  // the ad offer now; the desktop bridge rewards 100 ms after asking
  // The wait in answer() outlasts the bridge's 100 ms, so the reward has been paid by the next
  // line.
  answer(true);
  EXPECT_EQ(mgr_game::instance().getCoins(), coins + 250);
  EXPECT_EQ(bonusLabel(), "8");
  // Neither event may pay: the first comes from an ad network but reports the showing, the second
  // is an earnReward from another phase. The ttad event that follows pays without any box being
  // answered.
  mgr_plugin::instance().onPluginEvent("phase:vungle|action:showRewarded|result:true");
  mgr_plugin::instance().onPluginEvent("phase:other|action:earnReward");
  EXPECT_EQ(mgr_game::instance().getCoins(), coins + 250) << "only an ad network's earnReward pays";
  mgr_plugin::instance().onPluginEvent("phase:ttad|action:earnReward");
  EXPECT_EQ(mgr_game::instance().getCoins(), coins + 300);
  EXPECT_EQ(bonusLabel(), "7");

  app.engine().scenes().gotoScene("scn_mainmenu");
  ms(600);
  mgr_plugin::instance().onPluginEvent("phase:ttad|action:earnReward");
  EXPECT_EQ(mgr_game::instance().getCoins(), coins + 300) << "no hub, no payment";
}

class HubDayOver : public Hub {
 protected:
  // Today's date keeps the hub from starting a new day, which would put the count back to 10. The
  // count of -1 shows that the label stops at zero.
  HubDayOver() : Hub([] {
    json s = kTalksDone;
    s["bonusday"] = today();
    s["bonuscount"] = -1;
    return s;
  }()) {}
};

TEST_F(HubDayOver, CountBelowZeroShowsZeroAndOnlyTheNoticeOpens) {
  EXPECT_EQ(bonusLabel(), "0");
  tapButton("btnBonus");
  auto b = box();
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->okNode->isVisible);
  EXPECT_FALSE(b->cancelNode->isVisible) << "the day's notice has only OK";
  answer(true);
  // The rating had not been taken, so it would have been the next offer; the flag staying false
  // shows that the notice came in its place.
  EXPECT_FALSE(mgr_settings::instance().getBool("bonus.review"));
}

class HubNewDay : public Hub {
 protected:
  // A spent count under an old date: the new day must both refill it and store today's date, or
  // the refill would come again at the next visit.
  HubNewDay() : Hub([] {
    json s = kTalksDone;
    s["bonusday"] = "19991231";
    s["bonuscount"] = 0;
    s["testmode"] = true;
    return s;
  }()) {}
};

TEST_F(HubNewDay, ANewDayStartsAtTenAndTestModeSkipsTheRating) {
  EXPECT_EQ(bonusLabel(), "10");
  EXPECT_EQ(mgr_settings::instance().getStr("bonusday"), today());
  tapButton("btnBonus");
  answer(true);
  // Accepting the rating sets this flag, as the first bonus test shows, so false after OK means
  // that another offer was opened.
  EXPECT_FALSE(mgr_settings::instance().getBool("bonus.review")) << "the ad offer came first";
}

class FreshHub : public Hub {
 protected:
  // The story is done but no tour is, so the hub's first talk is due.
  FreshHub() : Hub(json{{"opening", true}}) {}
};

TEST_F(FreshHub, FirstVisitTalksAndHidesTheFiveButtons) {
  // The button inside each layer is hidden while the layer stays at half alpha, so the player sees
  // the place but cannot press it. The ids are spelt as in the layout.
  for (const char* id : {"btnInventroy", "btnEquipment", "btnSpell", "btnAchivement", "btnShop"})
    EXPECT_FALSE(hub().tui->tui_all(id)->isVisible) << id;
  for (const char* id : {"layerInventroy", "layerEquipment", "layerSpell", "layerAchivement", "layerShop"})
    EXPECT_DOUBLE_EQ(hub().tui->tui_all(id)->alpha, 0.5) << id;
  EXPECT_FALSE(mgr_game::instance().getTour(1));
}

TEST_F(Hub, GuestAtTheSideAreaIsAskedToSignIn) {
  // Set after the hub is already up, so the row has to look at it when tapped.
  cfg::instance().guest = true;
  auto& rows = hub().list->layerItems;
  ASSERT_GE(rows.size(), 3u);
  // scrollTo counts from 1 and layerItems from 0, so both mean the third row here. It is scrolled
  // into view first because the tap goes to a point on the screen.
  hub().list->scrollTo(3);
  ms(500);
  tap(*rows[2]->tui->button("btnTi"));
  ASSERT_TRUE(box()) << "the sign-in question";
  const auto place = rows[2]->tui->label("lblName")->getText();
  EXPECT_NE(box()->tui->label("lblMsg")->getText().find(place), std::string::npos)
      << "the question names the place the row shows: " << place;
  answer(true);
  ms(600);
  EXPECT_EQ(app.engine().scenes().currentSceneName(), "scn_mainmenu");
}

TEST_F(Hub, SignedInLowLevelStaysWithATip) {
  cfg::instance().guest = false;
  std::vector<std::string> tips;
  // Replaces the view of tips with a recorder. Expecting the exact list below means one tip, shown
  // once, and no message box.
  mgr_game::instance().tipView = [&](const std::string& key, const std::vector<std::string>&) { tips.push_back(key); };
  hub().list->scrollTo(3);
  ms(500);
  tap(*hub().list->layerItems[2]->tui->button("btnTi"));
  EXPECT_FALSE(box());
  EXPECT_EQ(tips, std::vector<std::string>{"tip.ti_lowlevel"});
  EXPECT_EQ(app.engine().scenes().currentSceneName(), "scn_dungeon");
}

TEST_F(Hub, LeavingKeepsTheListPosition) {
  hub().list->scrollView->setContentPosition(0, -300);
  // Read back rather than taken as -300, since the view may limit the position; the value stored
  // on leaving must equal the position really reached.
  const double y = hub().list->scrollView->contentPosition().y;
  if (y == 0) GTEST_SKIP() << "the rows fit the view in this build";
  app.engine().scenes().gotoScene("scn_mainmenu");
  ms(200);
  EXPECT_EQ(mgr_settings::instance().getInt("dungeon.scroll"), y);
}

}  // namespace

namespace {

class HubDialogs : public Hub {
 protected:
  HubDialogs() : Hub([] {
    json s = kTalksDone;
    // Writes "dungeon.1.1" to "dungeon.1.4", so floor 5 is the next one to play.
    for (int f = 1; f <= 4; ++f) s["dungeon.1." + std::to_string(f)] = true;
    return s;
  }()) {
    // Empty scenes under the names the dialogs lead to; the tests check just which scene was
    // reached.
    for (const char* name : {"scn_game", "scn_shop"})
      app.engine().scenes().registerScene(name, [] { return std::make_unique<qm::Scene>(); });
  }
  std::shared_ptr<LayoutDialog> dialog(const std::string& name) {
    return std::dynamic_pointer_cast<LayoutDialog>(mgr_popup::instance().dialog(name));
  }
};

TEST_F(HubDialogs, FloorChooserShowsClearedOpenAndClosedFloors) {
  scn_dungeon::openFloorChooser(1);
  ms(500);
  auto d = dialog("pop_dungeon");
  ASSERT_TRUE(d && d->tui);
  // With four floors cleared, 1 to 4 have the check mark and a button, 5 has a button and the
  // focus, and 6 to 9 have the lock and are dimmed to 0.4.
  for (int f = 1; f <= 9; ++f) {
    auto floor = d->tui->node("layerFloor" + std::to_string(f));
    ASSERT_TRUE(floor) << f;
    EXPECT_EQ(floor->tui_all("sprCheck")->isVisible, f <= 4) << f;
    EXPECT_EQ(floor->tui_all("btnFloor")->isVisible, f <= 5) << f;
    EXPECT_EQ(floor->tui_all("layerLock")->isVisible, f > 5) << f;
    EXPECT_EQ(floor->tui_all("layerFocus")->isVisible, f == 5) << f;
    EXPECT_DOUBLE_EQ(floor->alpha, f <= 5 ? 1.0 : 0.4) << f;
  }
  tap(*d->tui->node("layerFloor5")->button("btnFloor"));
  ms(600);
  EXPECT_EQ(app.engine().scenes().currentSceneName(), "scn_game");
}

TEST_F(HubDialogs, SurvivalSpendsOneKeyAndCountsTheRun) {
  auto& game = mgr_game::instance();
  game.insertToInventroy("item114", 1);
  // Starting from 3 tells adding one apart from writing 1.
  mgr_settings::instance().set("survival.count", 3);
  showDialog("pop_survival", modalOptions("fade", 1));
  ms(500);
  auto d = dialog("pop_survival");
  ASSERT_TRUE(d && d->tui);
  tap(*d->tui->button("btnEnter"));
  ms(600);
  EXPECT_EQ(app.engine().scenes().currentSceneName(), "scn_game");
  EXPECT_EQ(game.getCountFromInventroy("item114"), 0);
  EXPECT_EQ(mgr_settings::instance().getInt("survival.count"), 4);
}

TEST_F(HubDialogs, SurvivalWithoutAKeyOffersTheShopAndSpendsNothing) {
  const auto coins = mgr_game::instance().getCoins();
  showDialog("pop_survival", modalOptions("fade", 1));
  ms(500);
  tap(*dialog("pop_survival")->tui->button("btnEnter"));
  ASSERT_TRUE(box());
  // Checked before the box is answered: pressing Enter without a key must not count as a run.
  EXPECT_EQ(mgr_settings::instance().getInt("survival.count"), 0);
  answer(true);
  ms(600);
  EXPECT_EQ(app.engine().scenes().currentSceneName(), "scn_shop");
  EXPECT_EQ(mgr_game::instance().getCoins(), coins);
}

}  // namespace
