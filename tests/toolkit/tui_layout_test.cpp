#include "toolkit/tui_layout.h"

#include <gtest/gtest.h>

using nlohmann::json;
using tui::Vec2;

namespace {

struct PlaceCase {
  const char* pos;  // JSON
  Vec2 box;
  Vec2 ref;
  Vec2 want;
};

class ChildPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ChildPlacement, MatchesTheLayoutRules) {
  const auto& c = GetParam();
  const Vec2 got = tui::childPos(tui::readPos(json::parse(c.pos)), c.box, c.ref);
  EXPECT_DOUBLE_EQ(got.x, c.want.x) << c.pos;
  EXPECT_DOUBLE_EQ(got.y, c.want.y) << c.pos;
}

constexpr Vec2 kParent{600, 800};

INSTANTIATE_TEST_SUITE_P(
    Modes, ChildPlacement,
    ::testing::Values(
        PlaceCase{"[0, 0, 0]", kParent, tui::kRefBottomLeft, {0, 0}},
        PlaceCase{"[20, 100, 0]", kParent, tui::kRefBottomLeft, {20, -100}},
        PlaceCase{"[20, 100, 1]", kParent, tui::kRefBottomLeft, {20, -700}},
        PlaceCase{"[20, 100, 2]", kParent, tui::kRefBottomLeft, {580, -700}},
        PlaceCase{"[20, 100, 3]", kParent, tui::kRefBottomLeft, {580, -100}},
        PlaceCase{"[50, 50, 4]", kParent, tui::kRefBottomLeft, {300, -400}},
        PlaceCase{"[20, 100, 5]", kParent, tui::kRefBottomLeft, {20, -700}},
        PlaceCase{"[20, 100, 9]", kParent, tui::kRefBottomLeft, {20, -700}},
        // No pos: the parent's bottom-left corner; two elements: mode 1.
        PlaceCase{"null", kParent, tui::kRefBottomLeft, {0, 0}},
        PlaceCase{"[20, 100]", kParent, tui::kRefBottomLeft, {20, -700}},
        PlaceCase{"\"junk\"", kParent, tui::kRefBottomLeft, {0, 0}},
        // A button parent of 200 x 80 is placed by its centre.
        PlaceCase{"[100, 40, 0]", {200, 80}, tui::kRefCentre, {0, 0}}));

struct SizeCase {
  const char* size;
  Vec2 parent;
  std::optional<Vec2> want;
};

class SizeModes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeModes, MatchTheTable) {
  const auto& c = GetParam();
  const auto spec = tui::readSize(json::parse(c.size));
  ASSERT_TRUE(spec.has_value()) << c.size;
  const auto got = tui::sizeByMode(*spec, c.parent);
  ASSERT_EQ(got.has_value(), c.want.has_value()) << c.size;
  if (got) {
    EXPECT_EQ(*got, *c.want) << c.size;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SizeModes,
    ::testing::Values(SizeCase{"[30, 40, 0]", kParent, Vec2{30, 40}},
                      SizeCase{"[50, 25, 1]", kParent, Vec2{300, 200}},
                      SizeCase{"[20, 30, 2]", kParent, Vec2{580, 770}},
                      SizeCase{"[0, 0, 2]", kParent, Vec2{600, 800}},
                      SizeCase{"[50, 30, 3]", kParent, Vec2{300, 30}},
                      SizeCase{"[30, 50, 4]", kParent, Vec2{30, 400}},
                      // No mode, or an unknown one, gives no usable size.
                      SizeCase{"[30, 40]", kParent, std::nullopt},
                      SizeCase{"[30, 40, 7]", kParent, std::nullopt}));

TEST(TuiLayout, RootPosPutsTheBoxTopLeftCornerOnThePoint) {
  // A full-screen root of 640 x 960 with its origin on its bottom-left corner.
  EXPECT_EQ(tui::rootPos(0, 0, {640, 960}, tui::kRefBottomLeft), (Vec2{0, 960}));
  EXPECT_EQ(tui::rootPos(10, 20, {100, 50}, tui::kRefBottomLeft), (Vec2{10, 70}));
  EXPECT_EQ(tui::rootPos(10, 20, {100, 50}, tui::kRefCentre), (Vec2{60, 45}));
}

TEST(TuiLayout, MalformedValuesCountAsAbsent) {
  EXPECT_FALSE(tui::readSize(json::parse(R"(["a", 3, 0])")).has_value());
  EXPECT_FALSE(tui::readSize(json::parse("[3]")).has_value());
  EXPECT_FALSE(tui::readPair(json::parse("{}")).has_value());
  EXPECT_EQ(tui::readPair(json::parse("[0.5, 1]"))->y, 1);
}

TEST(TuiLayout, AnchorsFlipTheirYAxis) {
  EXPECT_EQ(tui::displayAnchor({0, 0}), (Vec2{0, 1}));
  EXPECT_EQ(tui::displayAnchor({1, 1}), (Vec2{1, 0}));
  // A bitmap text 100 x 20: anchor [0, 0] puts its bottom-left corner on the origin.
  EXPECT_EQ(tui::bmfTextOffset({0, 0}, 100, 20), (Vec2{50, -10}));
  EXPECT_EQ(tui::bmfTextOffset({0.5, 0.5}, 100, 20), (Vec2{0, 0}));
}

TEST(TuiLayout, NineSliceCutsAndStretchesAroundTheAnchor) {
  // Image 30 x 30 with insets 0 (a third each), drawn 100 x 60 and centred (anchor 0.5, 0.5).
  const auto p = tui::nineSlice(30, 30, {}, {100, 60}, {0.5, 0.5});
  // Frames of the corners and the centre.
  EXPECT_EQ(p[0].fx, 0);
  EXPECT_EQ(p[0].fw, 10);
  EXPECT_EQ(p[4].fx, 10);
  EXPECT_EQ(p[4].fh, 10);
  EXPECT_EQ(p[8].fx, 20);
  EXPECT_EQ(p[8].fy, 20);
  // Corners keep their size; the centre column and row stretch.
  EXPECT_EQ(p[0].w, 10);
  EXPECT_EQ(p[1].w, 80);
  EXPECT_EQ(p[3].h, 40);
  EXPECT_EQ(p[4].w, 80);
  // Centres: the box spans -50..50 and -30..30.
  EXPECT_EQ(p[0].cx, -45);
  EXPECT_EQ(p[0].cy, -25);
  EXPECT_EQ(p[4].cx, 0);
  EXPECT_EQ(p[8].cx, 45);
  EXPECT_EQ(p[8].cy, 25);
}

TEST(TuiLayout, NineSliceAnchorBottomLeftPutsTheBoxAboveAndRightOfTheOrigin) {
  const auto p = tui::nineSlice(30, 30, {4, 6, 5, 7}, {100, 60}, {0, 0});
  // Uneven insets: left 4, right 6, top 5, bottom 7.
  EXPECT_EQ(p[2].fx, 24);
  EXPECT_EQ(p[2].fw, 6);
  EXPECT_EQ(p[6].fy, 23);
  EXPECT_EQ(p[6].fh, 7);
  // Top-left piece: x 0..4, y -60..-55.
  EXPECT_EQ(p[0].cx, 2);
  EXPECT_EQ(p[0].cy, -57.5);
  // Bottom-right piece: x 94..100, y -7..0.
  EXPECT_EQ(p[8].cx, 97);
  EXPECT_EQ(p[8].cy, -3.5);
}

}  // namespace
