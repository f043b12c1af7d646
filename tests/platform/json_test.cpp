/*
 * Checks the JSON helpers and the MD5 digest as plain functions, with no fixture and no state
 * between tests. Parsing reports failure through a result that holds either a value or an error
 * text, so bad input is tested for a message and for not throwing. The integer conversions are
 * tested from parsed values and from text, which have separate rules.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include "platform/digest/md5.h"

namespace qm {
namespace {

TEST(Json, Parse_GoodDocumentsDecode) {
  // The three leading bytes are a UTF-8 byte-order mark, which the parser has to skip. In the test
  // below, the mark alone counts as an empty document and is an error.
  auto r = parseJson("\xEF\xBB\xBF{\"list\":[1,\"a,b\"],\"ver\":2.5}");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ((*r.value)["list"][1], "a,b");
  EXPECT_DOUBLE_EQ((*r.value)["ver"].get<double>(), 2.5);
  EXPECT_TRUE(r.error.empty());
}

TEST(Json, Parse_BadInputGivesAnErrorNotAThrow) {
  for (const char* text : {"", "{", "{\"a\":}", "nz\x01\x02", "{} trailing", "[1,2,]", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(text);
    JsonResult r;
    EXPECT_NO_THROW(r = parseJson(text));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(Json, Encode_InvalidUtf8IsReplacedNotThrown) {
  nlohmann::json v = {{"name", std::string("bad \xff text")}};
  std::string out;
  EXPECT_NO_THROW(out = encodeJson(v));
  auto back = parseJson(out);
  ASSERT_TRUE(back.ok()) << back.error;
  // 0xFF cannot occur in UTF-8. It comes back as EF BF BD, the replacement character U+FFFD, and
  // the text on both sides is kept.
  EXPECT_EQ((*back.value)["name"], "bad \xEF\xBF\xBD text");
}

TEST(Json, Parse_NestingIsBoundedBeforeTheDocumentIsBuilt) {
  // Builds depth openings, the inner text and depth closings: nested(2, "[", "]") gives "[[]]".
  auto nested = [](int depth, const char* open, const char* close, const char* inner = "") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  // The limit itself is still allowed. The next line reaches the same depth with one array around
  // kMaxJsonDepth - 1 objects, so arrays and objects count together.
  EXPECT_TRUE(parseJson(nested(kMaxJsonDepth, "[", "]")).ok());
  EXPECT_TRUE(parseJson("[" + nested(kMaxJsonDepth - 1, "{\"a\":", "}", "1") + "]").ok());
  // Far beyond what a recursive copy survives; refused quickly, with where it went wrong.
  for (const std::string& deep : {nested(kMaxJsonDepth + 1, "[", "]"),
                                  nested(200000, "{\"a\":", "}", "1"), std::string(1 << 20, '[')}) {
    auto r = parseJson(deep);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("nested deeper than"), std::string::npos) << r.error;
  }
  // Brackets inside texts, escaped quotes included, are not nesting.
  std::string text = "{\"t\":\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}";
  auto r = parseJson(text);
  ASSERT_TRUE(r.ok()) << r.error;
  // 500 brackets, one quote and 500 braces make 1001; the backslash goes away in decoding. A depth
  // counter that took the escaped quote for the end of the text would count the braces as nesting.
  EXPECT_EQ((*r.value)["t"].get<std::string>().size(), 1001u);
}

TEST(Json, CheckedInt_RefusesWhatAnIntCannotHoldExactly) {
  struct Case {
    nlohmann::json value;
    IntRange range;
    std::optional<int> want;
    // A part of the expected message. The empty string is found in any text, so accepted values
    // put no demand on it.
    const char* why;
  };
  // Range bounds are inclusive: with {0, 4}, 4 passes and 5 is refused. 2147483648.0 is one more
  // than a 32-bit int holds, and the unsigned case is the largest 64-bit value, which a plain cast
  // would turn into -1.
  const Case cases[] = {
      {12, {}, 12, ""},
      {-3.0, {}, -3, ""},
      {1.5, {}, std::nullopt, "not a whole number"},
      {1e30, {}, std::nullopt, "out of range"},
      {-1e30, {}, std::nullopt, "out of range"},
      {2147483648.0, {}, std::nullopt, "out of range"},
      {18446744073709551615ull, {}, std::nullopt, "out of range"},
      {5, {0, 4}, std::nullopt, "out of range 0..4"},
      {4, {0, 4}, 4, ""},
      {"7", {}, std::nullopt, "not a number"},
      {true, {}, std::nullopt, "not a number"},
      {nullptr, {}, std::nullopt, "not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    std::string why;
    EXPECT_EQ(checkedInt(c.value, c.range, &why), c.want);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST(Json, CheckedInt_FromText) {
  struct Case {
    const char* text;
    std::optional<int> want;
  };
  // Spaces around the number are accepted, but all that remains must be one whole number, so "3x"
  // and "1.5" are refused rather than cut to 3 and 1.
  for (const Case& c :
       {Case{"3", 3}, Case{" 12 ", 12}, Case{"1.5", std::nullopt}, Case{"1e30", std::nullopt},
        Case{"inf", std::nullopt}, Case{"nan", std::nullopt}, Case{"", std::nullopt},
        Case{"3x", std::nullopt}, Case{"-", std::nullopt}}) {
    // The string_view selects the conversion from text. A json value that holds a text is refused
    // instead, as the "7" case above shows.
    EXPECT_EQ(checkedInt(std::string_view(c.text)), c.want) << c.text;
  }
}

TEST(Md5, HexDigestsOfKnownValues) {
  struct Case {
    const char* input;
    const char* digest;
  };
  for (const Case& c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
                        Case{"http://example.com/icon.png", "a4dd09a36c1cff854b4379648d549e39"},
                        Case{"The quick brown fox jumps over the lazy dog",
                             "9e107d9d372bb6826bd81d3542a419d6"}}) {
    EXPECT_EQ(md5Hex(c.input), c.digest) << c.input;
  }
}

}  // namespace
}  // namespace qm
