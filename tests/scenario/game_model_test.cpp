// The game model's dialogs in the real game, started headless: the bag opened from each kind of
// screen, a sale, a level gained and a talk, checked on the screen and in the saved file.
#include <gtest/gtest.h>

#include "toolkit/mgr_popup.h"
#include "core/mgr_settings.h"
#include "toolkit/toolkit_setup.h"
#include "game/cst.h"
#include "game/game_fixture.h"
#include "game/game_setup.h"
#include "game/mgr_game.h"
#include "game/pop_inventroy.h"
#include "game/pop_talking.h"
#include "platform/core/engine.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// The screen the dialogs open over; the hub, the battle and the victory box open the bag the
// same way with their own modes.
class HostScene final : public qm::Scene {};

// Runs the dialogs over an empty scene. The tests act by tapping objects found by id, and read
// results from the labels on the stage and from the settings file on disk.
class GameScenario : public ::testing::Test {
 protected:
  GameScenario() : app(options()) {
    // Small tables of our own, so the checks do not move with the balance of the real ones.
    mgr_game::instance().init(fixtureReader());
    app.engine().step(2);
  }
  // Static because it runs while app is being initialised, before the fixture itself is complete.
  // The before hook registers test_host, which firstScene names.
  static TestApp::Options options() {
    TestApp::Options o;
    o.firstScene = "test_host";
    addToolkitManagers(o.app);
    addGameManagers(o.app);
    o.before = [](qm::Engine& e, const TempDir&) {
      e.scenes().registerScene("test_host", [] { return std::make_unique<HostScene>(); });
    };
    return o;
  }

  qm::Engine& engine() { return app.engine(); }
  // Rounds down to whole frames and adds one, so at least t milliseconds pass and ms(0) still runs
  // a frame.
  void ms(double t) { engine().step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  qm::DisplayPtr find(const std::string& id) { return findIn(engine().stage(), id); }
  // Searches depth first and returns the first match in child order. A hidden object ends the
  // search of its whole branch, so null means either absent or not visible, which is what the
  // checks for hidden buttons rely on.
  static qm::DisplayPtr findIn(qm::DisplayObject& o, const std::string& id) {
    if (!o.effectivelyVisible()) return nullptr;
    if (o.id == id) return o.ptr();
    if (auto* g = dynamic_cast<qm::Group*>(&o)) {
      for (const auto& c : g->children()) {
        if (auto hit = findIn(*c, id)) return hit;
      }
    }
    return nullptr;
  }
  // Taps the screen at the object's centre rather than calling the object, so whatever lies on top
  // there receives it. A failed assertion leaves only this helper; the calling test goes on.
  void tap(const std::string& id) {
    auto o = find(id);
    ASSERT_TRUE(o) << id << " is not on the screen";
    const auto c = o->contentBounds().centre();
    engine().tap(c.x, c.y);
    engine().step(3);
  }
  std::string label(const std::string& id) {
    auto l = std::dynamic_pointer_cast<TuiLabelBase>(find(id));
    return l ? l->getText() : "<none>";
  }
  // Reads the file afresh on each call, so it shows what has been written out and not merely what
  // the settings hold in memory.
  json saved() { return mgr_settings::decodeContent(app.dir().read("documents/settings.jsn")); }

  void openBag(json params) {
    mgr_popup::instance().show("pop_inventroy", {.params = std::move(params), .time = 300,
                                                 .effect = "fromTop", .isModal = true, .bgalpha = 0.75});
    // Twice the 300 ms given for the opening, so taps come after the dialog has arrived.
    ms(600);
  }
  // Items are found through the dialog's own list by itemId, and the first match is tapped. The
  // wait lets the item's buttons appear before a test looks for them.
  void tapItem(const std::string& itemId) {
    auto d = std::dynamic_pointer_cast<pop_inventroy>(mgr_popup::instance().dialog("pop_inventroy"));
    ASSERT_TRUE(d);
    for (const auto& v : d->items) {
      if (v->itemId != itemId) continue;
      const auto c = v->contentBounds().centre();
      engine().tap(c.x, c.y);
      ms(300);
      return;
    }
    FAIL() << itemId << " is not in the bag";
  }

  TestApp app;
};

TEST_F(GameScenario, BagOffersWhatEachScreenAllows) {
  auto& settings = mgr_settings::instance();
  settings.set("bag.1", "item1#2|weapon2#1|");
  // Each case opens the bag with its own params. A button named in neither list is not checked:
  // btnGetMore in the game and victory cases, btnUse in the equipment case.
  struct Case {
    json params;
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {{{"currentScene", "hall"}}, {"btnSell", "btnAddCoins", "btnGetMore"}, {"btnDiscard", "btnUse"}},
      {{{"currentScene", "game"}, {"enableUse", true}}, {"btnDiscard", "btnUse"}, {"btnSell", "btnAddCoins"}},
      {{{"currentScene", "victory"}}, {"btnDiscard"}, {"btnSell", "btnUse", "btnAddCoins"}},
      {{{"currentScene", "equipment"}, {"typefilter", 2}}, {"btnAddCoins"}, {"btnSell", "btnDiscard", "btnGetMore"}},
  };
  for (const auto& c : cases) {
    openBag(c.params);
    // Only the equipment case sets typefilter to 2 and taps weapon2; the others fall back to 0 and
    // tap item1.
    tapItem(c.params.value("typefilter", 0) == 2 ? "weapon2" : "item1");
    for (const auto& id : c.shown) EXPECT_TRUE(find(id)) << id << " in " << c.params.dump();
    for (const auto& id : c.hidden) EXPECT_FALSE(find(id)) << id << " in " << c.params.dump();
    // The item's panel is closed first, then the bag, so the next case starts with no dialog open.
    tap("btnClose");
    ms(300);
    tap("btnBack");
    ms(600);
    EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());
  }
}

