// A level gained in a real battle whose attack-or-HP choice was left open when the game stopped:
// the next start offers that choice at the hub, once, and its gain counts once.
#include <gtest/gtest.h>

#include "game/pop_levelup.h"
#include "real_game_fixture.h"
#include "toolkit/tui_button.h"

namespace {

using json = nlohmann::json;

std::shared_ptr<LevelUpOverlay> openLevelUpDialog(RealGame& g) {
  for (const auto& c : g.app.engine().overlayLayer().children())
    if (auto o = std::dynamic_pointer_cast<LevelUpOverlay>(c); o && o->tui && !o->chosen())
      return o;
  return nullptr;
}

json savedFile(RealGame& g) {
  return mgr_settings::decodeContent(g.app.dir().read("documents/settings.jsn"));
}

// Kills the battle's first monster with one sword group tapped on the board.
void killFirstMonster(RealGame& g) {
  g.place("sword", 3);
  auto& board = *g.battle()->ge;
  const int top = board.core().config().rows;
  auto [lx, ly] = board.core().getDisplayPos(1, top);
  const qm::Point at = board.localToContent({lx, ly});
  g.app.engine().tap(at.x, at.y);
}

TEST(LevelUpRestart, AChoiceLeftOpenByQuittingIsOfferedAtTheNextStartOnceAndCountsOnce) {
  json file;
  int level = 0;
  double atk = 0;
  std::string offered;
  {
    // Strong enough to kill with one tap, one point short of the next level.
    RealGame g(RealGame::veteran(4, 5000, 400));
    if (!RealGame::contentPresent())
      GTEST_SKIP() << "the game's data tables are not in the resource tree";
    auto& game = mgr_game::instance();
    mgr_settings::instance().set("role.exp", game.getLevelUpExp() - 1);
    atk = game.getAtk();
    ASSERT_TRUE(g.enter(1, 1));
    killFirstMonster(g);
    for (int i = 0; i < 600 && !openLevelUpDialog(g); ++i) g.app.engine().step(1);
    ASSERT_TRUE(openLevelUpDialog(g)) << "the kill raised a level";
    level = game.getLevel();
    EXPECT_EQ(level, 5);
    offered = openLevelUpDialog(g)->tui->node("layerBtnAtk")->label("lblCaption")->getText();
    g.ms(1300);
    g.shot("levelup_in_battle.png");
    // The game stops here, the dialog unanswered: what is on disk is what the next start reads.
    file = savedFile(g);
  }
  EXPECT_EQ(file.value("role.level", 0), level);

  EXPECT_EQ(file.value("role.atk", 0.0), atk) << "nothing chosen yet";

  {
    RealGame g(file);
    auto& game = mgr_game::instance();
    auto dialog = openLevelUpDialog(g);
    ASSERT_TRUE(dialog) << "the open choice is offered at the hub";
    const LevelRecord* gains = game.findLevel(level);
    ASSERT_TRUE(gains);
    EXPECT_EQ(dialog->tui->node("layerBtnAtk")->label("lblCaption")->getText(), offered);
    g.ms(1300);
    g.shot("levelup_offered_again.png");
    if (auto panel = dialog->tui->node("layerNewSpell"); panel && panel->isVisible)
      g.tap(*dialog->tui->button("btnSpellClose")->button, 500);  // the level's new spell
    auto btn = dialog->tui->button("btnAtk");
    g.tap(*btn->button, 0);
    g.tap(*btn->button, 600);  // a second tap while it fades counts nothing
    EXPECT_FALSE(openLevelUpDialog(g));
    EXPECT_DOUBLE_EQ(game.getAtk(), atk + gains->atk);
    EXPECT_EQ(game.getLevel(), level);
    // Back at the hub in the same run: nothing more is owed.
    g.app.engine().scenes().gotoScene("scn_dungeon");
    g.ms(900);
    EXPECT_FALSE(openLevelUpDialog(g));
    file = savedFile(g);
  }
  {
    RealGame g(file);
    EXPECT_FALSE(openLevelUpDialog(g)) << "offered once";
    EXPECT_DOUBLE_EQ(mgr_game::instance().getAtk(), file.value("role.atk", 0.0));
  }
}

}  // namespace
