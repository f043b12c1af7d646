// The monster manual opened from the hub on the real content, and the shop's first tab.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/display/image.h"
#include "real_game_fixture.h"
#include "screens/pop_manual_monster.h"
#include "screens/scn_dungeon.h"
#include "screens/scn_shop.h"
#include "toolkit/tui_button.h"

namespace {

using json = nlohmann::json;

// update() lets a key in `extra` replace the same key of the base; without an argument the four
// flags stand alone.
json talksDone(json extra = json::object()) {
  json s = {{"opening", true}, {"tour.1", true}, {"tour.2", true}, {"tour.11", true}};
  s.update(extra);
  return s;
}

class Manual : public ::testing::Test {
 protected:
  void ms(double t) { game.ms(t); }
  qm::Scene* scene() { return game.scene(); }
  void tap(const qm::DisplayObject& o) { game.tap(o); }
  // The hub again with the manual item in the bags (the button is read once per visit).
  void hubWithManual() {
    // The item goes in before the scene change, as a hub already on screen would not show the
    // button for it.
    mgr_game::instance().insertToInventroy("item76", 1);
    app.engine().scenes().gotoScene("scn_dungeon");
    ms(800);
  }
  // Goes through the button as a player does. It gives null when the hub is not current, the
  // button cannot be seen or the dialog did not open, so tests must assert the result.
  std::shared_ptr<pop_manual_monster> openFromHub() {
    auto* hub = dynamic_cast<scn_dungeon*>(scene());
    if (!hub) return nullptr;
    auto b = hub->tui->button("btnManual");
    if (!b || !b->effectivelyVisible()) return nullptr;
    tap(*b);
    return std::dynamic_pointer_cast<pop_manual_monster>(
        mgr_popup::instance().dialog("pop_manual_monster"));
  }
  static std::string text(const pop_manual_monster& d, const std::string& id) {
    return d.tui->label(id)->getText();
  }
  static bool shown(const pop_manual_monster& d, const std::string& id) {
    return d.tui->tui_all(id)->effectivelyVisible();
  }
  // An empty result means the picture keeps its own colours; a value is the single colour it is
  // filled with. If the picture is not a group with an image as first child, the impossible colour
  // of nines comes back, which fails both the check for no colour and the check for black.
  static std::optional<qm::Color> pictureFlat(const pop_manual_monster& d) {
    auto frame = std::dynamic_pointer_cast<qm::Group>(d.picture);
    auto img = frame && !frame->children().empty()
                   ? std::dynamic_pointer_cast<qm::Image>(frame->children()[0])
                   : nullptr;
    return img ? img->flatColor() : std::optional<qm::Color>{qm::Color{9, 9, 9, 9}};
  }
  bool panelShown(const pop_manual_monster& d) { return shown(d, "layerItemProperty"); }

