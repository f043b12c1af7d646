#include "game/sheet_descriptor.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

bool mentions(const std::vector<std::string>& problems, const std::string& part) {
  for (const auto& p : problems)
    if (p.find(part) != std::string::npos) return true;
  return false;
}

TEST(SheetDescriptor, NumbersThatNoIntHolds_AreReportedAndReadAsZero) {
  struct Case {
    const char* frame;    // JSON of the one frame
    const char* problem;  // what is reported
  };
  const Case cases[] = {
      {R"({"x": 1e30, "y": 0, "width": 8, "height": 8})", "t.jsn: frame 1.x: out of range"},
      {R"({"x": 0, "y": -1e30, "width": 8, "height": 8})", "t.jsn: frame 1.y: out of range"},
      {R"({"x": 0, "y": 0, "width": 7.5, "height": 8})",
       "t.jsn: frame 1.width: not a whole number"},
      {R"({"x": 0, "y": 0, "width": 8, "height": 4294967296})",
       "t.jsn: frame 1.height: out of range"},
      {R"({"x": 0, "y": 0, "width": 8, "height": 8, "sourceWidth": 1e300, "sourceHeight": 8})",
       "t.jsn: frame 1.sourceWidth: out of range"},
      {R"({"x": 0, "y": 0, "width": 8, "height": 8, "sourceX": 0.25, "sourceWidth": 8})",
       "t.jsn: frame 1.sourceX: not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    json doc = {{"options",
                 {{"frames", json::array({json::parse(c.frame)})},
                  {"sheetContentWidth", 64},
                  {"sheetContentHeight", 64}}}};
    std::vector<std::string> problems;
    auto d = readSheetDescriptor(doc, "t.jsn", problems);
    ASSERT_TRUE(d);
    EXPECT_TRUE(mentions(problems, c.problem)) << ::testing::PrintToString(problems);
    ASSERT_EQ(d->frames.size(), 1u) << "the frame keeps its place";
  }
}

TEST(SheetDescriptor, SheetSizeAndFrameNamesAreCheckedToo) {
  json doc = json::parse(R"({"options": {"frames": [{"x": 0, "y": 0, "width": 8, "height": 8}],
                                          "sheetContentWidth": 1e30, "sheetContentHeight": 64.5},
                             "names": {"a": 1, "b": 1.5, "c": 1e30, "d": 2}})");
  std::vector<std::string> problems;
  auto d = readSheetDescriptor(doc, "t.jsn", problems);
  ASSERT_TRUE(d);
  EXPECT_TRUE(mentions(problems, "t.jsn: options.sheetContentWidth: out of range"));
  EXPECT_TRUE(mentions(problems, "t.jsn: options.sheetContentHeight: not a whole number"));
  EXPECT_EQ(d->sheetContentWidth, 0);
  EXPECT_EQ(d->getFrameIndex("a"), 1);
  for (const char* name : {"b", "c", "d"}) {
    EXPECT_FALSE(d->getFrameIndex(name)) << name;
    EXPECT_TRUE(mentions(problems, std::string("name \"") + name + "\" has no frame")) << name;
  }
}

}  // namespace
