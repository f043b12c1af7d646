// From the hub through the spell book into a floor, casting every equipped spell; and the
// level-up dialog's new spell reaching the battle's spell bar.
#include <gtest/gtest.h>

#include "game/pop_levelup.h"
#include "real_game_fixture.h"
#include "screens/scn_dungeon.h"
#include "screens/scn_spell.h"
#include "toolkit/mgr_popup.h"
#include "toolkit/tui_button.h"

namespace {

// Plays the whole way from hub to book to battle in one running game, so a spell equipped in the
// book must reach the battle's bar through the game's own state. The steps of Road depend on
// order: openBook() needs the hub, equipInBook() the book, and backToHubAndEnterFloorOne() leaves
// the book and ends in a settled battle. One test casts a spell from all four slots, the other
// follows a spell won at level-up. An ASSERT that fails inside a step ends that step only.
struct Road : RealGame {
  using RealGame::RealGame;
  scn_spell* book() { return dynamic_cast<scn_spell*>(app.engine().scenes().currentScene()); }
  scn_dungeon* hub() { return dynamic_cast<scn_dungeon*>(app.engine().scenes().currentScene()); }
  void openBook() {
    ASSERT_TRUE(hub());
    tap(*hub()->tui->button("btnSpell"), 900);
    ASSERT_TRUE(book()) << app.engine().scenes().currentSceneName();
  }
  void equipInBook(const std::string& tab, int spellId) {
    // The tap fills the list with this element's rows; rowOf() finds the spell only after that.
    tap(*book()->tui->tui_all(tab), 600);
    auto row = book()->rowOf(spellId);
    ASSERT_TRUE(row) << spellId;
    auto b = row->tui->tui_all("btnSpell");
    ASSERT_TRUE(b && b->isVisible) << spellId;
    tap(*b, 300);
  }
  void backToHubAndEnterFloorOne() {
    tap(*book()->tui->tui_all("btnBack"), 900);
    ASSERT_TRUE(hub());
    scn_dungeon::openFloorChooser(1);
    ms(500);
    auto d = std::dynamic_pointer_cast<LayoutDialog>(mgr_popup::instance().dialog("pop_dungeon"));
    ASSERT_TRUE(d && d->tui);
    tap(*d->tui->node("layerFloor1")->button("btnFloor"), 900);
    // The battle must be current and built before settle() runs on it.
    ASSERT_TRUE(battle() && battle()->built);
    settle();
  }
};

TEST(SpellRoad, FromTheHubEveryEquippedSpellIsCastAndDrawn) {
  // A weak attack keeps the first monster alive through four spells.
  Road r(RealGame::veteran(20, 1, 3000));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  r.openBook();
  r.equipInBook("btnAir", 11);
  r.equipInBook("btnEarth", 19);
  EXPECT_EQ(mgr_game::instance().getEquipedSpells(), (std::array<int, 4>{1, 7, 11, 19}));
  r.backToHubAndEnterFloorOne();
  scn_game& s = *r.battle();
  // In slot order, so anims[slot - 1] belongs to the spell checked in the same round.
  const char* anims[] = {"fire_0", "ice_arrow", "air_blade", "earth"};
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    ASSERT_TRUE(s.spellBar->spellData[slot - 1]);
    EXPECT_EQ(s.spellBar->spellData[slot - 1]->spell.id,
              (std::array<int, 4>{1, 7, 11, 19})[slot - 1]);
    r.charge(slot);
    r.ms(1000);
    // Whole again, so that no spell kills it before the next is measured.
    s.monsterRole->hp = s.monsterRole->maxhp;
    s.monsterRole->update();
    // Read after the refill, so the later comparison measures this spell's damage alone.
    const double hp = s.monsterRole->hp;
    auto button = s.tui->tui_all("btnSpell" + std::to_string(slot));
    ASSERT_TRUE(button && button->isVisible);
    // No wait here: watchFor() has to look from the moment of the tap, or the lead-in could be
    // over before it starts.
    r.tap(*button, 0);
    EXPECT_TRUE(r.watchFor("ready", 200)) << "the lead-in is drawn";
    if (slot == 1) r.shot("spell_ready.png");
    r.ms(300);
    EXPECT_TRUE(r.watchFor(anims[slot - 1], 200)) << "the spell's own animation is drawn";
    r.shot("spell_cast_" + std::to_string(slot) + ".png");
    r.ms(1500);
    EXPECT_LT(s.monsterRole->hp, hp) << "the spell hurt the monster";
    EXPECT_DOUBLE_EQ(s.spellBar->spellData[slot - 1]->current, 0) << "the charge is spent";
    // Lets the battle come to rest before the next slot is charged.
    r.settle();
  }
}

TEST(SpellRoad, TheLevelUpDialogsNewSpellEquippedInTheBookIsInTheBattlesBar) {
  Road r(RealGame::veteran(2, 10, 400));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  std::shared_ptr<LevelUpOverlay> dialog;
  // Keeps hold of the dialog the game asks for, so that the test can tap its buttons, and hands
  // the game's choose callback on to it.
  mgr_game::instance().levelUpView = [&](std::function<void(const std::string&)> choose) {
    dialog = pop_levelup::show(std::move(choose));
  };
  ASSERT_TRUE(mgr_game::instance().addExp(100000));
  r.ms(1300);
  ASSERT_TRUE(dialog && dialog->tui);
  auto panel = dialog->tui->node("layerNewSpell");
  ASSERT_TRUE(panel && panel->isVisible) << "level 3 brings a spell";
  const std::string name = panel->label("lblSpellName")->getText();
  // The new-spell panel is closed first, then the level-up choice is made; both come before the
  // hub is used again.
  r.tap(*dialog->tui->tui_all("btnSpellClose"), 400);
  r.tap(*dialog->tui->tui_all("btnHP"), 400);
  // The book lists it on its element's tab, offered.
  r.openBook();
  // The dialog gives only a name, so the id comes from the row with the same label; 0 means no tab
  // has listed it.
  int found = 0;
  for (const char* tab : {"btnFire", "btnWater", "btnAir", "btnEarth"}) {
    r.tap(*r.book()->tui->tui_all(tab), 600);
    for (const auto& row : r.book()->list->layerItems)
      if (row->tui->label("lblName")->getText() == name) found = row->data.get<int>();
    if (found) {
      // Done after the row loop has ended, because equipInBook() taps the tab again and the list
      // is filled anew.
      r.equipInBook(tab, found);
      break;
    }
  }
  ASSERT_GT(found, 0) << name;
  const SpellRecord* spell = mgr_game::instance().findSpell(found);
  ASSERT_TRUE(spell);
  EXPECT_EQ(spell->unlock, 3);
  r.backToHubAndEnterFloorOne();
  // An air spell gives slot 3, hence spellData[2] and btnSpell3 below.
  const int slot = spell->type == "fire"    ? 1
                   : spell->type == "water" ? 2
                   : spell->type == "air"   ? 3
                                            : 4;
  const auto& shown = r.battle()->spellBar->spellData[slot - 1];
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->spell.id, found);
  EXPECT_TRUE(r.battle()->tui->tui_all("btnSpell" + std::to_string(slot))->isVisible);
}

}  // namespace
