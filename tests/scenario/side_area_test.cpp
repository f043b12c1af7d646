// The side area in the real game, headless: the hub's three places, a Hole game played to its
// end with its chest dialog, and the Temple's tribute, checked on screen and in the save.
#include <gtest/gtest.h>

#include <functional>

#include "app_layers.h"
#include "core/mgr_audio.h"
#include "toolkit/mgr_msgbox.h"
#include "toolkit/mgr_popup.h"
#include "core/mgr_settings.h"
#include "core/transitionSP.h"
#include "game/game_fixture.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "platform/display/image.h"
#include "platform/display/texture.h"
#include "sidegames/pop_ti_hole_gameover.h"
#include "sidegames/pop_tribute.h"
#include "sidegames/scn_ti.h"
#include "sidegames/scn_ti_game_pop.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// Stands in for the scenes of other parts of the game; remembers what it was opened with.
class RecordingScene final : public qm::Scene {
 public:
  // Static, because the engine makes and owns the scene; a test can read the parameters without
  // holding the object.
  void onCreate(const qm::SceneEvent& e) override { lastParams = e.params; }
  static inline json lastParams;
};

// The fixture tables, with the side area's items and tributes of our own.
JsonReader sideReader() {
  // Wraps the fixture's reader, held by value in the closure, and changes single tables on their
  // way through. Any other file comes back as the fixture gives it.
  return [base = fixtureReader()](const std::string& file) -> std::optional<json> {
    auto v = base(file);
    if (file == "dat/items.jsn" && v) {
      (*v)["item114"] = {{"type", 7}, {"image", "key_bronze"}, {"quality", 2}, {"price", 50}, {"unlock", 1}};
      (*v)["item120"] = {{"type", 7}, {"image", "map"}, {"quality", 4}, {"price", 0}, {"unlock", 1}};
      // One gem for each chest tier, gem1 for tier 1 up to gem4 for tier 4, so a test can tell
      // from the bag which tier paid out.
      for (int tier = 1; tier <= 4; ++tier)
        (*v)["gem" + std::to_string(tier)] = {{"type", 1}, {"image", "gem_blue"}, {"quality", tier}, {"price", 5},
                                              {"unlock", 1}, {"chest", tier}};
    }
    // A count of 1000 is far above what these tests reach, so the progress they read is a plain
    // tally.
    if (file == "dat/achievement.jsn" && v)
      for (int id = 33; id <= 43; ++id) (*v)[std::to_string(id)] = {{"count", 1000}, {"image", "a"}};
    // Replaces the whole table with two tributes. The first asks for three of item1 and one of
    // item2 and leaves the "item2" slot out, so its materials are not in adjoining slots.
    if (file == "dat/tribute.jsn")
      return json::array({{{"ret_item", "weapon2"}, {"item1", "item1#3"}, {"item3", "item2#1"}},
                          {{"ret_item", "jewel1"}, {"item1", "item3#1"}}});
    return v;
  };
}

class SideArea : public ::testing::Test {
 protected:
  // The app is built without starting a scene, so the tables and the recording views are in place
  // before the first screen can use them. Tests then call start() themselves.
  SideArea() : app(options()) {
    auto& game = mgr_game::instance();
    game.init(sideReader());
    // Notes the text and reports the talk as finished at once, so whatever waits for its end goes
    // on in the same call, with no talk box to tap away.
    game.talkView = [this](int, const std::string& text, mgr_game::TalkDone done) {
      talks.push_back(text);
      if (done) done(*talkGroup);
    };
    game.tipView = [this](const std::string& key, const std::vector<std::string>&) { tips.push_back(key); };
    // A fixed seed makes the random draws repeat from run to run.
    qm::Random::global().seed(3);
  }
  // Runs before the members are destroyed, so the engine is still there to stop the sound and take
  // two more frames.
  ~SideArea() override {
    if (mgr_audio::bound()) mgr_audio::instance().stopSound();
    app.engine().step(2);
  }
  static TestApp::Options options() {
    TestApp::Options o;
    o.start = false;
    o.layers = registerLayers;
    o.before = [](qm::Engine& e, const TempDir&) {
      // The side area leads out to these three scenes. With recording scenes under their names a
      // test can check where it was sent, and with what, without loading them.
      for (const char* name : {"scn_game", "scn_dungeon", "scn_shop"})
        e.scenes().registerScene(name, [] { return std::make_unique<RecordingScene>(); });
    };
    return o;
  }

