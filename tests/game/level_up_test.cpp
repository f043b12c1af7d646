/*
 * Raises the hero with real experience gains and works the level-up overlay that opens. reach()
 * brings the hero to a level through addExp, which stores the level, opens the overlay and keeps
 * the `done` callback until a gain is chosen. The tests then tap a gain or close the spell panel
 * and check what was added.
 */
#include "game/pop_levelup.h"

#include <gtest/gtest.h>

#include "toolkit/text_params.h"
#include "game/cst.h"
#include "view_fixture.h"

namespace {

class LevelUp : public ViewTest {
 protected:
  // The hero at the end of level `level - 1`: one more point of experience raises it.
  void reach(int level) {
    settings.set(cst::KEY_ROLELEVEL, level - 1);
    // Gains are doubled, so 1 point adds 2 and lands exactly on the threshold: for level 10, 898 +
    // 2 = 900.
    settings.set(cst::KEY_ROLEEXP, 100 * (level - 1) - 2);
    ASSERT_TRUE(game.addExp(1, [this] { ++done; }));
    ms(100);
  }
  int done = 0;
};

TEST_F(LevelUp, Level10_OffersItsGainsAndSetsAchievement13) {
  // Read before the level-up, since the status line shows the strength without the gain still to
  // be chosen.
  double hpBefore = game.getFixedHP(), atkBefore = game.getFixedAtk();
  reach(10);
  EXPECT_EQ(settings.getInt("achi.13"), 1);
  EXPECT_EQ(textOf("lblDesc"), "You reached level 10.");
  EXPECT_EQ(textOf("lblStatus"), "Level 10   HP " + tui::paramText(hpBefore) + "   Attack " +
                                     tui::paramText(atkBefore));
  auto atk = std::dynamic_pointer_cast<TuiNode>(find("layerBtnAtk"));
  ASSERT_TRUE(atk);
  EXPECT_EQ(atk->label("lblCaption")->getText(), "Attack +10");
  EXPECT_EQ(count("levelup"), 1);
  ms(1300);
}

TEST_F(LevelUp, DoubleTapOnAtk_AddsTheGainOnce) {
  reach(5);
  double atk = game.getAtk();
  tapOn(*find("btnAtk"));
  tapOn(*find("btnAtk"));
  EXPECT_EQ(game.getAtk(), atk + 5);
  EXPECT_EQ(done, 1) << "the caller goes on once, after the choice";
  EXPECT_EQ(count("potion"), 1);
  ms(400);
  EXPECT_EQ(find("btnAtk"), nullptr) << "the overlay is gone";
}

TEST_F(LevelUp, GainsAreThoseShownWhenItOpened) {
  reach(3);
  // A second level stored before the player answers the first dialog.
  settings.set(cst::KEY_ROLELEVEL, 7);
  double hp = game.getHP();
  tapOn(*find("btnHP"));
  EXPECT_EQ(game.getHP(), hp + 30) << "level 3's gain, not level 7's";
}

TEST_F(LevelUp, SpellPanelOnlyForALevelThatUnlocksOne) {
  reach(4);
  EXPECT_EQ(find("layerNewSpell"), nullptr);
  tapOn(*find("btnHP"));
  // The first overlay must be gone before the next opens, or find() could meet its nodes.
  ms(400);
  reach(10);  // spell 2 unlocks at 10
  ASSERT_NE(find("layerNewSpell"), nullptr);
  EXPECT_EQ(textOf("lblSpellName"), game.lang("spell2.name"));
  // Closing the spell panel does not count as choosing a gain.
  tapOn(*find("btnSpellClose"));
  ms(400);
  EXPECT_EQ(find("layerNewSpell"), nullptr);
  EXPECT_NE(find("btnAtk"), nullptr) << "the overlay stays for the choice";
}

}  // namespace
