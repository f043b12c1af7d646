/*
 * Checks the popup manager through a log to which recording dialogs and scenes append each event
 * they receive, so both the order and the parameters can be compared. A show creates the dialog,
 * tells it and the current scene, and sends "show" once the entry has run; a hide sends "hide" at
 * once and the rest after the exit. Timing is driven by stepping the engine, and the manager's
 * status tells whether a hide is under way.
 */
#include "toolkit/mgr_popup.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/display/shape.h"

using nlohmann::json;

namespace {

using Log = std::vector<std::string>;

// Logs one line per callback. The log belongs to the fixture and is shared with the scenes, so the
// entries of both stand in the order they happened.
class RecordingDialog final : public DlgScene {
 public:
  explicit RecordingDialog(Log& log) : log_(log) {}
  void onCreate(const json& p) override { log_.push_back("create " + p.dump()); }
  void onWillEnterScene(const json& p) override { log_.push_back("willEnterScene"); }
  void onShow(const json& p) override { log_.push_back("show " + p.dump()); }
  void onHide() override { log_.push_back("hide"); }
  void onDidExitScene() override { log_.push_back("didExitScene"); }
  void onDestroy() override { log_.push_back("destroy"); }

 private:
  Log& log_;
};

class RecordingScene final : public qm::Scene {
 public:
  explicit RecordingScene(Log& log) : log_(log) {}
  bool onEvent(const qm::SceneEvent& e) override {
    // Other scene events give no overlay event and are reported as not handled.
    auto o = OverlayEvent::from(e);
    if (!o) return false;
    // The receiving scene comes first and the dialog last, as in "scn_a overlayBegan dlg"; only
    // the end event adds its parameters.
    log_.push_back(sceneName() + " " + o->name + " " + o->sceneName +
                   (o->name == "overlayEnded" ? " " + o->params.dump() : ""));
    return true;
  }

 private:
  Log& log_;
};

class MgrPopup : public ::testing::Test {
 protected:
  MgrPopup() {
    mgr_popup::bind(&popup);
    registerDialog("dlg", [this] { return std::make_shared<RecordingDialog>(log); });
    registerDialog("other", [this] { return std::make_shared<RecordingDialog>(log); });
    registerDialog("broken", []() -> DlgScenePtr { throw std::runtime_error("no layout"); });
    for (const char* name : {"scn_a", "scn_b"}) {
      engine.scenes().registerScene(name, [this] { return std::make_unique<RecordingScene>(log); });
    }
    // Overlay events go to the current scene, so one has to be up before a test shows a dialog.
    engine.scenes().gotoScene("scn_a");
    engine.step(1);
  }
  // The extra frame makes up for the truncation: 120 ms is 7.2 frames, cut to 7, and 8 frames run.
  void ms(double t) { engine.step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  int count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }

  qm::Engine engine{{.headless = true, .windowWidth = 640, .windowHeight = 960}};
  mgr_popup popup;
  Log log;
};

TEST_F(MgrPopup, EventsFollowTheFixedOrder) {
  popup.show("dlg", {.params = {{"floor", 3}}, .time = 300, .effect = "fade", .isModal = true});
  // These three entries are written within the call to show; "show" waits for the effect to end.
  EXPECT_EQ(log, (Log{"create {\"floor\":3}", "willEnterScene", "scn_a overlayBegan dlg"}));
  // A running entry does not count as busy, which is why a dialog can be hidden during it.
  EXPECT_EQ(popup.operateStatus(), 0);
  auto d = popup.dialog("dlg");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->sceneName, "dlg");
  EXPECT_EQ(d->group->parent(), &engine.overlayLayer());
  EXPECT_EQ(d->view->alpha, 0);
  ms(300);
  EXPECT_EQ(log.back(), "show {\"floor\":3}");
  EXPECT_EQ(d->view->alpha, 1);
  log.clear();