  // Opens the app's first scene, with null parameters unless given; go() changes scene in an app
  // already running.
  void start(const std::string& scene, json params = nullptr) {
    app.app().start(scene, params);
    ms(100);
  }
  void go(const std::string& scene) {
    app.engine().scenes().gotoScene(scene);
    ms(100);
  }
  // Cuts to whole frames and adds one, so at least one frame runs and the time stepped is always
  // more than t.
  void ms(double t) { app.engine().step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  std::string scene() { return app.engine().scenes().currentSceneName(); }
  std::string tour(int n) { return mgr_game::instance().lang("tour." + std::to_string(n)); }
  std::vector<std::string> tours(std::initializer_list<int> ns) {
    std::vector<std::string> out;
    for (int n : ns) out.push_back(tour(n));
    return out;
  }

  // The topmost visible object of that id: a dialog's before the scene's beneath.
  qm::DisplayPtr find(const std::string& id) { return findIn(app.engine().stage(), id); }
  // Depth first, with the last child first because later children are drawn on top. A hidden
  // object ends the search of its whole branch, so finding something also proves it visible; a
  // match is taken before its own children are looked at.
  static qm::DisplayPtr findIn(qm::DisplayObject& o, const std::string& id) {
    if (!o.effectivelyVisible()) return nullptr;
    if (o.id == id) return o.ptr();
    if (auto* g = dynamic_cast<qm::Group*>(&o)) {
      const auto& kids = g->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (auto hit = findIn(**it, id)) return hit;
    }
    return nullptr;
  }
  void tap(const std::string& id) {
    auto o = find(id);
    ASSERT_TRUE(o) << id << " is not on the screen";
    tapAt(o);
  }
  // Three frames are enough for the press to register, not for what it sets off; callers add ms()
  // for fades, drops and scene changes.
  void tapAt(const qm::DisplayPtr& o) {
    const auto c = o->contentBounds().centre();
    app.engine().tap(c.x, c.y);
    app.engine().step(3);
  }
  std::string label(const std::string& id) {
    auto l = std::dynamic_pointer_cast<TuiLabelBase>(find(id));
    return l ? l->getText() : "<none>";
  }
  // Writes a picture only when QM_SHOT_DIR is set; otherwise it does nothing.
  void shot(const std::string& name) {
    if (const char* dir = std::getenv("QM_SHOT_DIR")) app.engine().saveScreen(std::string(dir) + "/" + name + ".png");
  }
  template <class T>
  T* current() { return dynamic_cast<T*>(app.engine().scenes().currentScene()); }
  // The Hole on the game's own tables once its well and spell bar stand; nullptr when it did not
  // open with a spell bar.
  scn_ti_game_pop* holeWithSpells() {
    // init() without a reader loads the game's own tables over the fixture's, and must come before
    // start() so that the scene is built from them.
    mgr_game::instance().init();
    start("scn_ti_game_pop");
    auto* hole = current<scn_ti_game_pop>();
    if (!hole || !hole->spellBar()) return nullptr;
    ms(1500);
    return hole;
  }
  template <class T>
  std::shared_ptr<T> dialog(const std::string& name) {
    // Null when the dialog is not open and also when it has another type.
    return std::dynamic_pointer_cast<T>(mgr_popup::instance().dialog(name));
  }
  long long bag(const std::string& id) { return mgr_game::instance().getCountFromInventroy(id); }
  // An achievement with no entry reads as 0, the same as one with no progress.
  double achi(int id) {
    auto a = mgr_game::instance().getAchi(id);
    return a ? a->current : 0;
  }

  TestApp app;
  std::shared_ptr<qm::Group> talkGroup = qm::Group::create();
  std::vector<std::string> talks;
  std::vector<std::string> tips;
};

TEST_F(SideArea, FirstVisitGreetsOnceWhileThePlacesAnswerEveryTime) {
  start("scn_ti");
  shot("scn_ti");
  EXPECT_EQ(talks, tours({21, 211}));
  EXPECT_TRUE(mgr_game::instance().getTour(211));
  EXPECT_EQ(label("lblWinCaption"), "Level 1");
  go("scn_ti");
  // Still two: the 21 and 211 from the first visit. The list was not cleared in between, so a
  // repeated greeting would make it longer.
  EXPECT_EQ(talks.size(), 2u) << "a later visit shows no greeting";
  talks.clear();
  // The table holds two tributes, so index 6 is past its end and the Temple has nothing left to
  // ask for. It answers with talk 26 and opens no dialog.
  mgr_settings::instance().setInt("current.tribute", 6);
  for (int i = 0; i < 2; ++i) {
    tap("btnPeak");
    tap("btnTemple");
  }
  EXPECT_EQ(talks, tours({27, 26, 27, 26}));
  EXPECT_TRUE(mgr_popup::instance().openDialogs().empty()) << "all tributes paid: the Temple only talks";
  EXPECT_EQ(scene(), "scn_ti");
}

TEST_F(SideArea, TheOnlyKeyIsSpentOnEntryAndTheNextTryOffersTheShop) {
  mgr_game::instance().insertToInventroy(scn_ti::KEY_ITEM, 1);
  start("scn_ti");
  talks.clear();
  tap("btnHole");
  ms(600);
  EXPECT_EQ(scene(), "scn_ti_game_pop");
  // The single key is gone once the Hole opens, and achievement 34 has counted one entry. The
  // second half of the test starts from this empty bag.
  EXPECT_EQ(bag(scn_ti::KEY_ITEM), 0);
  EXPECT_EQ(achi(34), 1);
  go("scn_ti");
  talks.clear();
  tap("btnHole");
  EXPECT_EQ(talks, tours({28}));
  ms(400);
  ASSERT_TRUE(find("btnCancel")) << "the key message asks";
  EXPECT_EQ(label("lblMsg"), mgr_game::instance().lang("msgbox.needkey"));
  // Cancel must leave the hub as it was. The next tap on the Hole then brings the same question
  // again, and this time Ok leads to the shop.
  tap("btnCancel");
  ms(400);
  EXPECT_EQ(scene(), "scn_ti");
  tap("btnHole");
  ms(400);
  tap("btnOk");
  ms(600);
  EXPECT_EQ(scene(), "scn_shop");
  EXPECT_EQ(achi(34), 1) << "no second entry was counted";
}

TEST_F(SideArea, ThePeakStartsItsBattleAndKeepsThePass) {
  mgr_game::instance().insertToInventroy(scn_ti::PASS_ITEM, 1);
  for (int visit = 1; visit <= 2; ++visit) {
    // The second visit changes scene in the running app, so the bag and the counters carry over
    // from the first.
    if (visit == 1) start("scn_ti");
    else go("scn_ti");
    tap("btnPeak");
    ms(600);
    ASSERT_EQ(scene(), "scn_game");
    EXPECT_EQ(RecordingScene::lastParams, (json{{"id", 11}, {"floorId", 1}}));
    EXPECT_EQ(mgr_settings::instance().getInt("last.dungeon"), 11);
    // Unlike the Hole's key, the pass is still there after each visit, while achievement 33 rises
    // by one per battle started.
    EXPECT_EQ(bag(scn_ti::PASS_ITEM), 1);
    EXPECT_EQ(achi(33), visit);
  }
}

TEST_F(SideArea, LeavingTheHubStopsEveryTitleAndCloud) {
  start("scn_ti");
  auto* hub = current<scn_ti>();
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->runningLoops(), 13u) << "three title bobs and ten clouds";
  // A weak pointer watches the cloud without keeping it alive, so that expired() after the scene
  // change proves it was destroyed.
  std::weak_ptr<qm::DisplayObject> cloud = find("sprCloud3");
  ASSERT_FALSE(cloud.expired());
  const double x0 = cloud.lock()->x;
  ms(500);
  EXPECT_LT(cloud.lock()->x, x0) << "clouds drift left";
  const size_t before = transitionSP::instance().running();
  tap("btnBack");
  ms(600);
  EXPECT_EQ(scene(), "scn_dungeon");
  EXPECT_TRUE(cloud.expired());
  // The 13 loops of the hub must be gone from the shared count. They are added on the left because
  // subtracting from an unsigned count below 13 would wrap round.
  EXPECT_LE(transitionSP::instance().running() + 13, before);
}

