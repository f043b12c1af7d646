// The battle's talks through the real talk overlay: gifts come when a talk is read, the first
// battle's pointer plays its animation, and the flash button ends the pointer's talk.
#include <gtest/gtest.h>

#include "game/pop_talking.h"
#include "real_game_fixture.h"

namespace {

using json = nlohmann::json;

// Routes the game's talks into the real overlay and keeps their texts in order. The callback holds
// this object's address, so the object must live as long as talks can come. Only the latest
// overlay is kept in open.
struct Talks : RealGame {
  explicit Talks(json settings) : RealGame(std::move(settings)) {
    mgr_game::instance().talkView = [this](int, const std::string& text, mgr_game::TalkDone done) {
      talks.push_back(text);
      // The game's own done callback becomes the overlay's onFinished, so gifts and tour marks
      // follow from closing the overlay and not from showing it.
      open = pop_talking::show({.text = text, .onFinished = std::move(done)});
    };
  }
  // Two taps on the overlay's button: the first shows the whole text, the second closes it.
  void read() {
    ASSERT_TRUE(open && open->tui);
    auto b = open->tui->tui_all("btnContinue");
    ASSERT_TRUE(b);
    tap(*b, 100);
    // The longer wait covers the closing and whatever follows; when another talk comes next, open
    // already points to its overlay afterwards.
    tap(*b, 600);
  }
  std::vector<std::string> talks;
  std::shared_ptr<TalkOverlay> open;
};

// A talk whose tour key is missing counts as not yet read. The settings are taken by value, so the
// caller's copy stays whole, and a key that is not there is simply passed over.
json without(json s, std::initializer_list<int> talks) {
  for (int n : talks) s.erase("tour." + std::to_string(n));
  return s;
}

TEST(BattleTalks, TheLowHpGiftsComeOnlyOnceTheirTalkIsRead) {
  struct Case {
    int talk;
    const char* gift;
    bool monster;
  };
  for (const Case c : {Case{16, "item15", false}, Case{18, "item19", true}}) {
    SCOPED_TRACE(c.talk);
    // The talk that follows is made unread as well, yet exactly one talk may have shown when the
    // texts are counted.
    Talks t(without(RealGame::veteran(5, 1, 3000), {c.talk, c.talk + 1}));
    if (!RealGame::contentPresent())
      GTEST_SKIP() << "the game's data tables are not in the resource tree";
    ASSERT_TRUE(t.enter(1, 1));
    scn_game& s = *t.battle();
    const int had = mgr_game::instance().getCountFromInventroy(c.gift);
    if (c.monster)
      s.monsterRole->hurt(s.monsterRole->hp - 5);
    else
      s.selfRole->hurt(s.selfRole->hp - 5);
    t.ms(100);
    ASSERT_EQ(t.talks.size(), 1u) << "the talk shows";
    EXPECT_EQ(t.talks[0], mgr_game::instance().lang("tour." + std::to_string(c.talk)));
    EXPECT_FALSE(mgr_game::instance().getTour(c.talk));
    EXPECT_EQ(mgr_game::instance().getCountFromInventroy(c.gift), had)
        << "no gift before the talk is read";
    t.read();
    EXPECT_TRUE(mgr_game::instance().getTour(c.talk));
    EXPECT_EQ(mgr_game::instance().getCountFromInventroy(c.gift), had + 1);
  }
}

TEST(BattleTalks, ATalkReadAfterTheBattleWasLeftStillGivesItsGift) {
  Talks t(without(RealGame::veteran(5, 1, 3000), {16, 17}));
  if (!RealGame::contentPresent()) GTEST_SKIP() << "the game's data tables are not in the resource tree";
  ASSERT_TRUE(t.enter(1, 1));
  const int had = mgr_game::instance().getCountFromInventroy("item15");
  t.battle()->selfRole->hurt(t.battle()->selfRole->hp - 5);
  t.ms(100);
  ASSERT_EQ(t.talks.size(), 1u);
  // The pause dialog's retreat, say, while the talk is still up.
  t.app.engine().scenes().gotoScene("scn_dungeon", {.effect = "crossFade", .time = 400});
  // Longer than the 400 of the cross-fade, so the battle is gone before the talk is read and the
  // gift cannot depend on it.
  t.ms(900);
  ASSERT_EQ(t.battle(), nullptr);
  t.read();
  EXPECT_TRUE(mgr_game::instance().getTour(16));
  EXPECT_EQ(mgr_game::instance().getCountFromInventroy("item15"), had + 1);
}

TEST(BattleTalks, TheFirstBattlesPointerTapsBetweenTalksSevenAndNine) {
  // With talks 2 to 10 unread, the chain runs from the start of the first battle.
  Talks t(without(RealGame::veteran(1, 10, 100), {2, 3, 4, 5, 6, 7, 8, 9, 10}));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  ASSERT_TRUE(t.enter(1, 1));
  // Five reads, one for each of talks 3 to 7; each must find the next overlay open.
  for (int n = 3; n <= 7; ++n) {
    EXPECT_FALSE(t.animShown("tour")) << "no pointer during talk " << n;
    t.read();
  }
  // Talk 8 is open: the pointer plays in front of the battle.
  EXPECT_TRUE(t.watchFor("tour", 500));
  t.shot("first_battle_pointer.png");
  // Closes talk 8, during which the pointer was playing, and so brings up talk 9.
  t.read();
  t.read();  // talk 9
  EXPECT_FALSE(t.watchFor("tour", 200)) << "gone once talk 9 is read";
  EXPECT_TRUE(mgr_game::instance().getTour(2));
}

TEST(BattleTalks, TheHiddenFlashButtonEndsTalkNineAndFlashes) {
  Talks t(without(RealGame::veteran(5, 10, 3000), {9}));
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  ASSERT_TRUE(t.enter(1, 1));
  scn_game& s = *t.battle();
  auto flash = s.tui->tui_all("btnFlash");
  ASSERT_TRUE(flash);
  EXPECT_FALSE(flash->isVisible) << "nothing raises a combo, so the button stays hidden";
  const int swords = t.count("sword");
  // A hidden button cannot be tapped, so its handler is called directly. Talk 9 must be marked as
  // read before a single frame has run.
  s.onButton("btnFlash", {});
  EXPECT_TRUE(mgr_game::instance().getTour(9));
  t.ms(100);
  EXPECT_TRUE(t.shown("sprite", "ani_flash")) << "the flash strip plays over the board";
  EXPECT_EQ(t.count("sword"), swords) << "without a combo no tile is cleared";
  EXPECT_FALSE(s.ge->isPaused());
}

}  // namespace