  // Monsters 1 and 3 are met and 2 is not, so paging forward from the first page passes through
  // both states and back.
  RealGame game{talksDone({{"monster.1", true}, {"monster.3", true}})};
  // Refers into `game` and must stay declared after it.
  TestApp& app = game.app;
};

TEST_F(Manual, HubButtonNeedsTheManualItem) {
  auto* hub = dynamic_cast<scn_dungeon*>(scene());
  ASSERT_TRUE(hub);
  // The start-up hub has no manual in the bags, so this is the state before the item is given.
  EXPECT_FALSE(hub->tui->tui_all("layerManual")->isVisible);
  hubWithManual();
  auto d = openFromHub();
  ASSERT_TRUE(d) << "the manual opens from the hub's button";
  EXPECT_EQ(d->monsterIdx, 1) << "no stored page opens monster 1";
}

TEST_F(Manual, PagesThroughMetAndUnmetMonsters) {
  hubWithManual();
  auto d = openFromHub();
  ASSERT_TRUE(d);
  // Taken from the data, so the "1 / n" text and the last page follow the table's size.
  const int count = static_cast<int>(mgr_game::instance().monsterData().size());

  // Monster 1, met: its own texts, its picture in colour, drops that open the item panel.
  EXPECT_EQ(text(*d, "lblMonsterName"), "Green Slime");
  EXPECT_EQ(text(*d, "lblMonsterIndex"), "1 / " + std::to_string(count));
  EXPECT_EQ(text(*d, "lblProperties"),
            "HP 28   Attack 4   Rounds 3\nDungeon: Mossy Cellar\nSkill: none");
  EXPECT_FALSE(shown(*d, "lblQM"));
  EXPECT_FALSE(shown(*d, "sprBoss"));
  EXPECT_FALSE(pictureFlat(*d).has_value());
  ASSERT_EQ(d->drops.size(), 3u);
  // The drops stand 110 units apart: 0, 110, 220.
  for (size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(d->drops[k]->x, 110.0 * k);
  EXPECT_FALSE(panelShown(*d));
  tap(*d->drops[0]);
  EXPECT_TRUE(panelShown(*d));
  EXPECT_EQ(d->tui->label("lblName")->getText(), "Slime Jelly");
  // btnClose shuts just the item panel and the manual stays open; btnBack is what closes the
  // manual.
  tap(*d->tui->button("btnClose"));
  EXPECT_FALSE(panelShown(*d));

  tap(*d->tui->button("btnPrev"));
  EXPECT_EQ(d->monsterIdx, 1) << "previous stops at the first monster";

  // Monster 2, not met: a black silhouette, unknown texts, dark drops that stay shut.
  tap(*d->tui->button("btnNext"));
  EXPECT_EQ(d->monsterIdx, 2);
  EXPECT_EQ(text(*d, "lblMonsterName"), "???");
  EXPECT_EQ(text(*d, "lblProperties"),
            "HP ???   Attack ???   Rounds ???\nDungeon: ???\nSkill: ???");
  EXPECT_TRUE(shown(*d, "lblQM"));
  ASSERT_TRUE(pictureFlat(*d).has_value());
  EXPECT_EQ(*pictureFlat(*d), (qm::Color{0, 0, 0, 1}));
  ASSERT_FALSE(d->drops.empty());
  for (const auto& v : d->drops) EXPECT_FALSE(v->tui->tui_all("btnItem")->isVisible);
  tap(*d->drops[0]);
  EXPECT_FALSE(panelShown(*d)) << "a hidden drop does not open the panel";
  // The page is stored as soon as it is turned, not when the manual is closed.
  EXPECT_EQ(mgr_settings::instance().getInt(pop_manual_monster::KEY_LAST), 2);

  // Monster 3, met again.
  tap(*d->tui->button("btnNext"));
  EXPECT_FALSE(shown(*d, "lblQM"));
  EXPECT_FALSE(pictureFlat(*d).has_value());
  EXPECT_NE(text(*d, "lblMonsterName"), "???");
}

TEST_F(Manual, UnmetBossShowsItsMarkOverTheSilhouette) {
  int boss = 0;
  // Takes the first boss in the table that has not been met. Zero is left when there is none, and
  // the assertion below then stops the test instead of opening a wrong page.
  for (const auto& [id, m] : mgr_game::instance().monsterData())
    if (m.is_boss && !mgr_game::instance().getMonsterUnlocked(id)) {
      boss = id;
      break;
    }
  ASSERT_GT(boss, 0);
  // Stored before the manual opens, as the page is taken from there at opening.
  mgr_settings::instance().setInt(pop_manual_monster::KEY_LAST, boss);
  hubWithManual();
  auto d = openFromHub();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->monsterIdx, boss);
  // The boss mark is the one thing told about an unmet monster; the name and the picture stay
  // hidden.
  EXPECT_TRUE(shown(*d, "sprBoss"));
  EXPECT_TRUE(shown(*d, "lblQM"));
  EXPECT_TRUE(pictureFlat(*d).has_value());
  EXPECT_EQ(text(*d, "lblMonsterName"), "???");
}

TEST_F(Manual, EveryPictureFitsInsideItsArea) {
  hubWithManual();
  auto d = openFromHub();
  ASSERT_TRUE(d);
  const auto area = d->container->contentBounds();
  for (const auto& [id, m] : mgr_game::instance().monsterData()) {
    SCOPED_TRACE(id);
    // Sets the page directly and redraws, which reaches each monster without a tap for each. The
    // drawn bounds are then compared with the area, with half a unit allowed for rounding.
    d->monsterIdx = id;
    d->updateMonster();
    const auto b = d->picture->contentBounds();
    EXPECT_GT(b.width(), 100) << "shown large";
    EXPECT_GE(b.xMin, area.xMin - 0.5);
    EXPECT_LE(b.xMax, area.xMax + 0.5);
    EXPECT_GE(b.yMin, area.yMin - 0.5);
    EXPECT_LE(b.yMax, area.yMax + 0.5);
  }
}

TEST_F(Manual, ReopensAtTheStoredPage) {
  hubWithManual();
  auto d = openFromHub();
  ASSERT_TRUE(d);
  // Two steps from page 1 lead to 3, the page expected after closing and opening again.
  tap(*d->tui->button("btnNext"));
  tap(*d->tui->button("btnNext"));
  tap(*d->tui->button("btnBack"));
  ms(500);
  EXPECT_FALSE(mgr_popup::instance().dialog("pop_manual_monster"));
  d = openFromHub();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->monsterIdx, 3);
  // rfind from position 0 tests how the text begins, so "13 / " would not pass.
  EXPECT_EQ(text(*d, "lblMonsterIndex").rfind("3 / ", 0), 0u);
}