// Taps the bottom row column by column until the well overflows.
TEST_F(SideArea, AHoleGamePlayedToTheEndPaysItsChestsInTheDialog) {
  mgr_game::instance().init();  // the game's own tables: its spells and chest rewards
  // A low best that the game is sure to beat; the dialog must then store the new one and still
  // mention this 2.
  mgr_settings::instance().setInt("ti.bestLevel", 2);
  start("scn_ti_game_pop");
  auto* hole = current<scn_ti_game_pop>();
  ASSERT_TRUE(hole && hole->board());
  int pushes = 0;
  // Only the first draw returns 1000, which yields the chest; each later draw returns 1 and yields
  // none. This fixes the number of chests the checks below expect.
  hole->chestDraw = [&pushes] { return ++pushes == 1 ? 1000 : 1; };  // one chest, in the first pushed row
  ms(1500);
  shot("scn_ti_game_pop");
  const long long coins0 = mgr_game::instance().getCoins();
  auto board = hole->board();
  const double c = board->cellSize();
  int taps = 0;
  // Stops as soon as a dialog opens, which is the end of the game. The limit of 120 taps keeps a
  // well that never overflows from hanging the test.
  for (; taps < 120 && mgr_popup::instance().openDialogs().empty(); ++taps) {
    // The chest when one stands, else the bottom row column by column.
    int col = taps % 4, row = 0;
    const auto chests = board->getCubesByType(std::string("chest_1"));
    // Cells count from 1, while col and row here count from 0. A chest at cell (3, 2) gives col 2
    // and row 1.
    if (!chests.empty()) col = chests[0].x - 1, row = chests[0].y - 1;
    // Aims at the middle of the cell. The origin is the bottom left corner and y falls going up,
    // so col 2 and row 1 give (2.5c, -1.5c).
    const qm::Point p = board->localToContent({c * col + c / 2, -c * row - c / 2});
    app.engine().tap(p.x, p.y);
    app.engine().step(3);
    // Waits for the board to settle before the next tap, for at most 400 frames. GAMEOVER ends the
    // wait too, since the last tap need not lead back to NORMAL.
    for (int i = 0; i < 400 && board->core().state() != qm::BoardCore::STATE_NORMAL &&
                    board->core().state() != qm::BoardCore::STATE_GAMEOVER;
         ++i)
      app.engine().step(1);
  }
  ms(600);
  shot("pop_ti_hole_gameover");
  ASSERT_EQ(mgr_popup::instance().openDialogs(), (std::vector<std::string>{"pop_ti_hole_gameover"}))
      << "after " << taps << " taps";
  const HoleRules& rules = hole->rules();
  // The level starts at 1 and rises at least once per tap, so ten taps must give 11 or more.
  EXPECT_GT(rules.level, taps) << "every tap reported at least once";
  EXPECT_EQ(mgr_settings::instance().getInt("ti.currentLevel"), rules.level);
  EXPECT_EQ(label("lblLevel"), "Depth " + std::to_string(rules.level));
  EXPECT_GE(mgr_game::instance().getCoins(), coins0);

  auto d = dialog<pop_ti_hole_gameover>("pop_ti_hole_gameover");
  ASSERT_TRUE(d);
  const int total = rules.chests[0] + rules.chests[1] + rules.chests[2] + rules.chests[3];
  EXPECT_EQ(rules.chests[0], 1) << "the one chest placed was tapped";
  EXPECT_EQ(static_cast<int>(d->tiers().size()), total);
  EXPECT_EQ(mgr_settings::instance().getInt("ti.bestLevel"), rules.level) << "the best rose";
  // The text names the old best although the setting already holds the new one, so the dialog has
  // to read the old value before it stores the other.
  EXPECT_NE(label("lblComment").find("Best depth 2,"), std::string::npos) << label("lblComment");
  // One round per chest: open it, let the reward drop, tap the reward to take it, and wait for it
  // to be put away before the next chest.
  for (int i = 0; i < total; ++i) {
    tap("btnOpenChest");
    ms(500);
    ASSERT_TRUE(d->droppedView());
    tapAt(d->droppedView());
    ms(600);
  }
  // Adds up the bag entries whose item has a chest tier. Each chest pays one such item, so the sum
  // must equal the number of chests; ids without an item record are passed over.
  long long rewards = 0;
  for (const auto& [id, entry] : mgr_game::instance().getInventroyList()) {
    const ItemRecord* item = mgr_game::instance().findItem(id);
    if (item && item->chest > 0) rewards += entry.count;
  }
  EXPECT_EQ(rewards, total);
  tap("btnBack");
  ms(1300);
  EXPECT_EQ(scene(), "scn_ti");
}

