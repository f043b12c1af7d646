// The spell book in the real game: reached from the hub, its tabs, the rows filled one by one,
// equipping into the element's slot, and what the battle then fights with.
#include <gtest/gtest.h>

#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "real_game_fixture.h"
#include "screens/scn_dungeon.h"
#include "screens/scn_spell.h"
#include "toolkit/tui_button.h"

namespace {

using json = nlohmann::json;

// Drives the spell book scene by taps on a running game and reads the outcome back from node
// visibility, label texts, the spell bar and the saved settings. Each test first skips when the
// data tables are absent, then calls open(), which goes from the hub to the book; tab() and
// equip() work on the scene it returns. Rows arrive over time, so the millisecond waits are part
// of the checks. The game model and settings are reached through singletons.
json heroAt(int level) {
  return {{"opening", true},
          {"tour.1", true},
          {"tour.2", true},
          {"tour.11", true},
          {"role.level", level}};
}

class SpellBook : public ::testing::Test {
 protected:
  // GoogleTest builds a fixture without arguments, hence the defaults; derived fixtures pass
  // another level or language, and each test gets a game of its own.
  explicit SpellBook(json settings = heroAt(1), std::string language = "en")
      : game(settings, std::move(language)) {}
  void ms(double t) { game.ms(t); }
  void tap(const qm::DisplayObject& o, double wait = 500) { game.tap(o, wait); }
  void shot(const std::string& name) { game.shot(name); }
  [[nodiscard]] std::string sceneName() const {
    return game.app.engine().scenes().currentSceneName();
  }
  // Null when the current scene is of another type, so the cast doubles as a check of where the
  // game is.
  template <class S>
  S* scene() {
    return dynamic_cast<S*>(game.app.engine().scenes().currentScene());
  }
  scn_spell& open() {
    auto* hub = scene<scn_dungeon>();
    // ASSERT macros return without a value and fit only void functions, so this one uses EXPECT.
    EXPECT_TRUE(hub);
    auto b = hub ? hub->tui->button("btnSpell") : nullptr;
    EXPECT_TRUE(b && b->isVisible);
    // 900 ms instead of the usual 500 leaves time for the change of scene before the current scene
    // is asked for.
    if (b) tap(*b, 900);
    auto* book = scene<scn_spell>();
    EXPECT_TRUE(book) << sceneName();
    return *book;
  }
  // A missing root or node counts as hidden, so a wrong id also reads as false.
  static bool shown(const TuiNodePtr& root, const std::string& id) {
    auto n = root ? root->tui_all(id) : nullptr;
    return n && n->isVisible;
  }
  // Row state as the player reads it: "locked", "equipped" or "offered".
  static std::string look(scn_spell& book, int spellId) {
    auto row = book.rowOf(spellId);
    if (!row) return "missing";
    const bool locked = shown(row->tui, "pnlBG_locked"),
               equipped = shown(row->tui, "pnlBG_actived"), button = shown(row->tui, "btnSpell");
    // Exactly one of the three parts may be visible. A locked row that still shows its button, for
    // instance, falls through to "mixed" and fails whichever state the test expects.
    if (locked && !equipped && !button) return "locked";
    if (equipped && !locked && !button) return "equipped";
    if (button && !locked && !equipped) return "offered";
    return "mixed";
  }
  // Works only on a row of the tab now listed, and only while it is offered. A failed ASSERT
  // leaves this helper, not the calling test.
  void equip(scn_spell& book, int spellId) {
    auto row = book.rowOf(spellId);
    ASSERT_TRUE(row) << spellId;
    auto b = row->tui->tui_all("btnSpell");
    ASSERT_TRUE(b && b->isVisible) << spellId;
    tap(*b, 300);
  }
  // At 50 ms a row, five rows need 250 ms, so the default wait covers a full refill of the list.
  void tab(scn_spell& book, const std::string& button, double wait = 600) {
    auto b = book.tui->tui_all(button);
    ASSERT_TRUE(b && b->isVisible) << button;
    tap(*b, wait);
  }

