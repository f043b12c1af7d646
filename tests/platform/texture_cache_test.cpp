// Images are decoded once per run and kept while they fit the budget; drawing leaves out what
// cannot be seen while it still takes touches.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/display/image.h"
#include "platform/display/shape.h"
#include "platform/display/texture.h"
#include "platform/files/files.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

std::string makePng(const TempDir& dir, const std::string& name, int w, int h,
                    Uint32 argb = 0xFF00FF00) {
  auto path = (dir.path() / (name + ".png")).string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

struct TextureCache : ::testing::Test {
  TempDir dir;
  void TearDown() override {
    Texture::setCacheBudget(Texture::kDefaultCacheBudget);
    Texture::trimCache();
  }
};

TEST_F(TextureCache, AnImageNobodyShowsIsNotDecodedAgain) {
  const auto path = makePng(dir, "tile", 8, 8);
  const auto decodes = Texture::fileLoads();
  const auto opens = files::contentOpenCount();
  for (int i = 0; i < 5; ++i) {
    auto img = Image::create(path);  // made, shown, dropped: as tiles come and go
    ASSERT_TRUE(img->loaded());
  }
  EXPECT_EQ(Texture::fileLoads(), decodes + 1);
  EXPECT_EQ(files::contentOpenCount(), opens + 1);
}

TEST_F(TextureCache, OverTheBudgetTheLeastRecentlyUsedUnshownImageGoes) {
  // 16 x 16 x 4 bytes each: a budget of 3.5 images keeps three.
  const std::size_t one = 16 * 16 * 4;
  const auto a = makePng(dir, "a", 16, 16), b = makePng(dir, "b", 16, 16),
             c = makePng(dir, "c", 16, 16);
  const auto d = makePng(dir, "d", 16, 16), e = makePng(dir, "e", 16, 16);
  Texture::trimCache();
  Texture::setCacheBudget(one * 7 / 2);
  auto shown = Texture::load(e);  // held all along: it stays and counts
  Texture::setCacheBudget(one * 9 / 2);
  for (const auto& p : {a, b, c}) (void)Texture::load(p);
  (void)Texture::load(a);  // a used again: b is now the least recently used
  const auto loads = Texture::fileLoads();
  (void)Texture::load(d);  // over the budget: b goes
  for (const auto& p : {a, c, d, e}) (void)Texture::load(p);
  EXPECT_EQ(Texture::fileLoads(), loads + 1) << "a, c, d and the shown e stayed";
  (void)Texture::load(b);
  EXPECT_EQ(Texture::fileLoads(), loads + 2) << "b was let go and comes back from its file";
  EXPECT_EQ(Texture::load(e), shown);
  EXPECT_LE(Texture::cacheBytes(), one * 9 / 2);
}

TEST_F(TextureCache, AShownImageStaysEvenOverTheBudget) {
  const auto a = makePng(dir, "big", 32, 32);
  Texture::setCacheBudget(16);
  auto held = Texture::load(a);
  EXPECT_EQ(Texture::load(a), held);
  held.reset();
  Texture::setCacheBudget(16);  // nobody holds it now: it goes
  EXPECT_EQ(Texture::cacheBytes(), 0u);
}

// What cannot be seen is not drawn; it still takes touches.
TEST(DrawSkipping, InvisibleAndOffScreenObjectsAreNotDrawnButStillTouched) {
  Engine engine({.headless = true, .windowWidth = 200, .windowHeight = 100});
  struct Case {
    const char* name;
    double x, y, alpha, rotation;
    bool drawn;
  };
  const Case cases[] = {
      {"on screen", 50, 50, 1, 0, true},
      {"nearly transparent tap target", 50, 50, 0.01, 0, false},
      {"faint but visible", 50, 50, 0.05, 0, true},
      {"past the right edge", 215, 50, 1, 0, false},
      {"half over the right edge", 200, 50, 1, 0, true},
      {"above the top", 50, -11, 1, 0, false},
      {"turned so a corner reaches in", 50, -14, 1, 45, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rect = Shape::rect(20, 20);  // centred on its position
    rect->x = c.x;
    rect->y = c.y;
    rect->alpha = c.alpha;
    rect->rotation = c.rotation;
    bool touched = false;
    rect->addTouchListener([&](const TouchEvent&) { return touched = true; });
    engine.stage().insert(rect);
    engine.draw();
    EXPECT_EQ(engine.lastDrawStats().drawCalls, c.drawn ? 1 : 0);
    if (c.x < 200 && c.y > 0) {
      engine.injectTouch(TouchPhase::Began, c.x, c.y);
      engine.step(1);
      EXPECT_TRUE(touched);
    }
    rect->removeSelf();
  }
}

// Draws of one picture go to the renderer together, unless something between them overlaps.
TEST(DrawBatching, TexturesSwitchLessAndWhatOverlapsKeepsItsOrder) {
  TempDir dir;
  const auto red = makePng(dir, "red", 10, 10, 0xFFFF0000), green = makePng(dir, "green", 10, 10);
  Engine engine({.headless = true, .windowWidth = 100, .windowHeight = 40});
  auto put = [&](const std::string& path, double x) {
    auto img = Image::create(path);
    img->x = x;
    img->y = 20;
    engine.stage().insert(img);
    return img;
  };
  auto pixel = [&](int x, int y) {
    SDL_Surface* s = engine.captureScreen();
    const Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_FreeSurface(s);
    return p & 0xFFFFFF;
  };
  // Side by side, red green red green: nothing overlaps, so red, red, green, green.
  put(red, 10), put(green, 30), put(red, 50), put(green, 70);
  engine.draw();
  EXPECT_EQ(engine.lastDrawStats().drawCalls, 4);
  EXPECT_EQ(engine.lastDrawStats().textureSwitches, 2);
  engine.stage().removeAll();
  // Red, a green over where the second red goes, the red: the red stays on top.
  put(red, 10), put(green, 50), put(red, 52);
  engine.draw();
  EXPECT_EQ(engine.lastDrawStats().textureSwitches, 3);
  EXPECT_EQ(pixel(50, 20), 0xFF0000u);
  EXPECT_EQ(pixel(46, 20), 0x00FF00u) << "the green shows where the red does not cover it";
}

}  // namespace
}  // namespace qm
