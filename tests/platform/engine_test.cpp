#include "platform/core/engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display/shape.h"

namespace qm {
namespace {

class ColourScene final : public Scene {
 public:
  void onCreate(const SceneEvent&) override {
    auto r = Shape::rect(100, 100);
    r->setFillColor({1, 0, 0, 1});
    r->x = 50;
    r->y = 50;
    view().insert(r);
  }
};

TEST(Engine, HeadlessScreenshotShowsTheScene) {
  Engine engine({.headless = true, .windowWidth = 200, .windowHeight = 300});
  engine.scenes().registerScene("red", [] { return std::make_unique<ColourScene>(); });
  engine.scenes().gotoScene("red");
  engine.step(1);
  ASSERT_EQ(engine.scenes().currentSceneName(), "red");
  auto path = std::filesystem::temp_directory_path() / "qm_engine_shot.png";
  ASSERT_TRUE(engine.saveScreen(path.string()));
  SDL_Surface* s = IMG_Load(path.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 200);
  EXPECT_EQ(s->h, 300);
  auto at = [&](int x, int y) {
    Uint32 px = 0;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    px = static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x];
    SDL_FreeSurface(c);
    return px;
  };
  EXPECT_EQ(at(50, 50) & 0xFFFFFF, 0xFF0000u);   // inside the rect
  EXPECT_EQ(at(150, 250) & 0xFFFFFF, 0x000000u); // background
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

TEST(Engine, TimeAdvancesOneFixedFramePerStep) {
  Engine engine({.headless = true, .windowWidth = 64, .windowHeight = 64});
  engine.step(60);
  EXPECT_EQ(engine.frameCount(), 60);
  EXPECT_DOUBLE_EQ(engine.timeMs(), 1000.0);
}

}  // namespace
}  // namespace qm