TEST_F(GameScenario, SellingRaisesTheCoinsOnScreenAndOnDisk) {
  auto& settings = mgr_settings::instance();
  settings.set("bag.1", "item3#2|");
  // One item3 sells for 7: 1000 becomes 1007 and item3#2 becomes item3#1. The label groups the
  // digits with a comma, while the file keeps the plain number.
  settings.set(cst::KEY_COINS, 1000);
  openBag({{"currentScene", "hall"}});
  EXPECT_EQ(label("lblCoins"), "1,000");
  tapItem("item3");
  tap("btnSell");
  ms(700);
  EXPECT_EQ(label("lblCoins"), "1,007");
  EXPECT_EQ(saved()["role.coins"], 1007);
  EXPECT_EQ(saved()["bag.1"], "item3#1|");
}

TEST_F(GameScenario, LevelUpAndChooseAttack) {
  auto& settings = mgr_settings::instance();
  auto& game = mgr_game::instance();
  // One point short of level 2 in the fixture's tables: 99 + 1 makes addExp return true. The
  // callback must wait until the attack choice has been made.
  settings.set(cst::KEY_ROLEEXP, 99);
  bool goneOn = false;
  ASSERT_TRUE(game.addExp(1, [&] { goneOn = true; }));
  ms(1300);
  EXPECT_EQ(label("lblDesc"), "You reached level 2.");
  // Level 2 brings a new spell: its panel comes first and covers the choice.
  ASSERT_TRUE(find("layerNewSpell"));
  // btnAtk is still found, since being covered does not make it invisible, but the tap lands on
  // the panel above it.
  tap("btnAtk");
  EXPECT_FALSE(goneOn) << "the spell panel takes the tap";
  tap("btnSpellClose");
  ms(400);
  EXPECT_FALSE(find("layerNewSpell"));
  tap("btnAtk");
  ms(400);
  EXPECT_TRUE(goneOn);
  EXPECT_FALSE(find("btnAtk"));
  EXPECT_EQ(saved()["role.level"], 2);
  // Attack starts at 1 and the choice adds 2.
  EXPECT_EQ(saved()["role.atk"], 1 + 2);
  EXPECT_EQ(saved()["achi.12"], 1);
}

TEST_F(GameScenario, TalkTypesOutAndCloses) {
  auto& game = mgr_game::instance();
  // Replaces the talk's text with a fixed one, ignoring the number and name passed in. The done
  // callback must be handed on to the dialog, as it is what leads to finishTour.
  game.talkView = [text = std::string("Mind the skulls, hero.")](int, const std::string&,
                                                                   mgr_game::TalkDone done) {
    pop_talking::show({.text = text, .onFinished = std::move(done)});
  };
  game.showTour(1, [&](qm::Group&) { game.finishTour(1); });
  ms(100);
  EXPECT_NE(label("lblText"), "Mind the skulls, hero.") << "still typing";
  ms(600);
  EXPECT_EQ(label("lblText"), "Mind the skulls, hero.");
  tap("btnContinue");
  ms(400);
  EXPECT_FALSE(find("btnContinue"));
  EXPECT_EQ(saved()["tour.1"], true);
  // tour.1 is now stored as true, so the same call opens nothing.
  game.showTour(1);
  ms(100);
  EXPECT_FALSE(find("btnContinue")) << "a finished talk does not come again";
}

}  // namespace
