// The battle scene of the real game with the real content, played by a bot that taps the
// largest group through the real touch path.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app_layers.h"
#include "battle/pop_victory.h"
#include "battle/scn_game.h"
#include "toolkit/mgr_popup.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/script_driver.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

struct Battle {
  TestApp app{{.layers = registerLayers}};
  qm::Engine& engine = app.engine();

  // The first battle's talks are behind this player, unless a test says otherwise.
  // The level-up choice is made at once (the overlay's own tests cover it).
  void veteran() {
    mgr_game::instance().levelUpView = [](std::function<void(const std::string&)> choose) { choose("hp"); };
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 19}) mgr_game::instance().finishTour(n);
  }
  bool enter(const json& params) {
    engine.scenes().gotoScene("scn_game", {.params = params});
    engine.step(3);
    return scn_game::current() && scn_game::current()->built;
  }
  [[nodiscard]] bool hasDialog(const std::string& name) const {
    for (const auto& d : mgr_popup::instance().openDialogs())
      if (d == name) return true;
    return false;
  }
  // One tap on the largest group once the board takes taps; false when none can be made.
  bool tapLargest() {
    scn_game* s = scn_game::current();
    if (!s || !s->ge) return false;
    qm::Board& board = *s->ge;
    for (int i = 0; i < 600 && !s->isVictory && !s->isDefeated; ++i) {
      // A dropped item holds the battle until it is picked up: the bot takes it.
      if (auto drop = std::dynamic_pointer_cast<ItemView>(s->tui->tui_all("droppedItem")); drop && !drop->isDispeared)
        s->onDroppedItemClick(drop, drop->itemId);
      if (!board.isPaused()) break;
      engine.step(1);
      if (scn_game::current() != s) return false;  // the battle has been left
    }
    // A full spell slot is cast through its button.
    if (s->spellBar && !board.isPaused())
      for (int slot = 1; slot <= 4; ++slot)
        if (const auto& d = s->spellBar->spellData[slot - 1]; d && !d->spell.passive && d->ready()) {
          s->onButton("btnSpell" + std::to_string(slot), {});
          engine.step(150);
          if (scn_game::current() != s) return false;
          break;
        }
    for (int i = 0; i < 600 && (board.isPaused() || board.core().state() != qm::BoardCore::STATE_NORMAL); ++i) {
      engine.step(1);
      if (scn_game::current() != s) return false;
    }
    if (board.isPaused()) return false;
    std::optional<qm::CellPos> best;
    size_t size = 1;
    board.core().forEachCube([&](qm::CellPos p, const qm::CubePtr& c) {
      auto g = board.core().getLinkedCubesPositions(p.x, p.y);
      if (g && g->size() > size && !c->isSeal && board.core().kindName(*c) != "brick") size = g->size(), best = p;
    });
    if (!best) return false;
    auto [lx, ly] = board.core().getDisplayPos(best->x, best->y);
    const qm::Point at = board.localToContent({lx, ly});
    engine.tap(at.x, at.y);
    engine.step(4);
    return true;
  }
  // Plays until `done` holds or `taps` taps were made.
  template <class Done>
  int play(int taps, Done done) {
    int made = 0;
    while (made < taps && !done()) {
      if (!tapLargest()) {
        engine.step(30);
        if (done()) break;
        if (!tapLargest()) break;
      }
      ++made;
    }
    for (int i = 0; i < 300 && !done(); ++i) engine.step(1);
    return made;
  }
  void shot(const std::string& name) {
    const auto path = app.dir().path() / name;
    ASSERT_TRUE(engine.saveScreen(path.string()));
    if (const char* keep = std::getenv("QM_KEEP_SHOTS"))
      std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
};

// A hero who wins the first dungeon with plain taps.
void strongHero(int level) {
  auto& s = mgr_settings::instance();
  s.set("role.level", level);
  s.set("role.atk", 60);
  s.set("role.hp", 600);
}

bool contentPresent() { return mgr_game::bound() && mgr_game::instance().findDungeon(1); }

