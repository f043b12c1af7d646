/*
 * Checks sprite data and playback against a small sprite written to a temporary folder. The
 * fixture writes the JSON and its images, starts the core services on that folder and loads the
 * data, from which a test makes sprites. Playback runs on the services' clock, so advance() moves
 * frames and fires completions, while setFrame() applies a frame at once. Frame numbers, image ids
 * and module indices count from 1, whereas the sheet and view vectors count from 0.
 */
#include "core/asprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/bad_numbers.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// Missing parent folders are made first, as saving does not create them. The fill is one opaque
// colour, since the tests look at sizes and positions and not at pixels.
void writePng(const std::filesystem::path& file, int w, int h) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// Two images; modules a (10 x 20) and b (10 x 10) on image 1, c on image 2. Animation "walk"
// has frames of 3, 3 and 6 ticks (100, 200 and 400 ms cumulated).
const char* kSprite = R"({
  "images": [{"filename": "images/s1.png", "w": 64, "h": 32},
             {"filename": "images/s2.png", "w": 16, "h": 16}],
  "modules": {"a": {"id": "a", "imageId": 1, "x": 0, "y": 0, "width": 10, "height": 20},
              "b": {"id": "b", "imageId": 1, "x": 10, "y": 0, "width": 10, "height": 10},
              "c": {"id": "c", "imageId": 2, "x": 0, "y": 0, "width": 16, "height": 16}},
  "frames": {"f1": [{"moduleId": "a", "x": 0, "y": 0}, {"moduleId": "b", "x": 10, "y": 0},
                    {"moduleId": "c", "x": 20, "y": 0}],
             "f2": [{"moduleId": "b", "x": 5, "y": 5, "flag1": "+FLIP_X"}],
             "f3": [{"moduleId": "a", "x": 1, "y": 2, "flag1": "+ROT_90"}, {"moduleId": "zzz", "x": 0, "y": 0}]},
  "anim": {"walk": [{"frameId": "f1", "time": 3, "x": 0, "y": 0},
                    {"frameId": "f2", "time": 3, "x": 100, "y": 0, "flag": "+ROT_90"},
                    {"frameId": "f3", "time": 6, "x": 0, "y": 0, "flag": "+FLIP_X"}],
           "idle": [{"frameId": "f2", "time": 30, "x": 0, "y": 0}]}
})";

// Member order matters: members are destroyed in reverse, so the sprite data goes before the core
// services, and these before the folder they read from.
struct SpriteFixture : ::testing::Test {
  TempDir res;
  std::unique_ptr<CoreServices> core;
  SpriteDataPtr data;
  void SetUp() override {
    res.write("dat/cfgex.jsn", "{}");
    res.write("dat/sprite.jsn", kSprite);
    writePng(res / "images/s1.png", 64, 32);
    writePng(res / "images/s2.png", 16, 16);
    // The services must be running on the folder before the data is loaded, because newSpriteData
    // gets a path relative to resDir.
    core = std::make_unique<CoreServices>(CoreServices::Options{.resDir = res.path()});
    data = asprite::newSpriteData("dat/sprite.jsn");
  }
  int visibleViews(const AnimSprite& s) {
    int n = 0;
    // A slot may be null and then counts as not visible. The && result adds 0 or 1.
    for (auto& v : s.spriteList) n += v && v->isVisible;
    return n;
  }
};

TEST_F(SpriteFixture, DataCutsModulesPerImage) {
  ASSERT_EQ(data->sheet.size(), 2u);
  ASSERT_TRUE(data->sheet[0]);
  // Image 1 carries modules a and b, image 2 just c. A module's index counts from 1 within its own
  // image, so c is 1 although it is the third module.
  EXPECT_EQ(data->imageCount, (std::vector<int>{2, 1}));
  EXPECT_EQ(data->sheet[0]->frame(data->moduleMap.at("b")).x, 10);
  EXPECT_EQ(data->moduleMap.at("c"), 1);
  EXPECT_FALSE(asprite::newSprite(nullptr));
}