TEST_F(SideArea, HoleSpellCountersShowTheChargeAgainstTheCost) {
  auto* hole = holeWithSpells();
  ASSERT_TRUE(hole);
  auto bar = hole->spellBar();
  // Each slot has its own "lblCount", so the search starts from the slot's layer. A search of the
  // whole stage would return only the topmost one.
  auto count = [&](int slot) {
    auto layer = find("layerSpell" + std::to_string(slot));
    auto l = layer ? std::dynamic_pointer_cast<TuiLabelBase>(findIn(*layer, "lblCount")) : nullptr;
    return l ? l->getText() : "<none>";
  };
  auto cost = [&](int slot) {
    // Slots count from 1 and spellData from 0. The cost is cut to a whole number to match the text
    // on the label.
    return std::to_string(static_cast<int>(bar->spellData[slot - 1]->spell.cost));
  };
  for (int slot = 1; slot <= 4; ++slot) {
    ASSERT_TRUE(bar->spellData[slot - 1]) << "slot " << slot;
    EXPECT_EQ(count(slot), "0/" + cost(slot)) << "slot " << slot;
  }
  // Three fire elements go to slot 1 only, and the wait lets the counter catch up: "0/" before the
  // cost becomes "3/".
  bar->add("fire_s", 3);
  ms(1500);
  EXPECT_EQ(count(1), "3/" + cost(1));
}

