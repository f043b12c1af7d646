/*
 * Draws a 600 x 1000 panel from a record, captures the screen and scans the panel's middle for
 * pixels that differ from one sampled colour. Each parameter gives an image, its size and one cut,
 * which serves as all four insets and also sets the limits of the scan.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "support/tui_fixture.h"
#include "toolkit/tui.h"

using nlohmann::json;

namespace {

// Large panels drawn headless over a magenta backdrop: everything between the fixed borders
// comes from the stretched middle strips, so it must be one colour, the panel's own.
struct PanelCase {
  const char* image;
  int imageSize;
  int inset;
};

// GoogleTest finds this through the argument's namespace and uses it in failure messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.image << " cut at " << c.inset; }

class NineSliceDraw : public qm::test::RealResFixture,
                      public ::testing::WithParamInterface<PanelCase> {};

// Works for 32-bit pixels only and checks no bounds. Rows are stepped by pitch, which is in bytes,
// because a surface may pad its rows.
Uint32 pixelAt(SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch +
                                          x * 4);
}

TEST_P(NineSliceDraw, MiddleOfATallPanelIsItsFill) {
  const auto& c = GetParam();
  constexpr int kLeft = 20, kTop = 20, kW = 600, kH = 1000;
  json rec = {{"type", "group"},
              {"id", "root"},
              {"contentsize", {100, 100, 1}},
              {"children",
               {{{"type", "rect"},
                 {"id", "bg"},
                 {"pos", {0, 0, 0}},
                 {"boxsize", {0, 0, 2}},
                 {"color", {255, 0, 255}}},
                {{"type", "scale9sprite"},
                 {"id", "panel"},
                 {"image", {"", std::string("images/ui/") + c.image + ".png"}},
                 {"imagesize", {c.imageSize, c.imageSize}},
                 {"insetleft", c.inset},
                 {"insetright", c.inset},
                 {"insettop", c.inset},
                 {"insetbottom", c.inset},
                 {"pos", {kLeft, kTop, 1}},
                 {"anchor", {0, 1}},
                 {"boxsize", {kW, kH, 0}}}}}};
  auto root = tui.loadRecord(rec, "panel");
  ASSERT_TRUE(root);
  engine.stage().insert(root);
  engine.step(1);
  SDL_Surface* shot = engine.captureScreen();
  ASSERT_TRUE(shot);
  const Uint32 backdrop = pixelAt(shot, 5, 5);
  // With these sizes the sample is taken at (320, 420), away from the borders and within the
  // visible rows.
  const Uint32 fill = pixelAt(shot, kLeft + kW / 2, kTop + kH / 2 - 100);
  // Without this check a panel that was not drawn would pass, since the scan would find the
  // backdrop everywhere.
  EXPECT_NE(fill, backdrop) << "the panel's middle shows the backdrop";
  // The panel runs below the 960 rows of the screen; its visible middle is checked.
  const int x1 = kLeft + kW - c.inset, y1 = std::min(kTop + kH - c.inset, shot->h);
  int off = 0, firstX = -1, firstY = -1;
  // An inset of 24 gives columns 44 to 595 and, with 960 rows captured, rows 44 to 959.
  for (int y = kTop + c.inset; y < y1; ++y) {
    for (int x = kLeft + c.inset; x < x1; ++x) {
      if (pixelAt(shot, x, y) == fill) continue;
      // Counts every differing pixel but keeps the position of the first one only, in row order.
      if (off++ == 0) firstX = x, firstY = y;
    }
  }
  EXPECT_EQ(off, 0) << "pixels in the middle differ from the fill, the first at " << firstX << ", "
                    << firstY;
  SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(
    ArtCuts, NineSliceDraw,
    ::testing::Values(PanelCase{"dialog_wood", 64, 24}, PanelCase{"dialog_wood", 64, 28},
                      PanelCase{"dialog_stone", 64, 24}, PanelCase{"dialog_dark", 64, 24},
                      PanelCase{"panel_wood", 48, 16}),
    [](const auto& info) {
      // Test names must be unique: dialog_wood is listed twice, and the inset turns it into
      // dialog_wood_24 and dialog_wood_28.
      return std::string(info.param.image) + "_" + std::to_string(info.param.inset);
    });

}  // namespace
