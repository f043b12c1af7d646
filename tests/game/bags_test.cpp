/*
 * Checks the bags, each stored in the settings as one text of "name#count|" pieces under
 * "bag.<number>". Reading a bag also repairs its text, and inserting, removing and organizing
 * write the changed text back. The tests therefore compare the stored text as well as the returned
 * values, and use the save counter to catch needless writes. A bag holds at most 16 stacks, and
 * the bag count in the settings limits which bags are used.
 */
#include <gtest/gtest.h>

#include "game/cst.h"
#include "game_fixture.h"

namespace {

using nlohmann::json;

// Builds one-piece stacks with both ends included: stacks(1, 2) is "x1#1|x2#1|". A span of 16
// numbers fills one bag exactly.
std::string stacks(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "x" + std::to_string(i) + "#1|";
  return s;
}

using Bags = GameTest;

TEST_F(Bags, Read_NormalisesAndStoresBack) {
  // A piece needs a name and a count of at least 1, or it is dropped. Fractions are cut off (2.7
  // gives 2), fields after the count are ignored ("d#2#9" gives "d#2"), and a missing final bar is
  // added.
  struct Case {
    json stored;
    std::string normal;
  } cases[] = {
      {"item1#3|item2#0|junk|item3#2|", "item1#3|item3#2|"},
      {"a#-1|b#x|c#|#4|d#2#9|e#2.7|", "d#2|e#2|"},
      {"item1#3", "item1#3|"},
      {stacks(1, 17), stacks(1, 16)},   // a 17th stack is dropped
      {"||||||||||||||||a#1|", ""},      // empty pieces count toward the 16
      {42, ""},                           // not a text
      {json(), ""},
  };
  for (const auto& c : cases) {
    settings.set("bag.1", c.stored);
    // This call rewrites the stored text, so it has to come before the check of "bag.1".
    auto list = game.getBagList(1);
    EXPECT_EQ(str("bag.1"), c.normal) << c.stored.dump();
    EXPECT_LE(list.size(), 16u);
  }
  settings.set("bag.1", "item1#3|item2#0|junk|item3#2|");
  auto list = game.getBagList(1);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, "item3");
  EXPECT_EQ(list[1].count, 2);
}

TEST_F(Bags, Read_WritesOnlyWhenTheTextChanged) {
  settings.set("bag.1", "item1#3|");
  double before = saves();
  (void)game.getBagList(1);
  (void)game.getInventroyList();
  EXPECT_EQ(saves(), before);
  // "03" reads as 3, but the normal text is "item1#3|". The texts differ, so the read costs one
  // save.
  settings.set("bag.1", "item1#03|");
  before = saves();
  (void)game.getBagList(1);
  EXPECT_EQ(saves(), before + 1);
}

TEST_F(Bags, BagCount_BoundedAgainstOutsideValues) {
  struct Case {
    // The count is held between 0 and MAX_BAGS, and text that is no number gives 0.
    json stored;
    int count;
  } cases[] = {{3, 3}, {"2", 2}, {-4, 0}, {1e12, cst::MAX_BAGS}, {"lots", 0}};
  for (const auto& c : cases) {
    settings.set(cst::KEY_BAGCOUNT, c.stored);
    EXPECT_EQ(game.getBagCount(), c.count) << c.stored.dump();
  }
  settings.set(cst::KEY_BAGCOUNT, 1e12);
  EXPECT_TRUE(game.insertToInventroy("item1", 1));  // returns instead of walking 10^12 bags
}

TEST_F(Bags, Insert_AddsToTheExistingStackWherever) {
  settings.set(cst::KEY_BAGCOUNT, 2);
  settings.set("bag.1", "item1#1|");
  settings.set("bag.2", "item2#4|");
  // Bag 1 has room, but item2 already has a stack in bag 2, so that one grows: 4 + 3 = 7.
  EXPECT_TRUE(game.insertToInventroy("item2", 3));
  EXPECT_EQ(str("bag.1"), "item1#1|");
  EXPECT_EQ(str("bag.2"), "item2#7|");
  // An item without a stack starts one in the first bag with room.
  EXPECT_TRUE(game.insertToInventroy("item3", 2));
  EXPECT_EQ(str("bag.1"), "item1#1|item3#2|");
  EXPECT_EQ(game.getItemCount("item3"), 2);
  EXPECT_EQ(game.getCountFromInventroy("nothing"), 0);
}