  RealGame game;
};

// The && keeps instance() from being called while nothing is bound; spell 1 then stands for the
// tables having been read.
bool contentPresent() { return mgr_game::bound() && mgr_game::instance().findSpell(1); }

TEST_F(SpellBook, OpensOnFireFromTheHubWithLockedAndEquippedRows) {
  // GTEST_SKIP returns from the test body, so open() never runs without the tables.
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  scn_spell& book = open();
  EXPECT_EQ(book.element, "fire");
  for (const char* e : {"Fire", "Water", "Air", "Earth"}) {
    // Each tab has two layers of which one shows: on fire, layerBtnSpellFire is hidden and
    // layerBtnSpellFireActive visible, and for water it is the other way round.
    const std::string normal = std::string("layerBtnSpell") + e;
    EXPECT_EQ(shown(book.tui, normal), std::string(e) != "Fire") << e;
    EXPECT_EQ(shown(book.tui, normal + "Active"), std::string(e) == "Fire") << e;
  }
  ASSERT_EQ(book.list->count(), 5) << "every fire spell, one row each";
  // Rows by unlock level: 1, 10, 28, 50, 54.
  std::vector<int> order;
  for (const auto& r : book.list->layerItems) order.push_back(r->data.get<int>());
  // Unlock level decides, not id: spell 4 (level 28) comes before spell 3 (level 50).
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3, 5}));
  EXPECT_EQ(look(book, 1), "equipped") << "the first-run fire spell";
  EXPECT_EQ(look(book, 2), "locked");
  EXPECT_EQ(book.rowOf(2)->tui->label("lblDesc")->getText(), "Unlocks at level 10");
  EXPECT_DOUBLE_EQ(book.rowOf(2)->tui->node("layerIcon")->alpha, 0.5);
  EXPECT_EQ(book.rowOf(1)->tui->label("lblName")->getText(), "Fire Bolt");
  EXPECT_FALSE(shown(book.tui, "layerLoading")) << "hidden once the last row is in";
  // The bar shows the equipped set: fire 1 and water 7, air and earth empty.
  ASSERT_TRUE(book.spellBar);
  EXPECT_EQ(book.spellBar->spellData[0]->spell.id, 1);
  EXPECT_EQ(book.spellBar->spellData[1]->spell.id, 7);
  EXPECT_FALSE(book.spellBar->spellData[2]);
  // Button names count from 1 and spellData from 0, so btnSpell3 belongs to the empty
  // spellData[2].
  EXPECT_FALSE(shown(book.tui, "btnSpell3")) << "an empty slot offers no button";
}

TEST_F(SpellBook, RowsFillOnePerFiftyMillisecondsWithTheLoadingShare) {
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  scn_spell& book = open();
  // Called directly instead of through a tap, because a tap lets time pass and rows would be in
  // before the zero count is checked.
  book.reload("earth");  // five earth spells
  auto loading = book.tui->node("layerLoading");
  ASSERT_TRUE(loading);
  EXPECT_TRUE(loading->isVisible);
  EXPECT_EQ(book.list->count(), 0);
  std::vector<std::string> seen;
  for (int k = 1; k <= 5; ++k) {
    // One step, one row: after the second, 2 of 5 rows give "Loading 40%". The fifth text is read
    // from a layer that the same step has hidden.
    ms(50);
    EXPECT_EQ(book.list->count(), k);
    seen.push_back(loading->label("lblLoading")->getText());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading 20%", "Loading 40%", "Loading 60%",
                                            "Loading 80%", "Loading 100%"}));
  EXPECT_FALSE(loading->isVisible);
}

TEST_F(SpellBook, ATabSwitchStopsTheFillingUnderWay) {
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  scn_spell& book = open();
  book.reload("water");
  // The first row is due at 50 ms and the second at 100, so at 60 the filling is caught half way
  // with rows still to come.
  ms(60);
  ASSERT_EQ(book.list->count(), 1);
  tab(book, "btnAir");
  EXPECT_EQ(book.element, "air");
  // Had the water filling gone on, its rows would raise this count or fail the type check below.
  ASSERT_EQ(book.list->count(), 5);
  for (const auto& r : book.list->layerItems)
    EXPECT_EQ(mgr_game::instance().findSpell(r->data.get<int>())->type, "air")
        << "no water row left over";
  EXPECT_TRUE(shown(book.tui, "layerBtnSpellAirActive"));
  EXPECT_TRUE(shown(book.tui, "layerBtnSpellWater"));
}