TEST_F(SpriteFixture, NumbersThatNoIntHoldsReadAsZero) {
  const json good = {{"id", "a"}, {"imageId", 1}, {"x", 3},
                     {"y", 4},    {"width", 10},  {"height", 12}};
  int n = 0;
  for (const char* field : {"x", "y", "width", "height"})
    for (const BadNumber& b : kBadNumbers) {
      // Names the field and the number in a failure message, as one assertion serves all the
      // combinations.
      SCOPED_TRACE(std::string(field) + " " + b.json);
      json module = good;
      module[field] = json::parse(b.json);
      // A new name per case, so that no case can be answered with the data of an earlier one.
      const std::string file = "dat/bad" + std::to_string(++n) + ".jsn";
      // The extra braces around the image make "images" an array of one object; with one pair
      // fewer it would become an object itself.
      res.write(file, json{{"images", {{{"filename", "images/s1.png"}, {"w", 64}, {"h", 32}}}},
                           {"modules", {{"a", module}}},
                           {"frames", json::object()},
                           {"anim", json::object()}}
                          .dump());
      auto bad = asprite::newSpriteData(file);
      ASSERT_TRUE(bad && bad->sheet.size() == 1u && bad->sheet[0]);
      const auto f = bad->sheet[0]->frame(bad->moduleMap.at("a"));
      // The bad field reads as 0, the others as written.
      json want = good;
      want[field] = 0;
      // id and imageId are copied in as constants so that whole objects can be compared, and a
      // failure then shows the damaged field beside its neighbours.
      const json read = {{"id", "a"}, {"imageId", 1},     {"x", f.x},
                         {"y", f.y},  {"width", f.width}, {"height", f.height}};
      EXPECT_EQ(read, want);
    }
}

TEST_F(SpriteFixture, FrameTimesInTicksOfAThirtiethSecond) {
  auto s = asprite::newSprite(data);
  ASSERT_TRUE(s->setAnimation("walk"));
  EXPECT_FALSE(s->setAnimation("walk")) << "already current";
  EXPECT_FALSE(s->setAnimation("nope"));
  EXPECT_EQ(s->currentAniName, "walk");
  // Spend times are cumulated: 3 + 3 + 6 ticks at 1000/30 ms make 400. A frame number past the
  // end, such as 9, gives the total too.
  EXPECT_DOUBLE_EQ(s->getFrameSpendTime(3), 400);
  EXPECT_DOUBLE_EQ(s->getFrameSpendTime(9), 400);
  // The two inner limits differ: 100 ms already belongs to frame 2, but 200 ms still does and
  // frame 3 starts after it. Times beyond the end stay on the last frame.
  const std::pair<double, int> at[] = {{0, 1},   {99, 1},  {100, 2}, {150, 2}, {200, 2},
                                       {201, 3}, {399, 3}, {400, 3}, {900, 3}};
  for (auto [t, f] : at) EXPECT_EQ(s->getFrameByTime(t), f) << t << " ms";
}

TEST_F(SpriteFixture, PlayOnceCallsCompletionOnceAndKeepsTheLastFrame) {
  auto s = asprite::newSprite(data);
  s->setAnimation("walk");
  int done = 0;
  double doneAt = -1;
  std::vector<int> shown;
  s->onFrameChanged = [&](const std::string&, int f) { shown.push_back(f); };
  s->play(1, [&] { ++done, doneAt = core->now(); });
  core->advance(1000);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(doneAt, 400, 20);
  EXPECT_EQ(s->currentFrame, 3);
  // The callback reports changes, not ticks: some 24 ticks pass in 400 ms, yet each frame is
  // listed once.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
}

TEST_F(SpriteFixture, EndlessPlayCallsAfterEveryRunAndReplayForgetsTheOldCompletion) {
  auto s = asprite::newSprite(data);
  s->setAnimation("walk");
  int first = 0, second = 0;
  s->play(-1, [&] { ++first; });
  // Three runs take 1200 ms, and the other 50 leave room for each run to end a frame late. A
  // fourth run could not end before 1600.
  core->advance(1250);
  EXPECT_EQ(first, 3);
  s->play(2, [&] { ++second; });
  EXPECT_EQ(s->currentFrame, 1) << "starts over";
  core->advance(2000);
  EXPECT_EQ(first, 3);
  // A counted play calls its completion once, after the last run, whereas the endless play above
  // called it after each run.
  EXPECT_EQ(second, 1);
  s->stop();
  EXPECT_FALSE(s->playTask);
}