TEST_F(SideArea, TheHoleShowsTheHeroInTheModelThePlayerChose) {
  // The case without a model comes first, because the setting made for "skeleton" stays for the
  // rest of the test.
  const std::pair<const char*, const char*> cases[] = {{"", "images/hero.png"},
                                                       {"skeleton", "images/self_1.png"}};
  for (const auto& [model, picture] : cases) {
    if (*model) mgr_settings::instance().set("role.model", std::string(model));
    start("scn_ti_game_pop");
    std::vector<std::string> pictures;
    // Gathers the picture names from the whole tree under the hero, as its image may sit several
    // groups down. It is a std::function because the lambda calls itself.
    std::function<void(const qm::DisplayObject&)> collect = [&](const qm::DisplayObject& o) {
      if (auto* img = dynamic_cast<const qm::Image*>(&o); img && img->texture())
        pictures.push_back(img->texture()->name());
      if (auto* g = dynamic_cast<const qm::Group*>(&o))
        for (const auto& kid : g->children()) collect(*kid);
    };
    auto role = find("sprRole");
    ASSERT_TRUE(role) << model;
    collect(*role);
    ASSERT_FALSE(pictures.empty()) << model;
    // Compares only the end of the name, so the folder in front of "images/" does not matter.
    // Every picture found must be the chosen model's, which rules out a leftover of the other.
    for (const auto& name : pictures) EXPECT_TRUE(name.ends_with(picture)) << model << ": " << name;
  }
}