TEST_F(Manual, StoredPageOutOfRangeOpensAValidMonster) {
  const int count = static_cast<int>(mgr_game::instance().monsterData().size());
  hubWithManual();
  struct Case {
    json stored;
    int expected;
  } cases[] = {{9999, count}, {-4, 1}, {0, 1}, {"junk", 1}, {1e300, count}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    // set() takes any JSON value, so a text or a huge number can be stored as a damaged file might
    // hold it.
    mgr_settings::instance().set(pop_manual_monster::KEY_LAST, c.stored);
    auto d = openFromHub();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->monsterIdx, c.expected);
    if (c.expected == count) {
      tap(*d->tui->button("btnNext"));
      EXPECT_EQ(d->monsterIdx, count) << "next stops at the last monster";
    }
    // The manual must be closed before the next case, because the stored page is read when it
    // opens.
    tap(*d->tui->button("btnBack"));
    ms(500);
  }
}

// Mean absolute difference of the pixels of `area` (content units) between two pictures.
double difference(SDL_Surface* a, SDL_Surface* b, const qm::Bounds& area) {
  // Both copies get the same layout of four bytes per pixel, so bytes 0 to 2 are the colours
  // whatever format the captures had.
  SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
  double sum = 0;
  int n = 0;
  // The area is cut to the picture's edges. Its units are used as pixel positions, so the pictures
  // must have one pixel per unit, and both must be of the same size since the limits come from the
  // first.
  for (int y = std::max(0, static_cast<int>(area.yMin));
       y < std::min(ca->h, static_cast<int>(area.yMax)); ++y)
    for (int x = std::max(0, static_cast<int>(area.xMin));
         x < std::min(ca->w, static_cast<int>(area.xMax)); ++x) {
      // Rows are stepped by pitch, which may be larger than four bytes times the width.
      const auto* pa = static_cast<Uint8*>(ca->pixels) + y * ca->pitch + x * 4;
      const auto* pb = static_cast<Uint8*>(cb->pixels) + y * cb->pitch + x * 4;
      // The three colour differences are added and later divided by the number of pixels, not of
      // colours: a change of 10 in each colour gives 30. Alpha is left out.
      for (int i = 0; i < 3; ++i) sum += std::abs(pa[i] - pb[i]);
      ++n;
    }
  SDL_FreeSurface(ca);
  SDL_FreeSurface(cb);
  // An area wholly outside the picture gives 0, which fails the caller's lower limit instead of
  // dividing by zero.
  return n ? sum / n : 0;
}

TEST_F(Manual, ShopOpensOnTheEquipmentTabWithTheHeroAndFiveSlotsInView) {
  app.engine().scenes().gotoScene("scn_shop", {.params = json{{"coins", true}}});
  ms(800);
  auto* shop = dynamic_cast<scn_shop*>(scene());
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->tab, 1);
  ASSERT_TRUE(shop->equipment && shop->equipment->hero);
  // Each slot shows its item or, when empty, its mark.
  int items = 0;
  for (const char* slot : {"layerEquipArmor", "layerEquipWeapon", "layerEquipShield",
                           "layerEquipJewel", "layerEquipShoes"}) {
    auto node = shop->tui->node(slot);
    ASSERT_TRUE(node && node->effectivelyVisible()) << slot;
  }
  // An empty slot has a null view, so just the filled ones are counted and must be visible.
  for (const auto& v : shop->equipment->views)
    if (v) {
      ++items;
      EXPECT_TRUE(v->effectivelyVisible());
    }
  EXPECT_GT(items, 0) << "a new hero starts with gear";

  // What is shown must reach the screen: the tab's content changes the picture where it lies.
  auto ccb = shop->tui->node("ccbEquip");
  // Two captures of the same screen, with the tab's content and without it. Where an element was
  // really drawn they differ, which a visible flag alone could not show.
  SDL_Surface* with = app.engine().captureScreen();
  ccb->isVisible = false;
  SDL_Surface* without = app.engine().captureScreen();
  // Shown again before the areas are measured and before an assertion can leave the test.
  ccb->isVisible = true;
  ASSERT_TRUE(with && without);
  for (const char* id : {"layerSelfRole", "layerEquipArmor", "layerEquipWeapon", "layerEquipShield",
                         "layerEquipJewel", "layerEquipShoes", "lblStats"}) {
    SCOPED_TRACE(id);
    // The limit of 8 applies to the three colours added together, averaged over the element's
    // whole area, so a few stray pixels are not enough.
    EXPECT_GT(difference(with, without, shop->tui->tui_all(id)->contentBounds()), 8.0);
  }
  // The captures belong to the test; difference() frees just its own converted copies.
  SDL_FreeSurface(with);
  SDL_FreeSurface(without);
}

}  // namespace
