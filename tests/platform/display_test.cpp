/*
 * Builds shapes, groups, images, sprites and texts, sets their fields and compares the numbers
 * they report; nothing is drawn. The transform tests map points through the parent chain and back,
 * with y growing downward. The tree tests follow the parent links as children are inserted, moved
 * and outlive their group. The kinds tests load small pictures that makePng writes first, and step
 * sprites by hand with advance, so no real time is involved.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display/container.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

constexpr double kEps = 1e-9;

// A solid PNG of w x h written to this program's own temp folder (no binaries in the
// repository; parallel test programs never share a file).
std::string makePng(const std::string& name, int w, int h) {
  // One folder for the whole run, so two calls with the same name write the same file; each test
  // here uses its own name.
  static const TempDir dir;
  auto path = (dir.path() / ("qm_display_" + name + ".png")).string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF00FF00);
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

// One row places a rect inside a group and names a point in the rect's own coordinates, with the
// content position it must map to. In the second row local (1, 1) plus the child's (10, 0) gives
// (11, 1), the parent's scale of 2 makes it (22, 2), and its offset (100, 50) makes it (122, 52).
struct TransformCase {
  const char* name;
  double gx, gy, gScale, gRot;  // parent group
  double x, y, xScale, yScale, rotation;
  Point local, content;
};

TEST(DisplayTransform, LocalToContentThroughParents) {
  const TransformCase cases[] = {
      {"translation", 0, 0, 1, 0, 10, 20, 1, 1, 0, {5, 5}, {15, 25}},
      {"parent offset and scale", 100, 50, 2, 0, 10, 0, 1, 1, 0, {1, 1}, {122, 52}},
      {"rotation is clockwise", 0, 0, 1, 0, 0, 0, 1, 1, 90, {10, 0}, {0, 10}},
      {"parent rotation", 0, 0, 1, 90, 10, 0, 1, 1, 0, {0, 0}, {0, 10}},
      {"negative x scale flips", 0, 0, 1, 0, 50, 50, -1, 1, 0, {10, 3}, {40, 53}},
      {"uneven scale", 0, 0, 1, 0, 0, 0, 3, 0.5, 0, {2, 4}, {6, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = Group::create();
    g->x = c.gx;
    g->y = c.gy;
    g->setScale(c.gScale);
    g->rotation = c.gRot;
    auto r = Shape::rect(10, 10);
    r->x = c.x;
    r->y = c.y;
    r->xScale = c.xScale;
    r->yScale = c.yScale;
    r->rotation = c.rotation;
    g->insert(r);
    Point p = r->localToContent(c.local);
    EXPECT_NEAR(p.x, c.content.x, 1e-6);
    EXPECT_NEAR(p.y, c.content.y, 1e-6);
    // The inverse has to undo the parent's steps too, so the mapped point is sent back and must
    // land on the row's local point.
    Point back = r->contentToLocal(p);
    EXPECT_NEAR(back.x, c.local.x, 1e-6);
    EXPECT_NEAR(back.y, c.local.y, 1e-6);
  }
}

TEST(DisplayTransform, ContentBoundsFollowAnchorRotationAndChildren) {
  auto r = Shape::rect(100, 50);
  r->x = 200;
  r->y = 100;
  Bounds b = r->contentBounds();
  // The anchor starts at the centre, so 100 x 50 at (200, 100) spans 150 to 250 across and 75 to
  // 125 down.
  EXPECT_NEAR(b.xMin, 150, kEps);
  EXPECT_NEAR(b.yMax, 125, kEps);

  r->anchorX = 0;
  r->anchorY = 1;  // bottom-left corner at (200, 100)
  b = r->contentBounds();
  EXPECT_NEAR(b.xMin, 200, kEps);
  EXPECT_NEAR(b.yMin, 50, kEps);

  r->anchorX = r->anchorY = 0.5;
  // A quarter turn swaps the sides of the box: 100 x 50 becomes 50 x 100.
  r->rotation = 90;
  b = r->contentBounds();
  EXPECT_NEAR(b.width(), 50, 1e-6);
  EXPECT_NEAR(b.height(), 100, 1e-6);

  auto g = Group::create();
  auto a = Shape::rect(10, 10);
  auto c = Shape::rect(10, 10);
  c->x = 100;
  auto hidden = Shape::rect(10, 10);
  hidden->x = -500;
  hidden->isVisible = false;
  g->insert(a);
  g->insert(c);
  g->insert(hidden);
  g->x = 1000;
  // The visible children span -5 to 105 in the group, which x = 1000 shifts to 995 and 1105.
  // Counting the hidden one would pull xMin down to 495.
  b = g->contentBounds();
  EXPECT_NEAR(b.xMin, 995, kEps);
  EXPECT_NEAR(b.xMax, 1105, kEps);

  EXPECT_TRUE(Group::create()->contentBounds().empty());
}

TEST(DisplayTree, ChildOrderInsertAndMoves) {
  auto g = Group::create();
  auto a = Shape::rect(1, 1), b = Shape::rect(1, 1), c = Shape::rect(1, 1);
  g->insert(a);
  g->insert(b);
  g->insert(0, c);  // c, a, b
  EXPECT_EQ(g->indexOf(*c), 0);
  EXPECT_EQ(g->indexOf(*b), 2);
  c->toFront();  // a, b, c
  EXPECT_EQ(g->childAt(2), c);
  b->toBack();  // b, a, c
  EXPECT_EQ(g->childAt(0), b);
  // a is already a child here, so this moves it rather than listing it twice, and the index past
  // the end becomes the last place.
  g->insert(99, a);  // clamped: b, c, a
  EXPECT_EQ(g->childAt(2), a);

  auto other = Group::create();
  other->insert(a);  // moves, not copies
  EXPECT_EQ(g->numChildren(), 2);
  EXPECT_EQ(a->parent(), other.get());
  a->removeSelf();
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(other->numChildren(), 0);
  a->removeSelf();  // harmless twice

  // A group cannot be put inside its own subtree.
  auto inner = Group::create(*g);
  // The insert is refused and g stays a root. Accepting it would close a cycle, and a walk up the
  // parents would never end.
  inner->insert(g);
  EXPECT_EQ(g->parent(), nullptr);
}

TEST(DisplayTree, ChildOutlivingItsGroupStandsAlone) {
  auto kept = Shape::rect(10, 10);
  {
    auto g = Group::create();
    g->x = 100;
    g->insert(kept);
  }
  // The group is gone: the child is a root of its own, placed by its own fields.
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_EQ(kept->root(), kept.get());
  // With the old group's x still applied this would be 100.
  EXPECT_NEAR(kept->localToContent({0, 0}).x, 0, kEps);
  kept->removeSelf();  // harmless
}

TEST(DisplayTree, AlphaMultipliesAndFindById) {
  auto g = Group::create();
  g->alpha = 0.5;
  auto sub = Group::create(*g);
  sub->alpha = 0.5;
  auto r = Shape::rect(1, 1);
  r->alpha = 0.8;
  r->id = "btnOk";
  sub->insert(r);
  // 0.8 x 0.5 x 0.5, one factor for each level up to the root.
  EXPECT_NEAR(r->effectiveAlpha(), 0.2, kEps);
  EXPECT_EQ(g->findById("btnOk"), r);
  EXPECT_EQ(g->findById("missing"), nullptr);
  sub->isVisible = false;
  EXPECT_FALSE(r->effectivelyVisible());
}

TEST(DisplayKinds, ImageFromMissingFileIsEmptyNotACrash) {
  // A folder where an image is named (a layout may name one) reads as no image, not a throw.
  const std::string folder = std::filesystem::path(makePng("beside", 2, 2)).parent_path().string();
  for (const std::string& path : {std::string("/nonexistent/none.png"), folder}) {
    SCOPED_TRACE(path);
    auto img = Image::create(path);
    ASSERT_NE(img, nullptr);
    EXPECT_FALSE(img->loaded());
    EXPECT_EQ(img->width(), 0);
    EXPECT_TRUE(img->contentBounds().empty());
  }
}

TEST(DisplayKinds, TexturesAreSharedPerFile) {
  auto path = makePng("shared", 8, 4);
  auto a = Image::create(path);
  auto b = Image::create(path);
  ASSERT_TRUE(a->loaded());
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_EQ(a->width(), 8);
  EXPECT_EQ(a->height(), 4);
  auto sized = Image::create(path, 80, 40);
  EXPECT_EQ(sized->width(), 80);
}

TEST(DisplayKinds, SheetFramesTrimmedAndGrid) {
  auto path = makePng("sheet", 64, 32);
  // Takes up 20 x 30 in the sheet but stands for a 32 x 32 picture, and that larger size is what
  // an image of it must report.
  SheetFrame trimmed{10, 0, 20, 30, true, 5, 2, 32, 32};
  auto sheet = ImageSheet::create(path, {{0, 0, 10, 10}, trimmed});
  ASSERT_NE(sheet, nullptr);
  auto plain = Image::create(sheet, 1);
  EXPECT_EQ(plain->width(), 10);
  auto t = Image::create(sheet, 2);
  EXPECT_EQ(t->width(), 32);  // the untrimmed size
  EXPECT_EQ(t->height(), 32);
  auto outOfRange = Image::create(sheet, 9);
  EXPECT_EQ(outOfRange->width(), 10);  // frame 1

  auto grid = ImageSheet::createGrid(path, 16, 16);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->frameCount(), 8);
  // 64 x 32 cut into 16 x 16 cells gives 4 columns and 2 rows. Counting from 1 along the rows,
  // frame 6 is the second cell of the second row, at (16, 16).
  EXPECT_EQ(grid->frame(6).x, 16);
  EXPECT_EQ(grid->frame(6).y, 16);
  EXPECT_EQ(ImageSheet::createGrid(path, 16, 16, 3)->frameCount(), 3);
  EXPECT_EQ(ImageSheet::createGrid(path, 0, 16), nullptr);
}

// One way of playing a four-frame sequence. Four frames in 400 ms last 100 ms each, so every step
// of the test moves one frame. A loopCount of 0 repeats without end; 1 plays once, which for
// Bounce means there and back: 1, 2, 3, 4, 3, 2, 1.
struct SpriteCase {
  const char* name;
  LoopDirection dir;
  int loopCount;
  std::vector<int> framesEach100ms;  // frame shown after each 100 ms step
  bool ended;
};

TEST(DisplayKinds, SpriteSequencesPlayInTheirDirection) {
  auto path = makePng("sprite", 40, 10);
  auto sheet = ImageSheet::createGrid(path, 10, 10);
  const SpriteCase cases[] = {
      {"forward endless", LoopDirection::Forward, 0, {2, 3, 4, 1, 2}, false},
      {"backward", LoopDirection::Backward, 0, {3, 2, 1, 4}, false},
      {"bounce", LoopDirection::Bounce, 0, {2, 3, 4, 3, 2, 1, 2}, false},
      {"forward once ends on last", LoopDirection::Forward, 1, {2, 3, 4, 4, 4}, true},
      {"bounce once comes back to the first", LoopDirection::Bounce, 1, {2, 3, 4, 3, 2, 1, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = Sprite::create(sheet, {{.name = "run", .start = 1, .count = 4, .time = 400,
                                     .loopCount = c.loopCount, .loopDirection = c.dir}});
    std::vector<std::string> events;
    s->setSpriteListener([&](const SpriteEvent& e) { events.push_back(e.phase); });
    s->setSequence("run");
    s->play();
    for (int f : c.framesEach100ms) {
      // The frame is read after the step, so the lists leave out the starting frame; Backward
      // starts on 4 and shows 3 first.
      s->advance(100);
      EXPECT_EQ(s->frame(), f);
    }
    bool ended = std::find(events.begin(), events.end(), "ended") != events.end();
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(s->isPlaying(), !c.ended);
  }
}

TEST(DisplayKinds, TextMeasuresWrapsAndCoversCjk) {
  auto t = Text::create({.text = "Hello", .fontSize = 20});
  double w1 = t->width();
  EXPECT_GT(w1, 10);
  EXPECT_GT(t->height(), 10);
  t->setText("Hello Hello Hello");
  EXPECT_GT(t->width(), w1 * 2);
  // Room for one word but not for two, so the three words go on three lines and the height passes
  // 40 at font size 20.
  t->setWrapWidth(w1 * 1.5);
  EXPECT_LE(t->width(), w1 * 1.5 + 1);
  EXPECT_GT(t->height(), 40);  // several lines

  auto cjk = Text::create({.text = "中文", .fontSize = 20});
  EXPECT_GT(cjk->width(), 20);
  auto empty = Text::create({.text = "", .fontSize = 20});
  EXPECT_EQ(empty->text(), "");
  EXPECT_GT(empty->height(), 0);
}

}  // namespace
}  // namespace qm