TEST(BattleScenario, WithoutParametersNothingIsBuilt) {
  Battle b;
  EXPECT_FALSE(b.enter(nullptr));
  b.engine.step(60);  // the later events find nothing to act on
  EXPECT_FALSE(b.hasDialog("pop_defeated"));
}

TEST(BattleScenario, FloorOneOfDungeonOneIsWonAndPaysOnceTheBoxIsOpened) {
  Battle b;
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  qm::Random::global().seed(11);
  b.veteran();
  strongHero(3);
  const long long coins0 = mgr_game::instance().getCoins();
  const double exp0 = mgr_game::instance().getExp();
  ASSERT_TRUE(b.enter({{"id", 1}, {"floorId", 1}}));
  scn_game& s = *scn_game::current();
  b.engine.step(90);
  b.shot("battle_start.png");
  EXPECT_EQ(s.monsterRole->id, 1) << "the floor's first monster";
  EXPECT_TRUE(mgr_settings::instance().getBool("monster.1"));

  b.play(200, [&] { return b.hasDialog("pop_victory") || b.hasDialog("pop_defeated"); });
  ASSERT_TRUE(b.hasDialog("pop_victory")) << "level " << s.level << " hero hp " << s.selfRole->hp << " monster hp "
                                          << s.monsterRole->hp << " paused " << s.ge->isPaused() << " spelling "
                                          << s.monsterSpelling << " victory " << s.isVictory;
  EXPECT_TRUE(s.isVictory);
  EXPECT_FALSE(s.isDefeated);
  EXPECT_EQ(s.level, 3);
  EXPECT_TRUE(mgr_settings::instance().getBool("dungeon.1.1")) << "the floor flag is set before the box opens";
  EXPECT_TRUE(mgr_game::instance().getExp() > exp0 || mgr_game::instance().getLevel() > 3)
      << "kill and floor experience were granted";

  auto victory = std::dynamic_pointer_cast<pop_victory>(mgr_popup::instance().dialog("pop_victory"));
  ASSERT_TRUE(victory);
  EXPECT_EQ(victory->coins, 15) << "the floor's award, before the coin factor";
  b.engine.step(120);
  const long long beforeBox = mgr_game::instance().getCoins();
  EXPECT_GT(beforeBox, coins0) << "kill coins and coin tiles were paid";
  b.shot("battle_victory.png");
  // The box as a script taps it: the picture, whose touch is the button laid over it.
  const std::string tapped = qm::ScriptDriver(b.engine).execute("tap-id layerBox");
  ASSERT_TRUE(tapped.starts_with("ok tap-id")) << tapped;
  EXPECT_EQ(mgr_game::instance().getCoins(), beforeBox + 15 * 2);
  victory->onButton("btnOpenBox", {});
  EXPECT_EQ(mgr_game::instance().getCoins(), beforeBox + 15 * 2) << "the box pays once";
  b.engine.step(120);
  b.shot("battle_box_open.png");
  if (victory->item) {
    const std::string item = *victory->item;
    const long long had = mgr_game::instance().getCountFromInventroy(item);
    victory->onDroppedItemClick();
    victory->onDroppedItemClick();
    EXPECT_EQ(mgr_game::instance().getCountFromInventroy(item), had + 1) << "a second tap finds it taken";
  }
}

TEST(BattleScenario, ARepeatedFloorPaysAThirdOfItsAward) {
  Battle b;
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  qm::Random::global().seed(3);
  b.veteran();
  strongHero(3);
  mgr_game::instance().set("dungeon.1.1", true);
  ASSERT_TRUE(b.enter({{"id", 1}, {"floorId", 1}}));
  b.play(200, [&] { return b.hasDialog("pop_victory") || b.hasDialog("pop_defeated"); });
  auto victory = std::dynamic_pointer_cast<pop_victory>(mgr_popup::instance().dialog("pop_victory"));
  ASSERT_TRUE(victory);
  EXPECT_EQ(victory->coins, 4) << "floor(15 x 0.33)";
}