TEST_F(SpriteFixture, PauseHoldsTheFrame) {
  auto s = asprite::newSprite(data);
  s->setAnimation("walk");
  s->play(1);
  core->advance(150);
  s->pause();
  // The pause falls in frame 2, which spans 100 to 200 ms. Had the paused second counted, frame 3
  // would show; after the resume 150 + 300 = 450 ms reaches it.
  core->advance(1000);
  EXPECT_EQ(s->currentFrame, 2);
  s->resume();
  core->advance(300);
  EXPECT_EQ(s->currentFrame, 3);
}

TEST_F(SpriteFixture, FramesReuseViewsAndApplyFlags) {
  auto s = asprite::newSprite(data);
  s->setAnimation("walk");
  s->setFrame(1);
  EXPECT_EQ(visibleViews(*s), 3);
  EXPECT_EQ(s->frameGroup->rotation, 0);
  s->setFrame(2);
  EXPECT_EQ(visibleViews(*s), 1) << "the other two views are hidden";
  // v names slot 0 itself, so the checks after setFrame(3) see the same slot, now showing module a
  // in place of b.
  const auto& v = s->spriteList[0];
  EXPECT_EQ(v->moduleId, "b");
  // The animation step's offset and the module's place in the frame add up: 100 + 5.
  EXPECT_EQ(v->x, 105);
  EXPECT_EQ(v->sprite->xScale, -1);
  // Flags act at two levels: the flag of an animation step turns or mirrors the whole group, while
  // flag1 of a module acts on its own sprite.
  EXPECT_EQ(s->frameGroup->rotation, 90);
  s->setFrame(3);
  EXPECT_EQ(s->frameGroup->rotation, 0) << "a turned frame followed by a mirrored one is not turned";
  EXPECT_EQ(s->frameGroup->xScale, -1);
  EXPECT_EQ(v->moduleId, "a");
  EXPECT_EQ(v->sprite->xScale, 1) << "flags reset between frames";
  EXPECT_EQ(v->sprite->rotation, 90);
  // A 10 x 20 module turned keeps its top-left corner: centre moved from (5, 10) to (10, 5).
  EXPECT_DOUBLE_EQ(v->sprite->x, 10);
  EXPECT_DOUBLE_EQ(v->sprite->y, 5);
  EXPECT_EQ(visibleViews(*s), 1) << "the unknown module is skipped";
}

TEST_F(SpriteFixture, SetAnimationWithAnUnknownNameKeepsPlaying) {
  auto s = asprite::newSprite(data);
  s->setAnimation("walk");
  s->play(-1);
  EXPECT_FALSE(s->setAnimation("missing"));
  // 150 ms leads to frame 2 of "walk", which shows that the failed call neither stopped nor
  // restarted the running play.
  core->advance(150);
  EXPECT_EQ(s->currentFrame, 2);
}

TEST_F(SpriteFixture, ReplacedModuleShowsAtTheNextFrameChange) {
  auto s = asprite::newSprite(data);
  s->setAnimation("idle");
  // Replacing just records the pair; the views change when a frame is next applied. Frame 1 of
  // "idle" uses b, so it then shows c and the view has to switch to image 2.
  EXPECT_TRUE(s->replaceModule("b", "c"));
  EXPECT_EQ(s->getReplacedModuleId("b"), "c");
  s->setFrame(1);
  EXPECT_EQ(s->spriteList[0]->moduleId, "c");
  EXPECT_EQ(s->spriteList[0]->imageId, 2);
  EXPECT_FALSE(s->spriteList[0]->changeModule("nope"));
  EXPECT_FALSE(s->getModule("nope"));
}

}  // namespace
