// The crafting dialog in the real game, headless, over the small fixture tables: the count,
// the refusals, and an order that saves its task before anything is taken.
#include <gtest/gtest.h>

#include "app_layers.h"
#include "core/mgr_audio.h"
#include "core/mgr_lang.h"
#include "toolkit/mgr_popup.h"
#include "core/mgr_settings.h"
#include "game/cst.h"
#include "game/game_fixture.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "platform/native/native.h"
#include "platform/native/notifications.h"
#include "screens/pop_craft.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// Stands in for the platform's notifications and writes each one as (seconds, alert) into the
// caller's vector. That vector is held by reference, so it must outlive this object. Ids are the
// new size of the list, so the first is 1.
class RecordingNotifications final : public qm::Notifications {
 public:
  explicit RecordingNotifications(std::vector<std::pair<std::int64_t, std::string>>& out) : out_(out) {}
  qm::NotificationId schedule(std::int64_t seconds, const qm::LocalNotification& n) override {
    out_.push_back({seconds, n.alert});
    return out_.size();
  }
  void cancel(qm::NotificationId) override {}
  void cancelAll() override { out_.clear(); }

 private:
  std::vector<std::pair<std::int64_t, std::string>>& out_;
};

// Hosts the dialog in a bare scene: open() shows it through the popup manager, tap() presses its
// buttons by touch at their centre, and tips land in `tips` instead of on the screen.
class CraftDialog : public ::testing::Test {
 protected:
  CraftDialog() : app({.firstScene = "test_host",
                       .before = [](qm::Engine& e, const TempDir&) {
                         e.scenes().registerScene("test_host", [] { return std::make_unique<qm::Scene>(); });
                       },
                       .layers = registerLayers}) {
    // Runs after the app is up, so the fixture tables take the place of whatever content the app
    // gave the game model.
    mgr_game::instance().init(fixtureReader());
    mgr_game::instance().tipView = [this](const std::string& key, const std::vector<std::string>& v) {
      tips.push_back(key + (v.empty() ? "" : " " + v[0]));
    };
    app.engine().step(2);
  }
  ~CraftDialog() override {
    if (mgr_audio::bound()) mgr_audio::instance().stopSound();
    app.engine().step(2);
  }

