#include "platform/json/json.h"

#include <gtest/gtest.h>

#include "platform/digest/md5.h"

namespace qm {
namespace {

TEST(Json, Parse_GoodDocumentsDecode) {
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
  EXPECT_EQ((*back.value)["name"], "bad \xEF\xBF\xBD text");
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
