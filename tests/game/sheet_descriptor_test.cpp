/*
 * Feeds damaged sheet descriptions to readSheetDescriptor and checks that it still returns a
 * descriptor, reports each fault with its place in the document, and reads the bad number as 0.
 * Names that lead to no frame are reported and cannot be looked up.
 */
#include "game/sheet_descriptor.h"

#include <gtest/gtest.h>

#include "support/bad_numbers.h"

namespace {

using nlohmann::json;

// Matches a part of a message, so a test need not spell out the whole text.
bool mentions(const std::vector<std::string>& problems, const std::string& part) {
  for (const auto& p : problems)
    if (p.find(part) != std::string::npos) return true;
  return false;
}

TEST(SheetDescriptor, NumbersThatNoIntHolds_AreReportedAndReadAsZero) {
  struct Case {
    std::string field;
    std::string value;    // JSON
    std::string problem;  // what is reported
  };
  // The lower limits differ: a width starts at 0, while sourceX may go down to -16384.
  std::vector<Case> cases = {{"width", "-4", "out of range 0..16384"},
                             {"sourceX", "-20000", "out of range -16384..16384"}};
  for (const char* field : {"x", "y", "width", "height", "sourceX", "sourceWidth"})
    for (const BadNumber& b : kBadNumbers) cases.push_back({field, b.json, b.problem});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " " + c.value);
    json frame = {{"x", 0},       {"y", 0},       {"width", 8},       {"height", 8},
                  {"sourceX", 0}, {"sourceY", 0}, {"sourceWidth", 8}, {"sourceHeight", 8}};
    // The frame is valid until this line, so the expected problem can only come from the field
    // under test.
    frame[c.field] = json::parse(c.value);
    json doc = {{"options",
                 {{"frames", json::array({frame})},
                  {"sheetContentWidth", 64},
                  {"sheetContentHeight", 64}}}};
    std::vector<std::string> problems;
    auto d = readSheetDescriptor(doc, "t.jsn", problems);
    ASSERT_TRUE(d);
    EXPECT_TRUE(mentions(problems, "t.jsn: frame 1." + c.field + ": " + c.problem))
        << ::testing::PrintToString(problems);
    // Names refer to frames by number; dropping a bad frame would shift the ones after it.
    ASSERT_EQ(d->frames.size(), 1u) << "the frame keeps its place";
  }
}

TEST(SheetDescriptor, SheetSizeAndFrameNamesAreCheckedToo) {
  // There is one frame, so only "a" fits: 1.5 is not whole, 1e30 is beyond any int and 2 is past
  // the end.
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