  std::shared_ptr<pop_craft> open(json craftIdx) {
    // The fade takes 300 ms and the wait is 400, so the dialog has finished appearing before a
    // test taps it.
    mgr_popup::instance().show("pop_craft", {.params = {{"craftIdx", std::move(craftIdx)}}, .time = 300,
                                             .effect = "fade", .isModal = true, .bgalpha = 0.75});
    ms(400);
    return std::dynamic_pointer_cast<pop_craft>(mgr_popup::instance().dialog("pop_craft"));
  }
  // The division is cut to whole frames and one is added, so the wait is never shorter than `t`.
  void ms(double t) { app.engine().step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  void tap(const std::shared_ptr<pop_craft>& d, const std::string& id) {
    auto b = d->tui->button(id);
    // A failed ASSERT leaves this helper, not the test that called it; the test goes on with the
    // tap not made.
    ASSERT_TRUE(b && b->isVisible) << id;
    const auto c = b->contentBounds().centre();
    app.engine().tap(c.x, c.y);
    app.engine().step(3);
  }
  std::string label(const std::shared_ptr<pop_craft>& d, const std::string& id) {
    auto l = d->tui->node("layerMain")->label(id);
    return l ? l->getText() : "<none>";
  }
  // The open message box's text, "" without one.
  std::string msgbox() {
    // The cast gives null for a missing node as well as for one that is no label, so both read as
    // "". A label hidden by itself or by a parent counts as no message too.
    auto* top = app.engine().stage().findById("lblMsg").get();
    auto* l = dynamic_cast<TuiLabelBase*>(top);
    return l && l->effectivelyVisible() ? l->getText() : "";
  }
  void shot(const std::string& name) {
    if (const char* dir = std::getenv("QM_SHOT_DIR")) app.engine().saveScreen(std::string(dir) + "/" + name + ".png");
  }

  // Must stay the first member: members are built in order of declaration, and the two references
  // below ask for managers that the app sets up.
  TestApp app;
  mgr_game& game = mgr_game::instance();
  mgr_settings& settings = mgr_settings::instance();
  std::vector<std::string> tips;
};

TEST_F(CraftDialog, TimeTextLeavesOutEmptyParts) {
  const std::string h = game.lang("text.hour_sign"), m = game.lang("text.min_sign"), s = game.lang("text.sec_sign");
  // 1800 s is 30 minutes exactly, so hours and seconds vanish. 3725 = 3600 + 2 x 60 + 5, and 90061
  // = 86400 + 3600 + 60 + 1 shows every part, the day with a plain "d" and a space.
  EXPECT_EQ(pop_craft::timeText(1800), "30" + m);
  EXPECT_EQ(pop_craft::timeText(3725), "1" + h + "2" + m + "5" + s);
  EXPECT_EQ(pop_craft::timeText(90061), "1d 1" + h + "1" + m + "1" + s);
}

TEST_F(CraftDialog, CountStaysWithinOneToTwentyAndTotalsFollow) {
  auto d = open(2);  // 20 coins and 30 s a unit, one item1 a unit
  ASSERT_TRUE(d);
  shot("pop_craft");
  EXPECT_EQ(label(d, "lblCoins"), mgr_lang::instance().getString("pop_craft.root.layerMain.lblCoins", {20}));
  const std::string takes = game.lang("pop_craft.root.layerMain.lblSpendTime");
  // Puts the time in place of "{1}", whose length is the 3 that is skipped. The language text must
  // contain that placeholder.
  auto fill = [&](const std::string& t) { return takes.substr(0, takes.find("{1}")) + t + takes.substr(takes.find("{1}") + 3); };
  EXPECT_EQ(label(d, "lblSpendTime"), fill(pop_craft::timeText(30)));
  tap(d, "btnSub");
  EXPECT_EQ(d->count(), 1);
  // From 1, 25 taps would reach 26, but the count stops at 20. The totals follow it: 20 x 20 = 400
  // coins, 20 x 30 = 600 s and 20 of item1.
  for (int i = 0; i < 25; ++i) tap(d, "btnAdd");
  EXPECT_EQ(d->count(), 20);
  EXPECT_EQ(label(d, "lblCraftCount"), "20");
  EXPECT_EQ(label(d, "lblCoins"), "400") << "after a change the bare total";
  EXPECT_EQ(label(d, "lblSpendTime"), fill(pop_craft::timeText(600)));
  ASSERT_EQ(d->materialViews().size(), 1u);
  EXPECT_EQ(d->materialViews()[0]->count, 20);
}

TEST_F(CraftDialog, AMaterialTappedOpensItsItemPanelAndCloseFadesItOut) {
  auto d = open(2);
  ASSERT_TRUE(d);
  ASSERT_EQ(d->materialViews().size(), 1u);
  auto panel = d->tui->node("layerItemProperty");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->isVisible);
  const auto c = d->materialViews()[0]->contentBounds().centre();
  app.engine().tap(c.x, c.y);
  ms(300);
  ASSERT_TRUE(panel->isVisible);
  EXPECT_DOUBLE_EQ(panel->alpha, 1);
  auto icon = panel->node("layerIcon");
  ASSERT_TRUE(icon && icon->children().size() == 1u);
  auto shown = std::dynamic_pointer_cast<ItemView>(icon->children()[0]);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->itemId, "item1");
  EXPECT_EQ(panel->label("lblName")->getText(), game.lang("item1.name"));
  tap(d, "btnClose");
  EXPECT_TRUE(panel->isVisible) << "it fades out first";
  ms(400);
  EXPECT_FALSE(panel->isVisible);
}