TEST(BattleScenario, AFloorAgainstAStrongMonsterIsLostOnce) {
  Battle b;
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  qm::Random::global().seed(5);
  b.veteran();
  // A level-one hero on the last dungeon's last floor.
  const auto& dungeons = mgr_game::instance().dungeonData();
  const int last = dungeons.count(10) ? 10 : dungeons.rbegin()->first;
  ASSERT_TRUE(b.enter({{"id", last}, {"floorId", 9}}));
  scn_game& s = *scn_game::current();
  b.play(200, [&] { return b.hasDialog("pop_defeated") || b.hasDialog("pop_victory"); });
  EXPECT_TRUE(s.isDefeated);
  EXPECT_FALSE(s.isVictory);
  EXPECT_LE(s.selfRole->hp, 0);
  EXPECT_FALSE(mgr_settings::instance().getBool("dungeon." + std::to_string(last) + ".9"));
  b.shot("battle_defeat.png");
  // A defeat while lost, and a victory after it, change nothing.
  s.goDefeated();
  s.goVictory();
  EXPECT_FALSE(s.isVictory);
  EXPECT_FALSE(b.hasDialog("pop_victory"));
}

TEST(BattleScenario, SurvivalReachesWaveThreeWithMonstersOfTheFirstDungeons) {
  Battle b;
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  qm::Random::global().seed(9);
  b.veteran();
  strongHero(40);
  ASSERT_TRUE(b.enter({{"survivalmode", true}}));
  scn_game& s = *scn_game::current();
  EXPECT_FALSE(s.tui->tui_all("layerProgress")->isVisible);
  EXPECT_EQ(mgr_game::instance().findMonster(s.monsterRole->id)->dungeon, 1) << "wave 1 draws from dungeon 1";
  const double exp0 = mgr_game::instance().getExp();
  const int level0 = mgr_game::instance().getLevel();
  b.play(300, [&] { return s.level >= 3 || s.isDefeated; });
  EXPECT_GE(s.level, 3);
  EXPECT_FALSE(s.isVictory) << "survival has no victory";
  EXPECT_LE(mgr_game::instance().findMonster(s.monsterRole->id)->dungeon, 2) << "waves 2..9 draw up to dungeon 2";
  EXPECT_EQ(mgr_game::instance().getLevel(), level0);
  EXPECT_EQ(mgr_game::instance().getExp(), exp0) << "survival grants no kill experience";
  b.shot("battle_survival.png");
}

TEST(BattleScenario, TheFirstBattleEndsAtItsFirstKillWithAGiftOfCoins) {
  Battle b;
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  qm::Random::global().seed(2);
  // Every talk is read and dismissed at once; the order they came in is kept.
  std::vector<std::string> talks;
  auto overlay = qm::Group::create();
  mgr_game::instance().talkView = [&](int, const std::string& text, mgr_game::TalkDone done) {
    talks.push_back(text);
    if (done) done(*overlay);
  };
  mgr_game::instance().levelUpView = [](std::function<void(const std::string&)> choose) { choose("hp"); };
  strongHero(1);
  ASSERT_TRUE(b.enter({{"id", 1}, {"floorId", 1}}));
  scn_game& s = *scn_game::current();
  EXPECT_FALSE(s.tui->tui_all("btnPause")->isVisible);
  EXPECT_FALSE(s.tui->tui_all("layerBag")->isVisible);
  EXPECT_EQ(talks.size(), 7u) << "talks 3 to 9 before the first tap";
  EXPECT_TRUE(mgr_game::instance().getTour(2));
  const long long coins0 = mgr_game::instance().getCoins();
  // Read while the battle is still there: the gift sends the player to the hub.
  bool dropped = false;
  b.play(60, [&] {
    // Every look at the battle before the gift sends the player to the hub.
    if (scn_game* g = scn_game::current(); g && g->tui)
      dropped = dropped || g->tui->tui_all("droppedItem") != nullptr;
    return mgr_game::instance().getTour(10);
  });
  ASSERT_TRUE(mgr_game::instance().getTour(10));
  EXPECT_FALSE(dropped) << "nothing drops before the first kill's talk";
  EXPECT_GE(mgr_game::instance().getCoins(), coins0 + 100 + 2) << "the gift beside the kill coins";
  b.engine.step(60);
  EXPECT_EQ(b.engine.scenes().currentSceneName(), "scn_dungeon");
}

}  // namespace