TEST_F(SpellBook, BackReturnsToTheHub) {
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  scn_spell& book = open();
  // The scene changes during this tap, so the check asks the scene manager and no longer touches
  // book.
  tap(*book.tui->tui_all("btnBack"), 900);
  EXPECT_EQ(sceneName(), "scn_dungeon");
}

class SpellBookLevelTen : public SpellBook {
 protected:
  // Level 10 puts water spell 6 on offer but stays below the 19 that earth spell 18 needs.
  SpellBookLevelTen() : SpellBook(heroAt(10)) {}
};

TEST_F(SpellBookLevelTen, ASecondWaterSpellTakesSlotTwoAndTheFirstIsOfferedAgain) {
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  scn_spell& book = open();
  tab(book, "btnWater");
  EXPECT_EQ(look(book, 7), "equipped");
  EXPECT_EQ(look(book, 6), "offered");
  // The description carries the cost and the damage at the hero's full attack.
  const double damage = mgr_game::instance().getSpellDamage(mgr_game::instance().getFixedAtk(), 6);
  // The cast drops the fraction, so a damage of 12.9 would be looked for as "12", anywhere in the
  // text.
  EXPECT_NE(book.rowOf(6)->tui->label("lblDesc")->getText().find(
                std::to_string(static_cast<int>(damage))),
            std::string::npos);
  equip(book, 6);
  // The number in the key is the element's slot: 1 fire, 2 water, 3 air, 4 earth.
  EXPECT_EQ(mgr_settings::instance().getInt("role.spell2"), 6);
  EXPECT_EQ(mgr_settings::instance().getInt("role.spell1"), 1) << "the fire slot is untouched";
  EXPECT_EQ(look(book, 6), "equipped");
  EXPECT_EQ(look(book, 7), "offered");
  EXPECT_EQ(book.spellBar->spellData[1]->spell.id, 6);
  // And back: the row remembered as equipped is the new one.
  equip(book, 7);
  EXPECT_EQ(look(book, 7), "equipped");
  EXPECT_EQ(look(book, 6), "offered");
  EXPECT_EQ(mgr_settings::instance().getInt("role.spell2"), 7);
}

TEST_F(SpellBookLevelTen, ALockedRowCannotBeEquippedByAStaleTouch) {
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  scn_spell& book = open();
  tab(book, "btnEarth");
  ASSERT_EQ(look(book, 18), "locked");  // level 19
  // A touch that reaches the hidden button's row (the list forwards any ended touch).
  const int index = book.list->indexOfRow(book.rowOf(18).get());
  // equip() would stop at the hidden button, so the event is built by hand and given straight to
  // the list, leaving the refusal to the code behind it.
  TuiEvent e;
  e.phase = "ended";
  e.target = book.rowOf(18)->tui->tui_all("btnSpell").get();
  book.list->onTUIEvent(index, e);
  EXPECT_EQ(mgr_settings::instance().getInt("role.spell4"), 0);
}

TEST_F(SpellBookLevelTen, ScreenshotInEnglish) {
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  scn_spell& book = open();
  // The wait lets the rows fill before the picture is taken; the assertion itself rests on the
  // title alone.
  tab(book, "btnWater", 800);
  shot("spell_book_en.png");
  EXPECT_EQ(book.tui->label("lblTitle")->getText(), "Spell Book");
}

class SpellBookChinese : public SpellBook {
 protected:
  // Level 10 again, so that spell 6 has a visible button here too.
  SpellBookChinese() : SpellBook(heroAt(10), "zh") {}
};

TEST_F(SpellBookChinese, ScreenshotInChinese) {
  if (!contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  scn_spell& book = open();
  tab(book, "btnWater", 800);
  shot("spell_book_zh.png");
  // Compared byte for byte, so this source has to keep its encoding.
  EXPECT_EQ(book.tui->label("lblTitle")->getText(), "法术书");
  EXPECT_EQ(book.rowOf(6)->tui->tui_all("btnSpell")->isVisible, true);
}

}  // namespace