TEST_F(CraftDialog, ShortCoinsOrMaterialsRefuseAndTakeNothing) {
  // Each row is short of one thing for an order of two, which needs 40 coins and two of item1: the
  // first has 39 coins, the second has no item1.
  struct Case {
    long long coins, item1;
    std::string message;
  };
  const std::string potion = game.lang("item1.name");
  for (const Case& c : {Case{39, 5, game.lang("msgbox.craft_short_money")},
                        Case{100, 0, mgr_lang::instance().getString("msgbox.craft_short_warning", {potion + " x 2, "})}}) {
    // The rows share one game, so tasks, coins and the stock of item1 are set afresh before each.
    settings.set("craft.task", "");
    settings.setInt(cst::KEY_COINS, c.coins);
    game.removeFromInventroy("item1", game.getCountFromInventroy("item1"));
    if (c.item1) game.insertToInventroy("item1", c.item1);
    auto d = open(2);
    tap(d, "btnAdd");
    tap(d, "btnMake");
    ms(400);
    EXPECT_EQ(msgbox(), c.message);
    EXPECT_EQ(game.getCoins(), c.coins);
    EXPECT_EQ(game.getCountFromInventroy("item1"), c.item1);
    EXPECT_TRUE(game.getTaskList().empty());
    app.engine().stage().findById("btnOk");
    auto ok = app.engine().stage().findById("btnOk");
    ASSERT_TRUE(ok);
    const auto p = ok->contentBounds().centre();
    app.engine().tap(p.x, p.y);
    ms(400);
    // The next row opens a dialog of the same name, so this one is hidden and given time to fade
    // first.
    mgr_popup::instance().hide(*d);
    ms(400);
  }
}

TEST_F(CraftDialog, AnOrderSavesItsTaskFirstAndASecondTapOrdersNothing) {
  std::vector<std::pair<std::int64_t, std::string>> scheduled;
  // Declared after `scheduled`, so the fake is gone before the vector it writes to.
  qm::ScopedNative<qm::Notifications> fake(std::make_unique<RecordingNotifications>(scheduled));
  settings.setInt(cst::KEY_COINS, 100);
  game.insertToInventroy("item1", 3);
  // The task takes its start time from the clock: what the hero held at that moment.
  std::vector<std::pair<long long, long long>> atTask;
  // Reading the clock doubles as a probe: the single entry expected in `atTask` shows that it was
  // read once, with all 100 coins and 3 of item1 still held.
  game.clockSeconds = [&] {
    atTask.push_back({game.getCoins(), game.getCountFromInventroy("item1")});
    return 5000LL;
  };
  auto d = open(2);
  tap(d, "btnAdd");
  tap(d, "btnMake");
  tap(d, "btnMake");  // during the fade-out
  ms(400);
  ASSERT_EQ(game.getTaskList().size(), 1u);
  EXPECT_EQ(game.getTaskList()[0].count, 2);
  EXPECT_EQ(game.getTaskList()[0].beginTime, 5000);
  EXPECT_EQ(atTask, (std::vector<std::pair<long long, long long>>{{100, 3}})) << "nothing was taken before the task";
  // Two units cost 2 x 20 coins and 2 of item1, leaving 60 and 1. A second order from the extra
  // tap would show in these numbers as well as in the task list.
  EXPECT_EQ(game.getCoins(), 60);
  EXPECT_EQ(game.getCountFromInventroy("item1"), 1);
  ASSERT_EQ(scheduled.size(), 1u);
  // Two units at 30 s each: the notice is due when the whole order is done, not after the first
  // unit.
  EXPECT_EQ(scheduled[0].first, 60);
  EXPECT_EQ(scheduled[0].second, game.lang("craft2.name") + " is ready!");
  EXPECT_EQ(tips, (std::vector<std::string>{"tip.craft_task_begin " + game.lang("craft2.name")}));
  EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());
}

}  // namespace