TEST_F(SideArea, HoleSpellsActOnTheWellAndARefusedOneSpendsNothing) {
  auto* hole = holeWithSpells();
  ASSERT_TRUE(hole);
  auto bar = hole->spellBar();
  auto board = hole->board();
  for (int slot : {2, 3, 4}) ASSERT_TRUE(bar->spellData[slot - 1]) << "slot " << slot;
  // Nothing has been charged yet, so the air spell is refused: a tip is shown and the level stays
  // at 1.
  tap("btnSpell3");
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back(), "tip.air_elements_short");
  EXPECT_EQ(hole->rules().level, 1);

  // Puts down one water tile, so there is at least one for the spell to turn, whatever the random
  // well holds.
  board->change(1, 1, "ti_pop_water");
  // Sets the charge to exactly the cost instead of collecting elements, so a cast that spends the
  // cost leaves 0.
  bar->spellData[1]->current = bar->spellData[1]->spell.cost;
  tap("btnSpell2");
  ms(2500);
  EXPECT_TRUE(board->getCubesByType(std::string("ti_pop_water")).empty()) << "water turned to stone";
  EXPECT_EQ(hole->rules().level, 1) << "a change is no clear";
  EXPECT_EQ(bar->spellData[1]->current, 0);

  bar->spellData[3]->current = bar->spellData[3]->spell.cost;
  tap("btnSpell4");
  ms(2500);
  // The spell may clear many stones, but the level goes from 1 to 2: one report per clear, not one
  // per stone.
  EXPECT_EQ(hole->rules().level, 2) << "the stones' clear reported once";
  EXPECT_EQ(mgr_settings::instance().getInt("ti.currentLevel"), 2);
}

TEST_F(SideArea, ChestsOpenInTierOrderAndAFullBagKeepsTheReward) {
  start("scn_ti");
  mgr_settings::instance().setInt("ti.currentLevel", 30);
  // The parameters are the number of chests won per tier, from tier 1 to tier 4. {2, 0, 1, 0}
  // becomes the opening order 1, 1, 3, as checked below.
  mgr_popup::instance().show("pop_ti_hole_gameover", {.params = json::array({2, 0, 1, 0}), .time = 300,
                                                      .effect = "fade", .isModal = true, .bgalpha = 0.95});
  ms(400);
  auto d = dialog<pop_ti_hole_gameover>("pop_ti_hole_gameover");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->tiers(), (std::vector<int>{1, 1, 3}));
  EXPECT_TRUE(mgr_game::instance().getTour(2));
  EXPECT_FALSE(d->tui->button("btnBack")->isVisible) << "no leaving while chests wait";
  for (int pos = 1; pos <= 3; ++pos) {
    EXPECT_EQ(label("lblChestCount"), "Chest " + std::to_string(pos) + " of 3");
    tap("btnOpenChest");
    tap("btnOpenChest");  // a second press while it opens does nothing
    ms(500);
    ASSERT_TRUE(d->pendingItem());
    if (pos == 3) {
      // Fill every bag: the reward waits.
      auto& game = mgr_game::instance();
      // Adds a new id each time until the bag refuses one, so the loop ends when there is no room
      // left, whatever the size of the bag. gem3 is not held yet and needs a place of its own.
      for (int i = 0; game.insertToInventroy("filler" + std::to_string(i), 1); ++i) {
      }
      tapAt(d->droppedView());
      EXPECT_EQ(tips.back(), "tip.no_more_space");
      EXPECT_TRUE(d->pendingItem()) << "the reward stays";
      // Frees one place, so the same reward can be taken by the second tap below.
      game.removeFromInventroy("filler0", 1);
    }
    tapAt(d->droppedView());
    ms(600);
    EXPECT_FALSE(d->pendingItem());
  }
  // Achievement 40 counts the tier 1 chests and 42 the tier 3 chest, in step with the gems in the
  // bag.
  EXPECT_EQ(achi(40), 2);
  EXPECT_EQ(achi(42), 1);
  EXPECT_EQ(bag("gem1"), 2);
  EXPECT_EQ(bag("gem3"), 1);
  EXPECT_TRUE(d->tui->button("btnBack")->isVisible);
  tap("btnOpenChest");
  // The sum is still 3 from the 2 and 1 above; a fourth opening would raise it.
  EXPECT_EQ(achi(40) + achi(42), 3) << "after the last chest the open button is inert";
}

