/*
 * Draws small PNG files and a sheet descriptor into a temporary tree and checks what mgr_res makes
 * of them, and tests the frame meter. Image widths serve as labels: the size that comes back tells
 * which file or frame was used. A sheet image is found from the descriptor's name plus the
 * language code, so switching language changes the image but not the descriptor. The meter is fed
 * by hand in one test and by an engine on a hand-moved clock in the other.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "core/fps.h"
#include "core/mgr_res.h"
#include "platform/core/engine.h"
#include "platform/files/files.h"
#include "support/bad_numbers.h"
#include "support/test_app.h"

namespace {

// Makes a one-colour image, as the tests look at sizes alone. The folders come first because
// IMG_SavePNG does not create them.
void writePng(const std::filesystem::path& file, int w, int h) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

struct ImageTree : ::testing::Test {
  TempDir res;
  // A pointer, so that SetUp can write the tree before the services start on it. Declared after
  // res, it is destroyed first, while the files still exist.
  std::unique_ptr<CoreServices> core;
  void SetUp() override {
    res.write("dat/cfgex.jsn", "{}");
    writePng(res / "images/btn.png", 10, 10);
    writePng(res / "images/btn_en.png", 20, 10);
    // A sheet: the descriptor's image carries the language code with no separator.
    res.write("images/panel.jsn", R"({"options": {"frames": [{"x": 0, "y": 0, "width": 8, "height": 8},
        {"x": 8, "y": 0, "width": 4, "height": 6, "sourceX": 1, "sourceY": 1, "sourceWidth": 6, "sourceHeight": 8}],
        "sheetContentWidth": 16, "sheetContentHeight": 8}, "names": {"full": 1, "trim": 2}})");
    // Both sheets are needed: newImage opens the one with the language code, newSprite the one
    // without.
    writePng(res / "images/panelen.png", 16, 8);
    writePng(res / "images/panel.png", 16, 8);
    core = std::make_unique<CoreServices>(CoreServices::Options{.resDir = res.path()});
  }
};

TEST_F(ImageTree, WholeImagesPreferTheLanguageVariant) {
  auto& R = mgr_res::instance();
  auto img = R.newImage("images/btn.png");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 20);
  EXPECT_EQ(img->x, 0);
  EXPECT_FALSE(R.newImage("images/none.png"));
  auto pair = R.newImage("", "images/btn.png");
  ASSERT_TRUE(pair) << "an empty descriptor means the whole image";
  EXPECT_EQ(pair->width(), 20);
}

TEST_F(ImageTree, SheetFramesByNameAndAMissingFrameIsLogged) {
  auto& R = mgr_res::instance();
  auto full = R.newImage("images/panel.jsn", "full");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->width(), 8);
  // Frame 2 holds 4x6 pixels placed at 1,1 in a 6x8 source, hence the width of 6. The numbers in
  // "names" count from 1.
  auto trim = R.newImage("images/panel.jsn", "trim");
  ASSERT_TRUE(trim);
  EXPECT_EQ(trim->width(), 6) << "a trimmed frame shows at its untrimmed size";
  EXPECT_FALSE(R.newImage("images/panel.jsn", "nope"));
  EXPECT_NE(core->console().find("mgr_res.newImage error  Frame nope not found"), std::string::npos);
  mgr_lang::instance().setLanguage("zh");
  EXPECT_FALSE(R.newImage("images/panel.jsn", "full")) << "no panelzh.png in this tree";
  auto sprite = R.newSprite("images/panel.jsn", "trim");
  ASSERT_TRUE(sprite) << "sprites use the image without the language code";
  EXPECT_EQ(sprite->frame(), 2);
}

TEST_F(ImageTree, ADescriptorAndItsSheetAreReadOnceHoweverOftenTheyAreUsed) {
  auto& R = mgr_res::instance();
  const auto opens = qm::files::contentOpenCount();
  for (int i = 0; i < 20; ++i) {
    auto tile = R.newImage("images/panel.jsn", i % 2 ? "full" : "trim");  // made and dropped
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->width(), i % 2 ? 8 : 6);
  }
  EXPECT_EQ(R.readObjfromFile("images/panel.jsn")["names"]["trim"], 2);
  EXPECT_EQ(qm::files::contentOpenCount(), opens + 2) << "the descriptor and its image, once each";
  // Another language is another sheet; the first one's frames are not reused for it.
  writePng(res / "images/panelzh.png", 32, 8);
  mgr_lang::instance().setLanguage("zh");
  auto zh = R.newImage("images/panel.jsn", "full");
  ASSERT_TRUE(zh);
  // Only panelzh.png is opened; the descriptor read under en is reused.
  EXPECT_EQ(qm::files::contentOpenCount(), opens + 3);
}

TEST(Fps, RateAndMinimumOfTheLastThirtyFrames) {
  fps meter(640);
  EXPECT_EQ(meter.group->x, 320);
  meter.onFrame(1000, 2e6);  // the first frame counts from the application's start
  EXPECT_EQ(meter.fpsLine(), "FPS: 1(min: 1)");
  EXPECT_EQ(meter.memLine(), "Mem: 2 mb");
  double t = 1000;
  for (int i = 0; i < 29; ++i) meter.onFrame(t += 1000.0 / 60, 0);
  // The slow frame and 29 quick ones fill the ring of thirty. The shown rate is not their mean,
  // which would be about 58.
  EXPECT_EQ(meter.fpsLine(), "FPS: 60(min: 1)");
  meter.onFrame(t += 1000.0 / 60, 0);
  EXPECT_EQ(meter.fpsLine(), "FPS: 60(min: 60)") << "the slow first frame has left the ring";
}

TEST_F(ImageTree, SheetNumbersThatNoIntHoldsReadAsZeroOrNoFrame) {
  using nlohmann::json;
  const json good = {{"x", 1},       {"y", 2},       {"width", 3},       {"height", 4},
                     {"sourceX", 5}, {"sourceY", 6}, {"sourceWidth", 7}, {"sourceHeight", 8}};
  const char* fields[] = {"x", "y", "width", "height", "sourceX", "sourceWidth"};
  json frames = json::array();
  for (const char* field : fields)
    for (const BadNumber& b : kBadNumbers) {
      // One frame for each pair of field and bad number. The checking loops below must run in the
      // same order, because read[i++] pairs them by position.
      frames.push_back(good);
      frames.back()[field] = json::parse(b.json);
    }
  const auto read = mgr_res::sheetFrames(json{{"frames", frames}}, "images/t.jsn");
  ASSERT_EQ(read.size(), frames.size()) << "every frame keeps its place";
  std::size_t i = 0;
  for (const char* field : fields)
    for (const BadNumber& b : kBadNumbers) {
      SCOPED_TRACE(std::string(field) + " " + b.json);
      const auto& f = read[i++];
      // The bad field reads as 0, the others as written.
      json want = good;
      want[field] = 0;
      EXPECT_EQ((json{{"x", f.x},
                      {"y", f.y},
                      {"width", f.width},
                      {"height", f.height},
                      {"sourceX", f.sourceX},
                      {"sourceY", f.sourceY},
                      {"sourceWidth", f.sourceWidth},
                      {"sourceHeight", f.sourceHeight}}),
                want);
      // A bad sourceX or sourceWidth still leaves the frame marked as trimmed.
      EXPECT_TRUE(f.trimmed);
    }

  json names = json::object();
  // Each name is the bad number's own text, so a failure prints which one it was.
  for (const BadNumber& b : kBadNumbers) names[b.json] = json::parse(b.json);
  res.write("images/bad.jsn",
            json{{"options", {{"frames", json::array({good})}}}, {"names", names}}.dump());
  // The name is "bad" plus the language code en. With this image in place, a refusal is due to the
  // frame number and not to a missing sheet.
  writePng(res / "images/baden.png", 8, 8);
  for (const auto& [name, number] : names.items())
    EXPECT_FALSE(mgr_res::instance().newImage("images/bad.jsn", name))
        << name << " is no frame number";
}

// The meter reads the wall clock: a slow frame shows as slow, whatever the fixed game step says.
TEST(Fps, ShowsTheRealFrameIntervalAndTheProcessMemory) {
  struct SlowClock final : qm::Clock {
    double now = 0;
    [[nodiscard]] double nowMs() const override { return now; }
    // Does not sleep, so the test sets the pace by moving now itself: 50 ms a frame gives 1000 /
    // 50 = 20.
    void wait(double) override {}
  };
  auto clock = std::make_shared<SlowClock>();
  qm::Engine engine({.headless = true, .windowWidth = 640, .windowHeight = 1136, .clock = clock});
  fps& meter = fps::create(engine);
  for (int i = 0; i < 5; ++i) {
    clock->now += 50;  // each frame really takes 50 ms
    engine.step(1);
  }
  EXPECT_EQ(meter.fpsLine(), "FPS: 20(min: 20)");
  // Skips the five characters of "Mem: " to reach the number. The value depends on the running
  // process, so only a lower bound is checked.
  const double mb = std::atof(meter.memLine().c_str() + 5);
  EXPECT_GT(mb, 1) << meter.memLine();
  fps::destroy();
}

}  // namespace
