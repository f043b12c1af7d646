/*
 * Checks what the game model shows on screen: the counting coin label, the tips, the picture
 * effects and the frames cut from the sheets. Each test starts something on the stage or the
 * overlay layer, lets engine time pass in known steps, and then looks at texts, parents, recorded
 * sounds or callbacks. The expected results depend on the sum of the waits, so changing one wait
 * shifts the checks after it.
 */
#include <gtest/gtest.h>

#include "core/mgr_lang.h"
#include "core/sptools.h"
#include "game/cst.h"
#include "view_fixture.h"

namespace {

class Hud : public ViewTest {
 protected:
  // Builds the smallest group updateCoinsHud can work on: one label with the id "lblCoins". It
  // must be on the stage before the count starts.
  TuiNodePtr hud(double y) {
    auto h = tui.loadRecord({{"type", "group"}, {"id", "root"}, {"contentsize", {200, 40, 0}},
                             {"children", {{{"type", "label"}, {"id", "lblCoins"}, {"text", ""}}}}},
                            "test_hud");
    h->y = y;
    engine.stage().insert(h);
    return h;
  }
  static std::string shown(TuiNode& h) { return h.label("lblCoins")->getText(); }
  // Milliseconds until the label shows `text`.
  int msUntil(TuiNode& h, const std::string& text) {
    // The text is checked before each step, so a label that already shows it gives 0. After 120
    // frames the search gives up with -1, which is below every lowMs and so fails the test.
    for (int f = 0; f < 120; ++f) {
      if (shown(h) == text) return static_cast<int>(f * qm::Engine::kFrameMs);
      engine.step(1);
    }
    return -1;
  }
};

TEST_F(Hud, CountingTimes) {
  struct Case {
    long long from, to;
    // A rise of 1000 takes about half a second, while a rise of 5 takes about 100 ms.
    int lowMs, highMs;
    std::string text;
  } cases[] = {
      {1000, 1005, 90, 120, "1,005"},
      {1000, 2000, 480, 520, "2,000"},
      {2000, 1000, 90, 120, "1,000"},  // every decrease is quick
  };
  for (const auto& c : cases) {
    auto h = hud(100);
    settings.set(cst::KEY_COINS, c.from);
    // With false the label shows the stored coins at once; with true it counts from there to the
    // new value.
    game.updateCoinsHud(*h, false);
    EXPECT_EQ(shown(*h), sptools::FormatNumber(static_cast<double>(c.from)));
    // Cleared here so that only the sound of the counting call below is counted. A decrease plays
    // "gaincoin" once as well.
    sounds.clear();
    settings.set(cst::KEY_COINS, c.to);
    game.updateCoinsHud(*h, true);
    int t = msUntil(*h, c.text);
    EXPECT_GE(t, c.lowMs) << c.from << " -> " << c.to;
    EXPECT_LE(t, c.highMs) << c.from << " -> " << c.to;
    EXPECT_EQ(count("gaincoin"), 1);
    // Takes the old label off the stage so that the next case starts with only its own.
    h->removeSelf();
  }
}

TEST_F(Hud, TwoLabelsCountOnTheirOwn) {
  auto a = hud(100), b = hud(200);
  settings.set(cst::KEY_COINS, 0);
  game.updateCoinsHud(*a, false);
  game.updateCoinsHud(*b, false);
  settings.set(cst::KEY_COINS, 500);
  game.updateCoinsHud(*a, true);
  ms(100);
  // The coins change while a is still counting. It must still stop at 500, the value at the time
  // of its own call, while b goes on to 800.
  settings.set(cst::KEY_COINS, 800);
  game.updateCoinsHud(*b, true);
  ms(700);
  EXPECT_EQ(shown(*a), "500");
  EXPECT_EQ(shown(*b), "800");
}

TEST_F(Hud, CountStopsWhenTheLabelIsRemoved) {
  auto h = hud(100);
  settings.set(cst::KEY_COINS, 0);
  game.updateCoinsHud(*h, false);
  settings.set(cst::KEY_COINS, 900);
  game.updateCoinsHud(*h, true);
  ms(100);
  // Keeps the label alive after its group is removed, so its text can still be read.
  auto label = h->label("lblCoins");
  h->tui_removeSelf();
  std::string at = label->getText();
  // Proves the removal came in the middle of the count; otherwise the last check would show
  // nothing.
  EXPECT_NE(at, "900");
  ms(600);
  EXPECT_EQ(label->getText(), at);
}

using Tips = ViewTest;

TEST_F(Tips, TwoTipsBothRunTheirFullTime) {
  game.showtip("tip.no_more_space");
  ms(500);
  game.showtip("tip.low_level");
  auto tipsOnScreen = [&] {
    int n = 0;
    // Adds 1 for each visible child with the id "root", the id of a tip's outer node.
    for (const auto& c : engine.overlayLayer().children()) n += c->id == "root" && c->isVisible;
    return n;
  };
  EXPECT_EQ(tipsOnScreen(), 2);
  // The first tip is now 2000 ms old and the second 1500 ms, so only the first has passed 1900 ms.
  ms(1500);
  EXPECT_EQ(tipsOnScreen(), 1) << "the first is gone after 1900 ms";
  ms(500);
  EXPECT_EQ(tipsOnScreen(), 0);
  EXPECT_EQ(count("tip"), 2);
}

TEST_F(Tips, TextFilledFromTheLanguageTable) {
  game.showtip("tip.gotitem", "Sword", 1);
  ms(300);
  EXPECT_EQ(textOf("lblCaption"), mgr_lang::instance().getString("tip.gotitem", {"Sword", 1}));
}

TEST_F(Tips, RestsBelowTheTopBarsOfTheScreens) {
  game.showtip("tip.no_more_space");
  // The tip moves into place, so its bounds are measured only once it has come to rest.
  ms(300);
  qm::DisplayPtr tip;
  for (const auto& c : engine.overlayLayer().children())
    if (c->id == "root") tip = c;
  ASSERT_TRUE(tip);
  const auto box = tip->contentBounds();
  EXPECT_NEAR(box.yMin, 70, 1) << "the top edge comes to rest 70 units down";
  EXPECT_GT(box.height(), 40);
}

using Effects = ViewTest;

TEST_F(Effects, FiniteRemovesItselfOnceEndlessNever) {
  // Both effects count into the same number, so a total that stays at 1 also shows that the
  // endless one does not report an end.
  int finished = 0;
  auto once = game.addEffect({.name = "heal", .width = 192, .height = 192, .count = 15, .time = 800,
                              .loop = 1, .layer = &engine.stage(), .onFinished = [&] { ++finished; }});
  auto endless = game.addEffect({.name = "passive", .width = 104, .height = 104, .count = 8,
                                 .time = 1000, .loop = 0, .loopDirection = "backward",
                                 .layer = &engine.stage(), .onFinished = [&] { ++finished; }});
  // One round lasts 800 ms, so the first effect is over by now.
  ms(1000);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(once->parent(), nullptr);
  ms(3000);
  EXPECT_EQ(finished, 1);
  EXPECT_NE(endless->parent(), nullptr);
  EXPECT_TRUE(endless->isPlaying());
}

TEST_F(Effects, RemovedByItsOwner_NoCallback) {
  int finished = 0;
  auto fx = game.addEffect({.name = "attack", .width = 192, .height = 192, .count = 10, .time = 600,
                            .loop = 1, .layer = &engine.stage(), .onFinished = [&] { ++finished; }});
  // Removed 100 ms into a run of 600 ms. The later wait goes well past the planned end, where the
  // callback would have come.
  ms(100);
  fx->removeSelf();
  ms(1000);
  EXPECT_EQ(finished, 0);
}

using Sheets = ViewTest;

TEST_F(Sheets, MonsterFramesInTextOrder) {
  ASSERT_TRUE(game.texture_monster.has_value());
  struct Case {
    std::string name;
    // Names sort as text, so "10" to "19" come before "2": "1" is frame 1, those ten are frames 2
    // to 11, and "2" is frame 12.
    int frame;
  } cases[] = {{"1", 1}, {"10", 2}, {"19", 11}, {"2", 12}, {"20", 13}, {"9", 89}, {"90", 90}, {"92", 92}};
  for (const auto& c : cases) EXPECT_EQ(game.texture_monster->getFrameIndex(c.name), c.frame) << c.name;
  EXPECT_FALSE(game.texture_monster->getFrameIndex("93").has_value());
  // Monster 1 of the fixture names its frame by the number 2.
  auto img = game.getMonsterImage(1);
  // Frame 12 is the one named "2", so the image number 2 is taken as a frame name, not as an
  // index.
  const auto& f = game.monsterSheet->frame(12);
  EXPECT_EQ(img->width(), f.displayWidth());
  EXPECT_EQ(game.getMonsterImage(404)->width(), 0) << "an unknown monster gives an empty picture";
  EXPECT_GT(game.getItemImage("coin")->width(), 0);
  EXPECT_EQ(game.getItemImage("no-such-frame")->width(), 0);
}

}  // namespace
