/*
 * Tests bitmap fonts from the text descriptor to the laid-out glyphs. A descriptor is parsed into
 * a font, `Charsets` registers it under a name, and `BitmapText` looks that name up and makes one
 * child per drawn glyph. The expected positions and sizes follow from the advances, offsets and
 * kerning in the descriptor above the tests, with the text block centred on its own origin. The
 * registry is shared by the whole program, so the fixture clears it before and after each test.
 */
#include "platform/bmfont/bitmap_text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/base_dirs.h"

namespace qm {
namespace {

// A: advance 10, B: advance 12 with kerning A-B of -2, 你: advance 16; line height 16.
constexpr const char* kDescriptor =
    "info face=\"Pixel Sans\" size=16 bold=0\r\n"
    "common lineHeight=16 base=13 scaleW=64 scaleH=16 pages=1\r\n"
    "page id=0 file=\"font.png\"\r\n"
    "chars count=3\r\n"
    "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\r\n"
    "char id=66 x=10 y=0 width=10 height=12 xoffset=0 yoffset=2 xadvance=12 page=0 chnl=15\r\n"
    "char id=20320 x=24 y=0 width=14 height=14 xoffset=1 yoffset=1 xadvance=16 page=0\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=66 amount=-2\r\n";

TEST(BmFont, ParsesTheTextDescriptor) {
  BmFontParse p = parseBmFont(kDescriptor);
  ASSERT_TRUE(p.font) << p.error;
  EXPECT_EQ(p.font->lineHeight, 16);
  ASSERT_EQ(p.font->pages.size(), 1u);
  EXPECT_EQ(p.font->pages[0], "font.png");
  ASSERT_EQ(p.font->glyphs.count(U'你'), 1u);
  EXPECT_EQ(p.font->glyphs.at(U'B').x, 10);
  EXPECT_EQ(p.font->glyphs.at(U'A').yOffset, 2);
  // The pair is ordered: this amount applies to an A followed by a B.
  EXPECT_EQ((p.font->kerning.at({U'A', U'B'})), -2);
}

TEST(BmFont, BrokenDescriptorsSayWhatFailed) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Lines are counted from 1. The last case is well formed but defines no characters, which is an
  // error too.
  for (const Case& c : {Case{"", "no \"common\" line"},
                        Case{"common lineHeight=16\nchar id=65 x=zero\n", "bad \"char\" on line 2"},
                        Case{"common lineHeight=sixteen\n", "bad \"common\" on line 1"},
                        Case{"common lineHeight=16\n", "no glyphs"}}) {
    BmFontParse p = parseBmFont(c.text);
    EXPECT_FALSE(p.font);
    EXPECT_EQ(p.error, c.error);
  }
}

class BitmapTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Charsets::shared().clear();
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
    // A plain white page is enough, as these tests look at positions and sizes, not at pixels.
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(page, (folder.path() / "font.png").c_str()), 0);
    SDL_FreeSurface(page);
    std::ofstream(folder.path() / "font.fnt") << kDescriptor;
    // The descriptor has no glyph for a space, so the last argument supplies its advance, 20
    // units.
    ASSERT_TRUE(Charsets::shared().registerCharset("fonts/pixel.fnt", folder.path() / "font.fnt", 20));
  }
  void TearDown() override { Charsets::shared().clear(); }

  test::TempFolder folder;
};

