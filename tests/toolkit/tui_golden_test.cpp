/*
 * Loads a JSON layout, steps the engine with it on the stage and saves the screen to a temporary
 * PNG, which is then compared pixel by pixel with a picture kept in the source tree. With the
 * refresh variable set, the saved screen replaces that picture and the test ends as skipped,
 * before any comparison. Both PNGs are first converted to one pixel format, because the comparison
 * reads raw bytes. The temporary picture is removed only when the test reaches its end without a
 * failure.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "toolkit/tui.h"
#include "support/tui_fixture.h"

using nlohmann::json;

namespace {

// Every node kind in one small layout, drawn headless and compared with the committed picture.
// Run with QM_REFRESH_GOLDEN=1 to write a new picture after a deliberate change of the look.
const char* kLayout = R"({"type": "group", "id": "root", "contentsize": [100, 100, 1], "children": [
  {"type": "rect", "id": "bgRect", "pos": [0, 0, 0], "boxsize": [0, 0, 2], "color": [34, 32, 52]},
  {"type": "scale9sprite", "id": "panel", "image": ["", "images/ui/dialog_wood.png"],
   "imagesize": [64, 64], "insetleft": 28, "insetright": 28, "insettop": 28, "insetbottom": 28,
   "pos": [20, 20, 1], "anchor": [0, 1], "boxsize": [600, 420, 0]},
  {"type": "label", "id": "lblTitle", "pos": [50, 92, 4], "anchor": [0.5, 0.5], "fontsize": 36,
   "text": "Every node kind", "color": [255, 236, 170]},
  {"type": "sprite", "id": "sprCoin", "image": ["images/texture_icon.jsn", "coin"],
   "pos": [80, 200, 1], "scale": [4, 4]},
  {"type": "sprite", "id": "sprCheck", "image": "images/icon_check.png", "pos": [200, 200, 1],
   "anchor": [0.5, 0.5], "rotation": 15},
  {"type": "sprite", "id": "sprBox", "image": "images/ui/btn_gold_s.png", "pos": [380, 200, 1],
   "children": [{"type": "label", "id": "lblInBox", "pos": [50, 50, 4], "anchor": [0.5, 0.5],
                 "fontsize": 22, "text": "box"}]},
  {"type": "labelbmf", "id": "lblBmf", "font": "fonts/gold.fnt", "text": "1234", "pos": [540, 200, 1],
   "anchor": [0.5, 0.5]},
  {"type": "button", "id": "btnGo", "pos": [200, 330, 1],
   "imagedefault": ["", "images/ui/btn_green_m.png"], "imageover": ["", "images/ui/btn_green_m_down.png"],
   "children": [{"type": "label", "id": "lblCaption", "pos": [50, 50, 4], "anchor": [0.5, 0.5],
                 "fontsize": 26, "text": "Go"}]},
  {"type": "group", "id": "flipped", "pos": [440, 330, 1], "flip": [true, false], "alpha": 0.7,
   "children": [{"type": "sprite", "id": "sprArrow", "image": "images/ui/icon_arrow_right.png",
                 "anchor": [0.5, 0.5]}]},
  {"type": "inputtext", "id": "txtName", "pos": [320, 520, 1], "boxsize": [400, 50], "text": "name",
   "halign": 0, "color": [40, 30, 10, 255]},
  {"type": "tui", "id": "nested", "tui": "obj_tip.tui", "pos": [60, 700, 1]},
  {"type": "label", "id": "lblWrap", "pos": [60, 760, 1], "anchor": [0, 1], "boxsize": [520, 0],
   "halign": "left", "fontsize": 22,
   "text": "A wrapped label of several words that runs over more than one line of text."},
  {"type": "scrollview", "id": "svDamage", "tui": "label_damage.tui", "pos": [420, 900, 1],
   "boxsize": [160, 60, 0]}]})";

// Share of pixels, 0 to 1, that differ visibly. Both surfaces must hold four bytes per pixel with
// alpha last, since the loop steps by 4 and compares bytes 0 to 2. Unequal sizes count as wholly
// different, which also keeps the loops inside both pixel buffers.
double differingShare(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return 1;
  long differing = 0;
  for (int y = 0; y < a->h; ++y) {
    // Rows are found through the pitch, since SDL may pad a row beyond w * 4 bytes; each surface
    // uses its own.
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; x += 4) {
      for (int c = 0; c < 3; ++c) {
        // The bytes are promoted to int, so the difference can go negative: 10 against 40 gives 30
        // and counts, while a gap of exactly 24 does not. The break counts a pixel once however
        // many channels differ.
        if (std::abs(ra[x + c] - rb[x + c]) > 24) {
          ++differing;
          break;
        }
      }
    }
  }
  return static_cast<double>(differing) / (a->w * a->h);
}

class TuiGolden : public qm::test::RealResFixture {};

TEST_F(TuiGolden, EveryNodeKindDrawsAsCommitted) {
  auto root = tui.loadRecord(json::parse(kLayout), "golden");
  ASSERT_TRUE(root);
  engine.stage().insert(root);
  engine.step(1);
  const auto golden = std::filesystem::path(QM_SOURCE_DIR) / "tests/fixtures/golden/tui_kinds.png";
  // Kept after a failed run for a look, under a name no parallel run shares.
  const auto shot = std::filesystem::temp_directory_path() /
                    ("tui_kinds_now-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(engine.saveScreen(shot.string()));
  // Only the exact value "1" refreshes. This stands before the golden picture is loaded, so the
  // first picture can be made when none exists yet.
  if (const char* r = std::getenv("QM_REFRESH_GOLDEN"); r && std::string(r) == "1") {
    std::filesystem::create_directories(golden.parent_path());
    std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "refreshed " << golden;
  }
  SDL_Surface* want0 = IMG_Load(golden.string().c_str());
  ASSERT_TRUE(want0) << "no golden picture " << golden << " (QM_REFRESH_GOLDEN=1 makes it)";
  SDL_Surface* got0 = IMG_Load(shot.string().c_str());
  ASSERT_TRUE(got0);
  // RGBA32 means the byte order R, G, B, A on either endianness, which is the layout
  // differingShare expects whatever format the PNG loader chose.
  SDL_Surface* want = SDL_ConvertSurfaceFormat(want0, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* got = SDL_ConvertSurfaceFormat(got0, SDL_PIXELFORMAT_RGBA32, 0);
  // Font hinting may move a few glyph pixels; anything larger is a change of the layout.
  EXPECT_LT(differingShare(want, got), 0.01) << "compare " << shot << " with " << golden;
  // The conversions made new surfaces, so the loaded and the converted ones are freed separately.
  for (SDL_Surface* s : {want0, got0, want, got}) SDL_FreeSurface(s);
  if (!HasFailure()) std::filesystem::remove(shot);
}

}  // namespace