  popup.hide(*d, {.params = {{"used", "item7"}}, .effect = "fromTop"});
  EXPECT_EQ(log, Log{"hide"});
  // Status 2 lasts until the exit has ended, and further hides are refused meanwhile.
  EXPECT_EQ(popup.operateStatus(), 2);
  ms(400);
  // The scene hears of the end before the dialog is destroyed, and gets the parameters of the
  // hide, not those of the show.
  EXPECT_EQ(log, (Log{"hide", "didExitScene", "scn_a overlayEnded dlg {\"used\":\"item7\"}",
                      "destroy"}));
  EXPECT_EQ(popup.operateStatus(), 0);
  EXPECT_EQ(d->group->parent(), nullptr);
  EXPECT_TRUE(popup.openDialogs().empty());
}

TEST_F(MgrPopup, WithoutOptionsShowAndEndFollowAfterFiftyMilliseconds) {
  popup.show("dlg");
  auto d = popup.dialog("dlg");
  EXPECT_EQ(d->bg->numChildren(), 0);  // no dimmer
  engine.step(2);                      // 33 ms
  EXPECT_EQ(count("show null"), 0);
  // Four frames in all, about 67 ms, are past the 50 ms.
  engine.step(2);
  EXPECT_EQ(count("show null"), 1);
  // Names are case-sensitive: "Fade" is no effect.
  popup.hide(*d, {.effect = "Fade"});
  engine.step(4);
  EXPECT_EQ(count("destroy"), 1);
}

TEST_F(MgrPopup, DimmerCoversTheScreenAndTakesEveryTouch) {
  int sceneTaps = 0;
  auto under = qm::Shape::rect(640, 960);
  under->x = 320;
  under->y = 480;
  under->addTapListener([&](const qm::TapEvent&) { return ++sceneTaps > 0; });
  engine.scenes().currentScene()->view().insert(under);
  popup.show("dlg", {.isModal = true, .isHidebg = true});
  auto d = popup.dialog("dlg");
  ASSERT_EQ(d->bg->numChildren(), 1);
  // isHidebg leaves a dimmer that is all but invisible yet still stops the tap below.
  EXPECT_DOUBLE_EQ(d->bg->childAt(0)->alpha, 0.01);
  engine.tap(600, 900);
  engine.step(3);
  EXPECT_EQ(sceneTaps, 0);
  popup.show("other", {.isModal = true, .bgalpha = 0.75});
  EXPECT_DOUBLE_EQ(popup.dialog("other")->bg->childAt(0)->alpha, 0.75);
  EXPECT_EQ(popup.openDialogs(), (std::vector<std::string>{"dlg", "other"}));
  // The script driver's "dump" lists them.
  ASSERT_TRUE(engine.hooks().dialogs);
  EXPECT_EQ(engine.hooks().dialogs(), (json{"dlg", "other"}));
}

TEST_F(MgrPopup, ShowingAnOpenDialogAgainSkipsCreate) {
  popup.show("dlg", {.isModal = true});
  ms(50);
  popup.show("dlg", {.isModal = true});
  ms(50);
  EXPECT_EQ(count("create null"), 1);
  EXPECT_EQ(count("willEnterScene"), 2);
  EXPECT_EQ(count("scn_a overlayBegan dlg"), 2);
  EXPECT_EQ(count("show null"), 2);
  // The dialog object is reused, but each modal show adds a dimmer of its own.
  EXPECT_EQ(popup.dialog("dlg")->bg->numChildren(), 2);
}

TEST_F(MgrPopup, SecondHideIsRefusedAndTheFirstCompletes) {
  popup.show("dlg");
  popup.show("other");
  ms(50);
  auto d = popup.dialog("dlg");
  auto o = popup.dialog("other");
  popup.hide(*d, {.effect = "fade"});
  // The refusal covers all dialogs, not just the closing one: without an effect this hide would be
  // over well within the 400 ms.
  popup.hide(*o);  // busy
  popup.hide(*d);  // busy
  ms(400);
  EXPECT_EQ(count("destroy"), 1);
  EXPECT_TRUE(popup.dialog("other"));
}