TEST_F(Bags, Insert_AllFull_RefusedAndUnchanged) {
  settings.set(cst::KEY_BAGCOUNT, 2);
  settings.set("bag.1", stacks(1, 16));
  settings.set("bag.2", stacks(17, 32));
  // The bags hold x1 to x32, so item1 has no stack to join and no free place.
  EXPECT_FALSE(game.insertToInventroy("item1", 1));
  EXPECT_EQ(str("bag.1"), stacks(1, 16));
  EXPECT_EQ(str("bag.2"), stacks(17, 32));
  EXPECT_TRUE(game.insertToInventroy("x20", 2)) << "an existing stack still grows";
  EXPECT_EQ(game.getItemCount("x20"), 3);
  // Bags above the count are never read.
  settings.set(cst::KEY_BAGCOUNT, 1);
  EXPECT_EQ(game.getItemCount("x20"), 0);
}

TEST_F(Bags, Insert_BadCountOrId_Refused) {
  EXPECT_FALSE(game.insertToInventroy("item1", 0));
  EXPECT_FALSE(game.insertToInventroy("item1", -2));
  EXPECT_FALSE(game.insertToInventroy("", 1));
  EXPECT_EQ(str("bag.1"), "");
}

TEST_F(Bags, Remove) {
  settings.set("bag.1", "item1#3|item2#1|item3#5|");
  // The cases run in order on the same bag, so each expected text includes the removals before it.
  // Reordering them breaks the test.
  struct Case {
    std::string id;
    long long n;
    bool ok;
    std::string after;
  } cases[] = {
      {"item1", 1, true, "item1#2|item2#1|item3#5|"},
      {"item2", 9, true, "item1#2|item3#5|"},  // more than the count removes the stack
      {"item9", 1, false, "item1#2|item3#5|"},
      {"item3", 0, false, "item1#2|item3#5|"},
      {"item1", 2, true, "item3#5|"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game.removeFromInventroy(c.id, c.n), c.ok) << c.id;
    EXPECT_EQ(str("bag.1"), c.after) << c.id;
  }
}

TEST_F(Bags, Organize_PacksByTypeFromBag1) {
  settings.set(cst::KEY_BAGCOUNT, 3);
  // 20 stacks over three bags: consumables, equipment, scrolls, a special item.
  std::string b1 = "item1#1|weapon2#1|scroll1#1|item2#2|";
  for (int i = 1; i <= 10; ++i) b1 += "x" + std::to_string(i) + "#1|";  // unknown ids
  settings.set("bag.1", b1);
  settings.set("bag.2", "special1#1|armor1#1|item3#4|shield1#1|jewel1#1|");
  settings.set("bag.3", "scroll2#1|");
  double before = saves();
  game.organizeInventroy();
  // Bag 3 ends up empty, and clearing it is one of the three writes.
  EXPECT_EQ(saves(), before + 3) << "each bag is written once";
  auto bag1 = game.getBagList(1), bag2 = game.getBagList(2);
  // The bags held 14, 5 and 1 stacks. These 20 fill bag 1 with 16 and leave 4 for bag 2.
  ASSERT_EQ(bag1.size(), 16u);
  ASSERT_EQ(bag2.size(), 4u);
  EXPECT_EQ(str("bag.3"), "");
  std::vector<std::string> order;
  for (const auto& e : bag1) order.push_back(e.name);
  for (const auto& e : bag2) order.push_back(e.name);
  // Special items come first, then scrolls, equipment and consumables. Here the stacks within a
  // type keep the order in which the bags held them.
  std::vector<std::string> expected = {"special1", "scroll1", "scroll2", "weapon2", "armor1",
                                       "shield1",  "jewel1",  "item1",   "item2",   "item3"};
  for (int i = 1; i <= 10; ++i) expected.push_back("x" + std::to_string(i));
  EXPECT_EQ(order, expected) << "unknown types are kept, last";
}

TEST_F(Bags, Organize_AddsDuplicateStacksTogether) {
  settings.set(cst::KEY_BAGCOUNT, 2);
  settings.set("bag.1", "item1#2|");
  settings.set("bag.2", "item1#3|item2#1|");
  game.organizeInventroy();
  // 2 + 3 = 5 in one stack, and item2 moves up into bag 1 behind it.
  EXPECT_EQ(str("bag.1"), "item1#5|item2#1|");
  EXPECT_EQ(str("bag.2"), "");
}

}  // namespace
