/*
 * Runs headless engines and checks what they draw, when their frames happen and how the script
 * driver steers them. Drawing tests put objects on the stage or in a scene, save or capture the
 * picture and read single pixels back. The window loop tests hand the engine a clock of their own,
 * so the loop sees only the time the test gives it, and they log or count frames through
 * listeners. Script tests send text commands to a ScriptDriver and check both the replies and the
 * touches that reached the listeners. Each test builds its own engine, so scenes and callbacks do
 * not carry over.
 */
#include "platform/core/engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/script_driver.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/shape.h"
#include "platform/display/text.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

// Pictures go to a folder of this test program's own: parallel programs never share a file.
const std::filesystem::path& privateTemp() {
  static const TempDir dir;
  return dir.path();
}

// A red 100 x 100 square centred at (50, 50), so it covers 0 to 100 both ways from the top-left
// corner and leaves the rest of the window as background.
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
  auto path = privateTemp() / "qm_engine_shot.png";
  ASSERT_TRUE(engine.saveScreen(path.string()));
  SDL_Surface* s = IMG_Load(path.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 200);
  EXPECT_EQ(s->h, 300);
  auto at = [&](int x, int y) {
    Uint32 px = 0;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // pitch counts bytes per row and may include padding, so the row step in pixels is pitch / 4,
    // not the width.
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

// A display that presents at 120 Hz: every look at the clock finds it 1/120 s later.
class FastDisplayClock final : public Clock {
 public:
  // Reading the time moves it on by 8.33 ms, which is why now_ is mutable under a const method.
  [[nodiscard]] double nowMs() const override { return now_ += 1000.0 / 120.0; }
  void wait(double ms) override { now_ += ms; }
  mutable double now_ = 0;
};

TEST(Engine, WindowLoopKeepsSixtyFramesOnAFastDisplay) {
  auto clock = std::make_shared<FastDisplayClock>();
  Engine engine({.headless = true, .windowWidth = 32, .windowHeight = 32, .clock = clock});
  engine.frameListeners().add([&](const FrameEvent& e) {
    if (e.frame == 120) engine.quit();
  });
  EXPECT_EQ(engine.run(), 0);
  EXPECT_EQ(engine.frameCount(), 120);
  // At 60 frames a second, 120 frames take 2000 ms. A loop that ran one frame per 8.33 ms refresh
  // would be done after about 1000. The slack of 40 ms allows for the clock's coarse steps.
  EXPECT_NEAR(clock->now_, 2000, 40);  // 120 frames took two seconds of wall time
}

// A clock that moves only when waited on.
class WaitedClock final : public Clock {
 public:
  [[nodiscard]] double nowMs() const override { return now_; }
  void wait(double ms) override { now_ += ms; }
  double now_ = 0;
};

TEST(Engine, WindowLoopRunsTheFirstFrameAtOnceAndWhenShownAfterIt) {
  auto clock = std::make_shared<WaitedClock>();
  Engine engine({.headless = true, .windowWidth = 32, .windowHeight = 32, .clock = clock});
  std::vector<std::string> seen;
  engine.frameListeners().add([&](const FrameEvent& e) {
    seen.push_back("frame " + std::to_string(e.frame) + " at " +
                   std::to_string(static_cast<int>(clock->now_)));
    if (e.frame == 2) engine.quit();
  });
  // The first callback registers another while it runs. That one has to wait for the next frame
  // and not join the same round; it still runs after frame 2, although quit is called during that
  // frame.
  engine.whenShown([&] {
    seen.push_back("shown");
    engine.whenShown([&] { seen.push_back("shown again"); });
  });
  engine.run();
  // Frame 1 at 0 shows that the loop does not wait before it. Frame 2 is due after 1000 / 60 =
  // 16.67 ms, which the int cast cuts to 16.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"frame 1 at 0", "shown", "frame 2 at 16", "shown again"}));
}

TEST(Engine, WhenShownRunsOnceInOrderAndOwnersCancelIt) {
  Engine engine({.headless = true, .windowWidth = 32, .windowHeight = 32});
  std::vector<int> ran;
  // Only the address matters: it is the key that ties callback 2 to cancelAll, while 1 and 3 have
  // no owner and stay.
  int owner = 0;
  engine.whenShown([&] { ran.push_back(1); });
  engine.whenShown([&] { ran.push_back(2); }, &owner);
  engine.whenShown([&] { ran.push_back(3); });
  EXPECT_TRUE(ran.empty()) << "nothing before a frame";
  engine.cancelAll(&owner);
  engine.step(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  engine.step(2);
  EXPECT_EQ(ran, (std::vector<int>{1, 3})) << "once";
}

TEST(Engine, SavedObjectIsCroppedToItsBounds) {
  Engine engine({.headless = true, .windowWidth = 100, .windowHeight = 100});
  auto r = Shape::rect(30, 20);
  r->x = 50;
  r->y = 50;
  engine.stage().insert(r);
  auto path = (privateTemp() / "qm_engine_obj.png").string();
  // The picture takes the size of the object's bounds, 30 x 20, not that of the 100 x 100 window.
  ASSERT_TRUE(engine.saveObject(*r, path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 30);
  EXPECT_EQ(s->h, 20);
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
  EXPECT_FALSE(engine.saveObject(*Group::create(), path));  // nothing to draw
  EXPECT_FALSE(engine.saveScreen("/nonexistent-dir/x.png"));
}

// A command line and what parsing must leave. When not given, frames is -1 and the window 640 x
// 1136. A bad or missing value adds an error and keeps the default, so "many" and "big" give two
// errors. Arguments the engine does not know go to rest in their order, even when a known one
// stands between them: --frames=5 is taken out from between "scn_hall" and "--params".
struct OptionsCase {
  std::vector<std::string> args;
  bool headless;
  int frames;
  std::string screenshot, script;
  int w, h;
  std::vector<std::string> rest;
  std::size_t errors;
};

TEST(EngineOptions, ParsesOwnOptionsAndPassesTheRest) {
  const OptionsCase cases[] = {
      {{}, false, -1, "", "", 640, 1136, {}, 0},
      {{"--headless", "--frames", "60", "--screenshot", "out.png"}, true, 60, "out.png", "", 640, 1136, {}, 0},
      {{"--window=320x480", "--script", "-"}, false, -1, "", "-", 320, 480, {}, 0},
      {{"--scene", "scn_hall", "--frames=5", "--params", "{}"}, false, 5, "", "", 640, 1136,
       {"--scene", "scn_hall", "--params", "{}"}, 0},
      {{"--frames", "many", "--window", "big"}, false, -1, "", "", 640, 1136, {}, 2},
      {{"--screenshot"}, false, -1, "", "", 640, 1136, {}, 1},
  };
  for (const auto& c : cases) {
    auto o = parseEngineOptions(c.args);
    EXPECT_EQ(o.headless, c.headless);
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.screenshot, c.screenshot);
    EXPECT_EQ(o.script, c.script);
    EXPECT_EQ(o.windowWidth, c.w);
    EXPECT_EQ(o.windowHeight, c.h);
    EXPECT_EQ(o.rest, c.rest);
    EXPECT_EQ(o.errors.size(), c.errors);
  }
}

class ButtonScene final : public Scene {
 public:
  // Set by the scene's factory. The listener writes through it, so it must be set before the first
  // touch ends, and the counter must outlive the scene.
  int* presses = nullptr;
  void onCreate(const SceneEvent&) override {
    auto b = Shape::rect(40, 40);
    b->id = "btnGo";
    b->x = 60;
    b->y = 70;
    b->addTouchListener([this](const TouchEvent& e) {
      if (e.phase == TouchPhase::Ended) ++*presses;
      return true;
    });
    view().insert(b);
    auto hidden = Shape::rect(40, 40);
    hidden->id = "btnHidden";
    hidden->isVisible = false;
    // Has a listener and still must be neither tapped by id nor dumped: being invisible is enough
    // to rule it out.
    hidden->addTouchListener([](const TouchEvent&) { return true; });
    view().insert(hidden);
    auto label = Text::create({.text = "Start", .fontSize = 16});
    label->id = "lblStart";
    view().insert(label);
  }
};

TEST(ScriptDriver, AnswersEveryLine) {
  int presses = 0;
  Engine engine({.headless = true, .windowWidth = 120, .windowHeight = 160});
  engine.scenes().registerScene("menu", [&] {
    auto s = std::make_unique<ButtonScene>();
    s->presses = &presses;
    return s;
  });
  engine.scenes().gotoScene("menu");
  engine.hooks().settings = [] { return nlohmann::json{{"role.coins", 5}}; };
  auto shot = (privateTemp() / "qm_driver.png").string();
  // Up to and including quit there are 14 lines; the comment and the blank one get no reply, which
  // leaves 12. The drag from (0, 0) to (10, 10) stays clear of btnGo, which spans 40 to 80 by 50
  // to 90, so it adds no press.
  std::istringstream in("frames 2\n# a comment\n\ntap 60 70\ntap-id btnGo\ntap-id btnHidden\n"
                        "drag 0 0 10 10 3\nbogus 1\nframes x\ntap 1\nscreenshot " + shot +
                        "\nsettings\ndump\nquit\nframes 1\n");
  std::ostringstream out;
  ScriptDriver driver(engine);
  EXPECT_EQ(driver.run(in, out), 0);
  std::vector<std::string> lines;
  std::istringstream res(out.str());
  for (std::string l; std::getline(res, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 12u);  // one per command up to quit, nothing after it
  EXPECT_EQ(lines[0], "ok frames 2");
  EXPECT_EQ(lines[1], "ok tap");
  // With position 0, rfind can match only at the very start, so a result of 0 means the line
  // begins with this text.
  EXPECT_EQ(lines[2].rfind("ok tap-id 60", 0), 0u);
  EXPECT_EQ(lines[3].rfind("error tap-id", 0), 0u);
  EXPECT_EQ(lines[4], "ok drag");
  EXPECT_EQ(lines[5].rfind("error unknown command", 0), 0u);
  EXPECT_EQ(lines[6].rfind("error frames", 0), 0u);
  EXPECT_EQ(lines[7].rfind("error tap", 0), 0u);
  EXPECT_EQ(lines[8], "ok screenshot " + shot);
  EXPECT_EQ(nlohmann::json::parse(lines[9])["role.coins"], 5);
  auto dump = nlohmann::json::parse(lines[10]);
  EXPECT_EQ(dump["scene"], "menu");
  bool sawLabel = false, sawHidden = false;
  for (auto& n : dump["nodes"]) {
    if (n["id"] == "lblStart") {
      sawLabel = true;
      EXPECT_EQ(n["text"], "Start");
      EXPECT_EQ(n["kind"], "text");
    }
    if (n["id"] == "btnHidden") sawHidden = true;
  }
  EXPECT_TRUE(sawLabel);
  EXPECT_FALSE(sawHidden);
  EXPECT_EQ(lines[11], "ok quit");
  EXPECT_EQ(presses, 2);  // tap and tap-id
  std::filesystem::remove(shot);
}


// Which node a tap-id reaches: a picture whose touch is a control laid over it in the same
// scene, a button covered by a dialog's dim, and a dialog button sharing the id of one below.
TEST(ScriptDriver, TapIdTapsWhatReallyReceivesTheTouch) {
  Engine engine({.headless = true, .windowWidth = 200, .windowHeight = 300});
  std::vector<std::string> pressed;
  auto listen = [&](const DisplayPtr& o, std::string name) {
    // name is copied into the listener because the parameter is gone once listen returns; pressed
    // refers to the test's own list.
    o->addTouchListener([&pressed, name](const TouchEvent& e) {
      if (e.phase == TouchPhase::Ended) pressed.push_back(name);
      return true;
    });
  };
  engine.scenes().registerScene("box", [] { return std::make_unique<Scene>(); });
  engine.scenes().gotoScene("box");
  engine.step(1);
  Group& view = engine.scenes().currentScene()->view();
  auto box = Group::create(view);  // the picture, no touch of its own
  box->id = "layerBox";
  auto pic = Shape::rect(80, 80);
  pic->x = 60;
  pic->y = 60;
  box->insert(pic);
  auto open = Shape::rect(40, 40);  // the control over it
  open->id = "btnOpenBox";
  open->x = 60;
  open->y = 60;
  listen(open, "open");
  // Inserted after box and so in front of it. Both are centred on (60, 60), the point that tap-id
  // layerBox aims at.
  view.insert(open);
  auto back = Shape::rect(40, 40);
  back->id = "btnBack";
  back->x = 150;
  back->y = 250;
  listen(back, "scene back");
  view.insert(back);

  ScriptDriver driver(engine);
  EXPECT_TRUE(driver.execute("tap-id layerBox").starts_with("ok tap-id 60.000000 60.000000")) << "reaches the control over it";
  EXPECT_EQ(pressed, std::vector<std::string>{"open"});

  auto dialog = Group::create(engine.overlayLayer());
  auto dim = Shape::rect(200, 300);
  dim->x = 100;
  dim->y = 150;
  dim->alpha = 0.5;
  dim->addTouchListener([](const TouchEvent&) { return true; });
  dialog->insert(dim);
  pressed.clear();
  // The dim fills the 200 x 300 window on the overlay layer and would take a touch at (60, 60).
  // The driver has to find that out first and answer with an error.
  const std::string covered = driver.execute("tap-id layerBox");
  EXPECT_TRUE(covered.starts_with("error tap-id")) << covered;
  EXPECT_TRUE(pressed.empty()) << "nothing under a dialog is tapped";

  auto dialogBack = Shape::rect(40, 40);
  dialogBack->id = "btnBack";
  dialogBack->x = 100;
  dialogBack->y = 100;
  listen(dialogBack, "dialog back");
  // Goes in after the dim and so lies above it; the other way round the dim would take the touch.
  dialog->insert(dialogBack);
  EXPECT_TRUE(driver.execute("tap-id btnBack").starts_with("ok tap-id 100.000000 100.000000"));
  EXPECT_EQ(pressed, std::vector<std::string>{"dialog back"}) << "the front-most of two, not the one below";
}

// Returns one pixel as 0xRRGGBB. The converted copy makes the result independent of how s stores
// its pixels; s itself is unchanged and stays the caller's to free.
Uint32 pixelAt(SDL_Surface* s, int x, int y) {
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  Uint32 px = static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x];
  SDL_FreeSurface(c);
  return px & 0xFFFFFF;
}

TEST(Engine, ImageMaskHidesWhereTheMaskIsBlack) {
  Engine engine({.headless = true, .windowWidth = 100, .windowHeight = 100});
  SDL_Surface* m = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(m, nullptr, 0xFF000000);
  SDL_Rect left{0, 0, 5, 10};
  SDL_FillRect(m, &left, 0xFFFFFFFF);
  // The 10 x 10 mask scaled by 8 spans 10 to 90 in the window. Its white half ends at x = 50, so
  // of the points checked below 30 is in the white half, 70 in the black half and 5 off the mask.
  auto mask = std::make_shared<Mask>(Mask{std::make_shared<Texture>(m), 0, 0, 8, 8});
  auto r = Shape::rect(100, 100);
  r->setFillColor({1, 0, 0, 1});
  r->x = r->y = 50;
  r->setMask(mask);  // 80 x 80 around the centre; its left half shows
  engine.stage().insert(r);
  SDL_Surface* shot = engine.captureScreen();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(pixelAt(shot, 30, 50), 0xFF0000u);
  EXPECT_EQ(pixelAt(shot, 70, 50), 0x000000u);  // black half of the mask
  EXPECT_EQ(pixelAt(shot, 5, 50), 0x000000u);   // outside the mask image
  SDL_FreeSurface(shot);
}


TEST(Engine, FlatColourPaintsAPicturesOwnPixelsOnly) {
  // A 2 x 1 picture: an opaque yellow pixel and a transparent one, over a blue stage.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  static_cast<Uint32*>(s->pixels)[0] = 0xFFFFFF00;
  // Transparent, but white underneath: if its colour leaked through, the check at x = 15 would not
  // find pure blue.
  static_cast<Uint32*>(s->pixels)[1] = 0x00FFFFFF;
  auto tex = std::make_shared<Texture>(s);
  struct Case {
    const char* name;
    std::optional<Color> flat;
    Uint32 opaque;
  } cases[] = {{"picture", std::nullopt, 0xFFFF00}, {"black", Color{0, 0, 0, 1}, 0x000000},
               {"white", Color{1, 1, 1, 1}, 0xFFFFFF}, {"red", Color{1, 0, 0, 1}, 0xFF0000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine({.headless = true, .windowWidth = 20, .windowHeight = 10, .background = {0, 0, 1, 1}});
    auto group = Group::create();
    auto img = Image::create(tex);
    // Stretches each source pixel to a 10 x 10 block, so x = 5 and x = 15 sample the middle of a
    // block, away from the seam.
    img->setSize(20, 10);
    img->anchorX = img->anchorY = 0;
    group->insert(img);
    engine.stage().insert(group);
    setFlatColor(*group, c.flat);  // reaches the image through its group
    SDL_Surface* shot = engine.captureScreen();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(pixelAt(shot, 5, 5), c.opaque);
    EXPECT_EQ(pixelAt(shot, 15, 5), 0x0000FFu);  // transparent pixels stay see-through
    SDL_FreeSurface(shot);
  }
}

TEST(Engine, BlendModesByName) {
  struct Case {
    const char* mode;
    Uint32 expected;
  } cases[] = {{"normal", 0xFF0000}, {"add", 0xFF4C66}, {"multiply", 0x330000}, {"bogus", 0xFF0000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Engine engine({.headless = true, .windowWidth = 20, .windowHeight = 20,
                   .background = {0.2f, 0.3f, 0.4f, 1}});
    auto r = Shape::rect(20, 20);
    r->anchorX = r->anchorY = 0;
    r->setFillColor({1, 0, 0, 1});
    r->setBlendMode(c.mode);
    engine.stage().insert(r);
    SDL_Surface* shot = engine.captureScreen();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(pixelAt(shot, 10, 10), c.expected);
    SDL_FreeSurface(shot);
  }
}

}  // namespace
}  // namespace qm
