/*
 * Drives the talk overlay on a headless engine: a test opens it, steps frames while the text types
 * itself out, taps the continue button and checks what the screen then holds. `finished` counts
 * runs of the callback that `open` passes in, which separates a tap that only completes the text
 * from one that closes the overlay. Time moves only when frames are stepped, and `tapOn` steps
 * three frames after its own tap.
 */
#include "game/pop_talking.h"

#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

class Talk : public ViewTest {
 protected:
  std::shared_ptr<TalkOverlay> open(const std::string& text, bool ghost = false) {
    return openTalk({.text = text,
                     .onFinished = [this](qm::Group&) { ++finished; },
                     .ghost = ghost});
  }
  // `find` gives null when no visible object has the id and the result is dereferenced here, so an
  // overlay must still be on screen, fading or not.
  void tapContinue() { tapOn(*find("btnContinue")); }
  int finished = 0;
};

TEST_F(Talk, TypesOutNeverBreakingACharacter) {
  const std::string text = "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x91\x80";  // three characters of three bytes
  auto talk = open(text);
  std::vector<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    engine.step(1);
    auto shown = textOf("lblText");
    // Only changes are kept, so frames that repeat a text add nothing. Three characters then give
    // at least four entries: the one before typing, then 3, 6 and 9 bytes.
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
  }
  EXPECT_EQ(seen.back(), text);
  for (const auto& s : seen) {
    if (s != " ") EXPECT_EQ(s.size() % 3, 0u) << "a broken character was shown";  // " ": before step 1
  }
  EXPECT_GE(seen.size(), 4u) << "typed out character by character";
  EXPECT_TRUE(talk->textFinished);
}

TEST_F(Talk, FirstTapFinishesSecondClosesOnce) {
  auto talk = open("A long tale of the deep halls below.");
  engine.step(2);
  tapContinue();
  EXPECT_TRUE(talk->textFinished);
  EXPECT_EQ(textOf("lblText"), "A long tale of the deep halls below.");
  EXPECT_EQ(finished, 0);
  tapContinue();
  tapContinue();  // while it fades out
  EXPECT_EQ(finished, 1);
  ms(400);
  EXPECT_EQ(talk->parent(), nullptr) << "the overlay is gone after its fade";
  EXPECT_EQ(find("btnContinue"), nullptr);
  EXPECT_GE(count("click"), 2);
}

TEST_F(Talk, WithoutCallbackJustCloses) {
  auto talk = openTalk({.text = ""});
  engine.step(3);
  EXPECT_TRUE(talk->textFinished) << "an empty text is finished at once";
  tapContinue();
  ms(400);
  EXPECT_EQ(talk->parent(), nullptr);
}

TEST_F(Talk, GhostOverlayHasItsPersonLayer) {
  auto talk = open("Boo.", true);
  EXPECT_NE(find("layerPerson"), nullptr);
  ms(200);
  tapContinue();
  EXPECT_EQ(finished, 1);
}

TEST_F(Talk, ShowTourSkipsFinishedTalksShowTour2DoesNot) {
  int calls = 0;
  game.finishTour(3);
  game.showTour(3, [&](qm::Group&) { ++calls; });
  engine.step(2);
  EXPECT_EQ(find("btnContinue"), nullptr);
  game.showTour2(3, [&](qm::Group&) { ++calls; });
  ms(200);
  ASSERT_NE(find("btnContinue"), nullptr);
  tapOn(*find("btnContinue"));
  // If the first tap only finished the text, this one closes the overlay; if the first already
  // closed it, this one lands in the fade. Either way the callback runs once.
  tapOn(*find("btnContinue"));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(game.getTour(3));
}

}  // namespace
