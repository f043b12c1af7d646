/*
 * Checks the text and record helpers of sptools with literal inputs and results; the cases share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "core/sptools.h"

namespace {

using json = nlohmann::json;
using Pieces = std::vector<std::string>;

TEST(SptoolsTables, PlainSplitAndTableTexts) {
  EXPECT_EQ(sptools::split(",", "a,b,c", 2), (Pieces{"a", "b,c"}));
  EXPECT_EQ(sptools::split(".", "1.2.3"), (Pieces{"1", "2", "3"})) << "plain, not a pattern";
  EXPECT_TRUE(sptools::split("", "abc").empty());
  // A pair splits at its first colon, so armor2:x stays whole, and an entry without a colon is
  // dropped; the equipment form on the next line keeps such an entry instead.
  EXPECT_EQ(sptools::decodeTable("w:weapon1,a:armor2:x,junk"), (json{{"w", "weapon1"}, {"a", "armor2:x"}}));
  EXPECT_EQ(sptools::decodeEquipeditemTable("w:weapon1,ar5"), (json{{"w", "weapon1"}, {"ar", "ar5"}}));
  EXPECT_EQ(sptools::decodeTable2("k:v,bad")[0], (json{{"key", "k"}, {"value", "v"}}));
  EXPECT_EQ(sptools::TQLoadString("a=1  b=two\nc="), (json{{"a", "1"}, {"b", "two"}, {"c", ""}}));
  EXPECT_TRUE(sptools::TQLoadString("").empty());
}

TEST(SptoolsTables, DisplayWidths) {
  EXPECT_EQ(sptools::sb_strlen("ab中"), 4u);
  // A Chinese character counts as two columns and is not split: after the first the width is 2,
  // below 3, so the second is still taken and the result is 4 wide.
  EXPECT_EQ(sptools::sb_strcut("中文字", 3), "中文");
  EXPECT_EQ(sptools::fixString("abcdef", 4), "abcd...");
  EXPECT_EQ(sptools::fixString("abc", 4), "abc");
}

TEST(SptoolsTables, RecordHelpers) {
  json list = {1, 2, 3, 2};
  EXPECT_TRUE(sptools::tableRemoveValue(list, 2));
  EXPECT_EQ(list, (json{1, 3, 2}));
  EXPECT_FALSE(sptools::tableRemoveValue(list, 9));
  EXPECT_EQ(*sptools::tableFind(json{{"a", 5}}, 5), "a");
  EXPECT_EQ(sptools::ArrayDecodeName(json{{"__ns", {"id", "hp"}}, {"__vs", {{1, 10}, {2, 20}}}})[1],
            (json{{"id", 2}, {"hp", 20}}));
  int found = 0;
  // Both nested x members are found within the depth of 2.
  sptools::tableAction(json{{"x", {{"x", {{"y", 1}}}}}}, 2, "x", [&](const json&) { ++found; });
  EXPECT_EQ(found, 2);
}

}  // namespace

TEST(SptoolsTables, MembersByPosition) {
  const json record = {{"b", 2}, {"a", "x"}, {"c", true}};  // members in key order: a, b, c
  const json list = {"p", 7, "7"};
  struct Case {
    const json* record;
    json value;
    int index;
  };
  // Positions count from 1 and 0 means not found. Values are compared as text, so "2" finds 2,
  // "true" finds true, and in the list 7 at position 2 matches before "7" at 3.
  for (const Case& c : {Case{&record, "x", 1}, Case{&record, 2, 2}, Case{&record, "2", 2}, Case{&record, "true", 3},
                        Case{&record, "y", 0}, Case{&list, "7", 2}, Case{&list, 7, 2}})
    EXPECT_EQ(sptools::table_get_index(*c.record, c.value), c.index) << c.value;
  EXPECT_EQ(sptools::table_get_by_index(record, 2), 2);
  EXPECT_EQ(sptools::table_get_key_by_index(record, 3), "c");
  EXPECT_EQ(sptools::table_get_key_by_index(list, 1), "1");
  EXPECT_TRUE(sptools::table_get_by_index(record, 4).is_null());
  EXPECT_FALSE(sptools::table_get_key_by_index(record, 0));
  EXPECT_FALSE(sptools::table_get_key_by_index(json(5), 1));
}