TEST_F(MgrPopup, ShowDuringAHideNeverUnloadsTwice) {
  popup.show("dlg");
  ms(50);
  auto first = popup.dialog("dlg");
  popup.hide(*first, {.effect = "fade"});
  // A show resets the state, so a further hide is accepted, but not of the closing dialog.
  popup.show("dlg");
  auto second = popup.dialog("dlg");
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  popup.hide(*first);
  ms(450);
  // One destroy only: the first dialog's exit ends once, and its end must not take away the new
  // dialog of the same name.
  EXPECT_EQ(count("destroy"), 1);
  EXPECT_TRUE(first->destroyed());
  EXPECT_FALSE(second->destroyed());
  EXPECT_EQ(popup.openDialogs(), std::vector<std::string>{"dlg"});
  // The second one still closes normally afterwards.
  popup.hide(*second);
  ms(60);
  EXPECT_EQ(count("destroy"), 2);
}

TEST_F(MgrPopup, HideDuringTheEntryEffectSendsNoShowAfterHide) {
  popup.show("dlg", {.time = 400, .effect = "fromTop"});
  // The entry starts four screen heights above its place, at -3840.
  EXPECT_DOUBLE_EQ(popup.dialog("dlg")->view->y, -4 * 960);
  ms(100);
  auto d = popup.dialog("dlg");
  popup.hide(*d, {.time = 100, .effect = "fade"});
  // Long enough for the remaining 300 ms of the entry, so a "show" left pending would have turned
  // up in the log.
  ms(600);
  EXPECT_EQ(count("show null"), 0);
  EXPECT_EQ(count("destroy"), 1);
  EXPECT_EQ(log.back(), "destroy");
  // Nothing reaches a destroyed dialog.
  d->dispatch({"show", {}});
  EXPECT_EQ(log.back(), "destroy");
}

TEST_F(MgrPopup, MissingOrFailingDialogsLeaveTheManagerIdle) {
  // Modal on purpose: a dimmer inserted before the factory failed would remain on the overlay
  // layer and be counted below.
  popup.show("nope", {.isModal = true});
  popup.show("broken", {.isModal = true});
  EXPECT_EQ(popup.operateStatus(), 0);
  EXPECT_TRUE(popup.openDialogs().empty());
  EXPECT_EQ(engine.overlayLayer().numChildren(), 0);
  EXPECT_TRUE(log.empty());
  // A hide of something that is not a shown dialog changes nothing.
  RecordingDialog stray(log);
  popup.hide(stray);
  EXPECT_EQ(popup.operateStatus(), 0);
}

TEST_F(MgrPopup, OverlayEndedReachesTheSceneCurrentAtTheEnd) {
  popup.show("dlg");
  ms(50);
  popup.hide(*popup.dialog("dlg"), {.params = 5, .time = 300, .effect = "fade"});
  // Switched in mid-fade: the manager must look up the scene when the exit ends, not remember the
  // one from the hide.
  engine.scenes().gotoScene("scn_b");
  ms(350);
  EXPECT_EQ(count("scn_b overlayEnded dlg 5"), 1);
  EXPECT_EQ(count("scn_a overlayEnded dlg 5"), 0);
}

TEST_F(MgrPopup, ADialogMayOpenTheNextFromOverlayEnded) {
  // A listener-built dialog that closes at once on "show".
  registerDialog("quick", [this] {
    auto d = newDlgScene();
    // The listener is stored in the dialog, so a shared pointer captured here would keep the
    // dialog alive for ever.
    std::weak_ptr<DlgScene> weak = d;
    d->addEventListener([this, weak](const DlgEvent& e) {
      log.push_back("quick " + e.name);
      if (e.name == "show") {
        if (auto self = weak.lock()) mgr_popup::instance().hide(*self);
      }
    });
    return d;
  });
  popup.show("quick");
  // Covers the 50 ms before "show" and the 50 ms of the hide called from inside that event.
  ms(120);
  EXPECT_EQ(count("quick destroy"), 1);
  EXPECT_EQ(popup.operateStatus(), 0);
  popup.show("dlg");
  EXPECT_TRUE(popup.dialog("dlg"));
}

}  // namespace