TEST_F(SideArea, NoChestWonLetsThePlayerLeaveAtOnce) {
  start("scn_ti");
  mgr_popup::instance().show("pop_ti_hole_gameover", {.params = json::array({0, 0, 0, 0}), .time = 300,
                                                      .effect = "fade", .isModal = true, .bgalpha = 0.95});
  ms(400);
  EXPECT_TRUE(find("lblNoFound"));
  EXPECT_TRUE(find("btnBack"));
  // find() skips hidden objects, so this holds whether the counter is hidden or was never made.
  EXPECT_FALSE(find("lblChestCount"));
  tap("btnOpenChest");
  EXPECT_FALSE(dialog<pop_ti_hole_gameover>("pop_ti_hole_gameover")->opening());
}

TEST_F(SideArea, TheTempleTakesATributeOnlyWhenEveryMaterialIsThere) {
  start("scn_ti");
  talks.clear();
  EXPECT_TRUE(mgr_settings::instance().get("current.tribute").is_null());
  // Covers the first material in full and leaves the second missing, so the payment must be
  // refused as a whole.
  mgr_game::instance().insertToInventroy("item1", 3);
  tap("btnTemple");
  ms(400);
  auto d = dialog<pop_tribute>("pop_tribute");
  ASSERT_TRUE(d);
  shot("pop_tribute");
  EXPECT_EQ(mgr_settings::instance().getInt("current.tribute"), 1) << "an absent index is stored as 1";
  EXPECT_EQ(d->materialViews().size(), 2u);
  EXPECT_EQ(talks, tours({22}));
  tap("btnPay");
  EXPECT_EQ(talks.back(), tour(23));
  EXPECT_EQ(bag("item1"), 3) << "a refused payment takes nothing";

  mgr_game::instance().insertToInventroy("item2", 1);
  // The dialog is closed and opened again after the missing material arrives, and the Temple now
  // greets with talk 24 instead of 22.
  tap("btnResume");
  ms(400);
  tap("btnTemple");
  ms(400);
  EXPECT_EQ(talks.back(), tour(24));
  tap("btnPay");
  ms(400);
  EXPECT_EQ(talks.back(), tour(25));
  // Both materials are taken in full, the tribute's "ret_item" arrives, and the index moves on to
  // 2 for the next visit.
  EXPECT_EQ(bag("item1"), 0);
  EXPECT_EQ(bag("item2"), 0);
  EXPECT_EQ(bag("weapon2"), 1);
  EXPECT_EQ(achi(35), 1);
  EXPECT_EQ(tips.back(), "tip.gotitem");
  EXPECT_EQ(mgr_settings::instance().getInt("current.tribute"), 2);
  EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());
}

}  // namespace