// A charset still registered when the program ends gives up its page textures during static
// destruction, after the texture registry would otherwise be gone.
TEST_F(BitmapTextTest, ACharsetLeftRegisteredEndsTheProgramCleanly) {
  // The statement runs in a child process, where `std::exit` sets off static destruction with the
  // charset still registered. A crash there would change the exit code and fail the test.
  EXPECT_EXIT(
      {
        (void)BitmapText::create("AB", "fonts/pixel.fnt");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BitmapTextTest, OneLineIsCentredOnTheOriginWithKerning) {
  auto t = BitmapText::create("AB", "fonts/pixel.fnt");
  EXPECT_EQ(t->width(), 10 - 2 + 12);
  EXPECT_EQ(t->height(), 16);
  ASSERT_EQ(t->numChildren(), 2);
  EXPECT_EQ(t->childAt(0)->x, -10 + 1);  // line starts at -width/2, plus the x offset
  EXPECT_EQ(t->childAt(0)->y, -8 + 2);
  // The line starts at -10, A advances 10 and kerning takes back 2, so B stands at -2; its own x
  // offset is 0.
  EXPECT_EQ(t->childAt(1)->x, -10 + 10 - 2);
  // A child has the width of the glyph's image, 10, not its advance of 12.
  EXPECT_EQ(t->childAt(1)->width(), 10);
}

TEST_F(BitmapTextTest, LinesBreakAtNewlinesSpacesAndBetweenCjkGlyphs) {
  struct Case {
    const char* text;
    double wrap;
    int lines;
    double width;
  };
  for (const Case& c : {Case{"AB AB AB", 0, 1, 20 + 20 + 20 + 20 + 20},
                        Case{"AB AB AB", 45, 3, 20}, Case{"AB AB AB", 60, 2, 60},
                        Case{"A\nAB", 0, 2, 20}, Case{"你你你你你", 40, 3, 32},
                        Case{"ABABABAB", 30, 4, 30}}) {
    SCOPED_TRACE(c.text);
    auto t = BitmapText::create("", "fonts/pixel.fnt");
    // "AB" is 20 wide and a space 20. A wrap of 60 just holds "AB AB", and the space at the break
    // adds no width. "ABABABAB" has no space and is cut between letters: "ABA" fills 30, a second
    // "BAB" would need 32, so the lines are ABA, BA, BA and B.
    t->setText(c.text, c.wrap);
    EXPECT_EQ(t->lineCount(), c.lines);
    EXPECT_EQ(t->width(), c.width);
    EXPECT_EQ(t->height(), 16.0 * c.lines);
  }
}

TEST_F(BitmapTextTest, LineSpacingMovesLaterLinesAndNeverStacksThemBackwards) {
  struct Case {
    double spacing;
    double height, secondTop;
  };
  // Three lines of a 16-unit line height; the glyph's y offset is 2.
  for (const Case& c : {Case{0, 48, -24 + 16 + 2}, Case{-6, 16 + 10 + 10, -18 + 10 + 2},
                        Case{-40, 16 + 1 + 1, -9 + 1 + 2}}) {
    auto t = BitmapText::create("A\nA\nA", "fonts/pixel.fnt");
    // The distance from line to line is 16 plus the spacing, but at least 1. With -6 it is 10, so
    // three lines take 16 + 10 + 10 = 36 and start at -18. With -40 it would be -24 and is held at
    // 1, giving a height of 18.
    t->setLineSpacing(c.spacing);
    EXPECT_EQ(t->height(), c.height) << c.spacing;
    ASSERT_EQ(t->numChildren(), 3);
    EXPECT_EQ(t->childAt(1)->y, c.secondTop) << c.spacing;
    t->setText("A\nA");
    EXPECT_EQ(t->lineSpacing(), c.spacing) << "kept for the next text";
  }
}

TEST_F(BitmapTextTest, HookRunsAfterEveryChangeAndWrapIsKept) {
  std::vector<std::pair<std::string, double>> seen;
  auto holder = Group::create();
  auto t = BitmapText::create("A", "fonts/pixel.fnt", holder.get(),
                              [&](BitmapText& b) { seen.emplace_back(b.text(), b.width()); });
  EXPECT_EQ(t->parent(), holder.get());
  t->setText("AB AB", 30);
  t->setText("AB AB AB");  // the wrap width of 30 stays
  // At 30 wide only one "AB" fits on a line, so three lines prove the earlier width still applies.
  EXPECT_EQ(t->lineCount(), 3);
  t->setText("AB AB", 0);  // 0 turns wrapping off
  EXPECT_EQ(t->lineCount(), 1);
  // One call from `create` and one from each of the three `setText` calls. The hook sees the new
  // text and width, so the layout is done before it runs.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("A"), 9.0 + 1.0));
  EXPECT_EQ(seen[3].first, "AB AB");
}

TEST_F(BitmapTextTest, UnknownCharsetsGlyphsAndBadBytesDrawNothingButDoNotFail) {
  auto none = BitmapText::create("AB", "fonts/missing.fnt");
  EXPECT_EQ(none->width(), 0);
  EXPECT_EQ(none->numChildren(), 0);
  // The text is kept even though the charset is unknown and nothing can be drawn.
  EXPECT_EQ(none->text(), "AB");

  // The literal is split because B is also a hex digit and would be read as part of the escape.
  // Neither the question mark nor the replacement for the bad byte has a glyph.
  auto odd = BitmapText::create("A?\xff" "B", "fonts/pixel.fnt");
  EXPECT_EQ(odd->numChildren(), 2);  // only A and B have glyphs

  // A second registration of the name keeps the first font, whatever file it names.
  EXPECT_TRUE(Charsets::shared().registerCharset("fonts/pixel.fnt", "/nonexistent.fnt", 5));
  // Still 20 and not the 5 just passed, so the first registration won.
  EXPECT_EQ(Charsets::shared().find("fonts/pixel.fnt")->spaceAdvance, 20);
  EXPECT_FALSE(Charsets::shared().registerCharset("fonts/other.fnt", "/nonexistent.fnt", 5));
  EXPECT_EQ(Charsets::shared().find("fonts/other.fnt"), nullptr);
}

TEST(BmUtf8, DecodesAndReplacesBrokenBytes) {
  EXPECT_EQ(decodeUtf8("a你\xF0\x9F\x98\x80"), U"a你\U0001F600");
  // Each byte of the unfinished sequence gets its own replacement character.
  EXPECT_EQ(decodeUtf8("a\xE4\xBD"), U"a\uFFFD\uFFFD");  // cut short
  // The bracket cannot continue the sequence, so only the byte before it is replaced and the
  // bracket survives.
  EXPECT_EQ(decodeUtf8("\xC3("), U"\uFFFD(");
}

}  // namespace
}  // namespace qm
