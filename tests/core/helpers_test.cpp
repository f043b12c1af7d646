/*
 * Checks the small helpers the rest of the core builds on: text splitting and formatting,
 * escaping, the 1-based ValueList, record parsing, UTF-8 cutting and the expression evaluator.
 * Most tests are tables of input and exact output, as callers store, send or show these texts. The
 * helpers are called directly, and the only shared state set here is the global random generator's
 * seed.
 */
#include <gtest/gtest.h>

#include "core/ValueList.h"
#include "core/lib_rpn.h"
#include "core/sptools.h"
#include "core/tinyutils.h"
#include "core/utf8.h"
#include "platform/core/random.h"

namespace {

using json = nlohmann::json;
using Pieces = std::vector<std::string>;

TEST(SplitString, Table) {
  struct Row {
    const char* text;
    const char* sep;
    int limit;
    Pieces out;
  };
  // The separator is a pattern with % as its escape, so "%." is a literal dot and "%d+" a run of
  // digits. A limit of 0 or below means no limit, and pieces past a positive limit are dropped,
  // not joined to the last. A trailing separator yields a final empty piece, but a text that is
  // just one separator yields none.
  const Row rows[] = {
      {"item1#2|item5#1|", "|", 0, {"item1#2", "item5#1", ""}},
      {"1.2.6", "%.", 0, {"1", "2", "6"}},
      {"1.2", ".", 0, {"", "", "", ""}},  // "." matches every character
      {"a,b,c", ",", 2, {"a", "b"}},
      {"a,b", ",", 5, {"a", "b"}},
      {"abc", ",", 0, {"abc"}},
      {"abc", "", 0, {"a", "b", "c"}},
      {"abc", "", 2, {"a", "b"}},
      {"", ",", 0, {}},
      {" ", " ", 0, {}},
      {"a  b", " ", 0, {"a", "", "b"}},
      {"a12b3c", "%d+", 0, {"a", "b", "c"}},
      {"k:v", ":", -1, {"k", "v"}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(sptools::splitString(r.text, r.sep, r.limit), r.out) << r.text << " / " << r.sep;
}

TEST(Sptools, NumbersAndNames) {
  // Fractions are rounded down, not towards zero: 12.9 gives 12, but -1234.5 gives -1,235.
  const std::pair<std::optional<double>, const char*> fmt[] = {
      {999, "999"}, {1000, "1,000"}, {0, "0"}, {1234567, "1,234,567"},
      {-1234.5, "-1,235"}, {12.9, "12"}, {std::nullopt, "0"}};
  for (auto [n, s] : fmt) EXPECT_EQ(sptools::FormatNumber(n), s);
  // Only the first dot stays a decimal point, so "1.2.6" reads as 1.26. Letters, spaces and
  // brackets are dropped, and a text with no digits counts as 0.
  EXPECT_DOUBLE_EQ(sptools::dotVertoNumber("1.2.6"), 1.26);
  EXPECT_DOUBLE_EQ(sptools::dotVertoNumber("v2.0 (beta)"), 2.0);
  EXPECT_DOUBLE_EQ(sptools::dotVertoNumber(std::nullopt), 0);
  EXPECT_DOUBLE_EQ(sptools::dotVertoNumber("abc"), 0);
  EXPECT_TRUE(sptools::beginWith("btn_ok", "btn_"));
  EXPECT_FALSE(sptools::beginWith("bt", "btn_"));
  EXPECT_EQ(sptools::getSuffix("btn_ok", "btn_"), "ok");
  EXPECT_EQ(sptools::splitFileName("a/b/c/")->second, "c");
  EXPECT_EQ(sptools::splitFileName("a/b/c.png")->first, "a/b");
  // A name without a slash gives an empty optional, so callers must test before they dereference.
  EXPECT_FALSE(sptools::splitFileName("plain.png"));
  EXPECT_EQ(sptools::formatRanking(0), "-");
  // 11 takes "th" although it ends in 1, while 22 follows its last digit.
  EXPECT_EQ(sptools::formatRanking(11), "11th");
  EXPECT_EQ(sptools::formatRanking(22), "22nd");
  EXPECT_EQ(sptools::formatRanking(1001, true), "1,001st");
}

TEST(Sptools, TextFormsAndJson) {
  EXPECT_EQ(sptools::toText(json(12)), "12");
  EXPECT_EQ(sptools::toText(json(12.0)), "12");
  EXPECT_EQ(sptools::toText(json(0.1)), "0.1");
  EXPECT_EQ(sptools::toText(json(false)), "false");
  // A leading byte order mark is skipped, and broken text below gives null instead of an
  // exception.
  EXPECT_EQ(sptools::safeJsnDecode("\xEF\xBB\xBF[1]"), json::array({1}));
  EXPECT_TRUE(sptools::safeJsnDecode("{oops").is_null());
  EXPECT_EQ(sptools::unescape(sptools::escape("a b&c=d+e\n")), "a b&c=d+e\n");
  EXPECT_EQ(sptools::HextoStr(sptools::StrtoHex("\x01Az")), "\x01Az");
  // Text equal to its key encrypts to a zero byte, so the expected string is built by length.
  EXPECT_EQ(sptools::HextoStr(sptools::Encrypt("k", "k")), std::string(1, '\0'));
  // Stored and sent texts depend on these exact forms: upper-case digits, high bytes whole.
  EXPECT_EQ(sptools::StrtoHex(std::string{'\x01', 'A', 'z', '\xff'}), "01417AFF");
  EXPECT_EQ(sptools::escapeall("a/\xff"), "%61%2F%FF");
  EXPECT_EQ(sptools::escape("a b&\n\x7f"), "a%20b%26%0A%7F");
}

TEST(ValueList, EqualityIsByValueForScalarsAndIdentityForRecords) {
  // Scalars match by value, records only by being the same object. Positions start at 1, and -1
  // means not found.
  ValueList l;
  EXPECT_TRUE(l.addUnique("click"));
  EXPECT_FALSE(l.addUnique("click"));
  EXPECT_EQ(l.count(), 1);
  l.add(3);
  EXPECT_EQ(l.indexOf(3.0), 2) << "numbers compare by value";
  EXPECT_EQ(l.indexOf("nope"), -1);
  EXPECT_FALSE(l.checkExists(true));

  auto rec = std::make_shared<json>(json{{"x", 1}});
  l.add(rec);
  EXPECT_FALSE(l.checkExists(rec)) << "add stored a copy";
  rec->at("x") = 9;
  EXPECT_EQ((*l.value(3).record)["x"], 1) << "the copy is deep";
  l.add(rec, /*byReference=*/true);
  EXPECT_EQ(l.indexOf(rec), 4);
  // Entry 4 has the same content as this new record, but it is a different object and so does not
  // match.
  EXPECT_FALSE(l.checkExists(std::make_shared<json>(json{{"x", 9}})));

  // Removing outside the range does nothing. Removing entry 1 below moves the later ones down, so
  // the number 3 becomes the first.
  l.remove(-1);
  l.remove(99);
  EXPECT_EQ(l.count(), 4);
  l.remove(1);
  EXPECT_EQ(l.value(1).scalar, 3);
  EXPECT_TRUE(l.value(0).scalar.is_null());
}

TEST(ValueList, ReplacedIndexOfIsUsedByCheckExistsAndAddUnique) {
  ValueList cells;
  // The replacement keeps the contract of the built-in search: a 1-based position or -1. It
  // compares only x and y, so the extra z does not make the second record new.
  cells.setIndexOf([](const ValueList& list, const ValueList::Value& v) {
    for (int i = 1; i <= list.count(); ++i) {
      const json& a = *list.value(i).record;
      // The value sought can arrive as a shared record or as plain JSON, as in the checkExists
      // call below.
      const json& b = v.isRecord() ? *v.record : v.scalar;
      if (a["x"] == b["x"] && a["y"] == b["y"]) return i;
    }
    return -1;
  });
  EXPECT_TRUE(cells.addUnique(std::make_shared<json>(json{{"x", 1}, {"y", 2}})));
  EXPECT_FALSE(cells.addUnique(std::make_shared<json>(json{{"x", 1}, {"y", 2}, {"z", 0}})));
  EXPECT_TRUE(cells.checkExists(json{{"x", 1}, {"y", 2}}));
  EXPECT_EQ(cells.count(), 1);
}

TEST(ValueList, RandomSortKeepsTheElements) {
  // A fixed seed makes the shuffle the same on every run.
  qm::Random::global().seed(7);
  ValueList empty, one, many;
  empty.randomSort();
  one.add("solo");
  one.randomSort();
  EXPECT_EQ(one.value(1).scalar, "solo");
  for (int i = 0; i < 20; ++i) many.add(i);
  many.randomSort();
  std::vector<int> seen;
  for (int i = 1; i <= many.count(); ++i) seen.push_back(many.value(i).scalar.get<int>());
  // Sorting the shuffled values shows that none was lost or repeated, whatever order came out.
  std::sort(seen.begin(), seen.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
}

TEST(Tinyutils, ParseTableAndTimeStrings) {
  auto [rec, keys] = tinyutils::parseTable("phase:chartboost|action:earnReward|count:3|ok:TRUE|");
  EXPECT_EQ(rec["phase"], "chartboost");
  EXPECT_EQ(rec["action"], "earnReward");
  EXPECT_EQ(rec["count"], 3);
  EXPECT_EQ(rec["ok"], true);
  // The keys are returned separately in input order, because a JSON object keeps its own keys
  // sorted.
  EXPECT_EQ(keys, (Pieces{"phase", "action", "count", "ok"}));
  EXPECT_TRUE(tinyutils::parseTable("").first.empty());

  // Zero parts are left out: 120 gives "2m" and 0 gives an empty text. 90061 s is one day, one
  // hour and 61 s, and the fraction of 59.9 is cut off.
  const std::pair<double, const char*> spans[] = {
      {3725, "1h2m5s"}, {0, ""}, {86400 + 3600 + 61, "1d 1h1m1s"}, {59.9, "59s"}, {120, "2m"}};
  for (auto [s, t] : spans) EXPECT_EQ(tinyutils::getTimeStringBySec(s), t) << s;
  // The unit texts can be replaced: 90 s is 1, then ":", then 30 with an empty last unit.
  EXPECT_EQ(tinyutils::getTimeStringBySec(90, "D", "H", ":", ""), "1:30");
  EXPECT_EQ(tinyutils::getTransPos(3, 3, "up_left"), (std::pair{2, 2}));
  // An unknown direction leaves the position as it was.
  EXPECT_EQ(tinyutils::getTransPos(3, 3, "sideways"), (std::pair{3, 3}));
  // The far corner belongs to the rectangle: x = 10 hits a span from 0 to 10.
  EXPECT_TRUE(tinyutils::checkPointHitRect(10, 10, {0, 0, 10, 10}));
  EXPECT_TRUE(tinyutils::checkRectHitRect({0, 0, 10, 10}, {5, 5, 10, 10}));
  EXPECT_FALSE(tinyutils::checkRectHitRect({0, 0, 1, 1}, {5, 5, 1, 1}));
  EXPECT_EQ(tinyutils::convColor({255, 0, 51}), (std::vector<double>{1, 0, 0.2}));
}

TEST(Tinyutils, TableCopyIsDeep) {
  json a = {{"list", {1, 2}}};
  json b = tinyutils::tableCopy(a);
  b["list"].push_back(3);
  EXPECT_EQ(a["list"].size(), 2u);
}

TEST(Utf8, CountsAndCutsByCharacters) {
  const std::string text = "中文a";  // 3 + 3 + 1 bytes
  EXPECT_EQ(utf8len(text), 3u);
  // Both ends are 1-based character positions and the last one is included. A negative start
  // counts from the end, 0 acts as 1, an end past the text is cut to it, and a start after the end
  // gives an empty text.
  EXPECT_EQ(utf8sub(text, 2, static_cast<long>(utf8len(text))), "文a");
  EXPECT_EQ(utf8sub(text, 2), "文a");
  EXPECT_EQ(utf8sub(text, -1), "a");
  EXPECT_EQ(utf8sub(text, 1, 1), "中");
  EXPECT_EQ(utf8sub(text, 0, 1), "中");
  EXPECT_EQ(utf8sub(text, 2, 1), "");
  EXPECT_EQ(utf8sub(text, std::nullopt), "");
  EXPECT_EQ(utf8sub(text, 1, 99), text);
  // The literal is split so that the b is not taken as a third hex digit. A stray continuation
  // byte counts as one character.
  const std::string stray = "a\x80" "b";
  EXPECT_EQ(utf8len(stray), 3u);
  EXPECT_EQ(utf8sub(stray, 2, 2), "\x80");
  EXPECT_EQ(utf8replace("a中b", {{"中", "zhong"}, {"b", "B"}}), "azhongB");
  EXPECT_EQ(utf8len(std::string("\xE4\xB8")), 1u) << "a cut character still counts once";
}

TEST(Rpn, Evaluates) {
  struct Row {
    const char* expr;
    double value;
  };
  // Powers group from the right, so 2^3^2 is 2^9 = 512, while subtraction groups from the left, so
  // 8-3-2 is 3.
  const Row rows[] = {{"2^3^2", 512}, {"8-3-2", 3},     {"1+2*3", 7},  {"(1+2)*3", 9},
                      {"sqrt(16)+1", 5}, {"2*(x+1)^2", 8}, {"x*2", 42}, {"exp(0)", 1}};
  for (const Row& r : rows) {
    // x is 1 only for the row that expects 8, where 2*(1+1)^2 = 8. Elsewhere it is 21, which gives
    // 42 for x*2.
    const auto v = lib_rpn::calculateRPN(r.expr, {{"x", r.value == 8 ? 1.0 : 21.0}});
    ASSERT_TRUE(std::holds_alternative<double>(v)) << r.expr;
    EXPECT_DOUBLE_EQ(std::get<double>(v), r.value) << r.expr;
  }
  const lib_rpn::Variables v = {{"a", true}, {"b", false}};
  EXPECT_EQ(std::get<bool>(lib_rpn::calculateRPN("a&~b", v)), true);
  EXPECT_EQ(std::get<bool>(lib_rpn::calculateRPN("b|~a", v)), false);
  EXPECT_EQ(std::get<bool>(lib_rpn::calculateRPN("2=2", v)), true);
  // a is true, so the false result shows that an unknown name is read as false and does not throw.
  EXPECT_EQ(std::get<bool>(lib_rpn::calculateRPN("unknown&a", v)), false);
}

TEST(Rpn, Failures) {
  const std::pair<const char*, const char*> bad[] = {{"(1+2", "Mismatched parentheses!"},
                                                     {"1+2)", "Mismatched parentheses!"},
                                                     {"", "Invalid expression!"},
                                                     {"sqrt+1", "Attempt to use function as variable!"},
                                                     {"1,2", "Expected ( before argument separator!"},
                                                     {"1+", "Invalid expression!"}};
  for (auto [expr, msg] : bad) {
    try {
      (void)lib_rpn::calculateRPN(expr);
      // Reached only when no error was thrown. Without it a wrongly accepted expression would pass
      // unnoticed.
      ADD_FAILURE() << expr << " did not fail";
    } catch (const lib_rpn::RpnError& e) {
      EXPECT_STREQ(e.what(), msg) << expr;
    }
  }
}

}  // namespace
