/*
 * Tests when scene changes happen and what scenes are told about them, first on a bare
 * SceneManager and then inside a headless Engine. Scenes are registered as factories under a name;
 * gotoScene only queues a request, and a later update or engine frame creates the scene and runs
 * the effect. Logging scenes write their events to a shared log, and the tests compare whole logs,
 * so order counts as much as content. The times given to update are in milliseconds and rise
 * within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/display/shape.h"
#include "platform/scene/scene_manager.h"

namespace qm {
namespace {

using Log = std::vector<std::string>;

// Records every event as "<scene>:<event>[:<phase>]".
class LoggingScene final : public Scene {
 public:
  LoggingScene(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void onCreate(const SceneEvent& e) override { note(e); }
  void onShow(const SceneEvent& e) override { note(e); }
  void onHide(const SceneEvent& e) override { note(e); }
  void onDestroy(const SceneEvent& e) override { note(e); }
  // The event's own params decide the answer, so a test picks what dispatch returns. value() falls
  // back to false on a missing key but throws if params is not a JSON object.
  bool onEvent(const SceneEvent& e) override {
    note(e);
    return e.params.value("take", false);
  }

 private:
  void note(const SceneEvent& e) {
    log_.push_back(name_ + ":" + e.name + (e.phase.empty() ? "" : ":" + e.phase));
  }
  std::string name_;
  Log& log_;
};

struct Scenes {
  Log log;  // outlives the manager, whose scenes log while being destroyed
  GroupPtr layer = Group::create();
  // Members are built in declaration order, so layer has to exist before it is dereferenced here.
  SceneManager mgr{*layer};
  Scenes() {
    // The factories keep this, so a Scenes must stay where it was built.
    for (const char* n : {"a", "b"})
      mgr.registerScene(n, [this, n] { return std::make_unique<LoggingScene>(n, log); });
  }
};

TEST(SceneManager, EventOrderOfAChange) {
  Scenes s;
  s.mgr.gotoScene("a");
  EXPECT_TRUE(s.log.empty());  // queued: nothing happens before the change point
  s.mgr.update(0);
  EXPECT_EQ(s.log, (Log{"a:create", "a:show:will", "a:show:did"}));
  EXPECT_EQ(s.mgr.currentSceneName(), "a");

  s.log.clear();
  s.mgr.gotoScene("b", {.effect = "crossFade", .time = 100, .params = {{"level", 3}}});
  // The effect starts at this update, so its 100 ms run from 1000 to 1100 and 1050 is the halfway
  // point, alpha 0.5.
  s.mgr.update(1000);
  EXPECT_EQ(s.log, (Log{"b:create", "a:hide:will", "b:show:will"}));
  EXPECT_TRUE(s.mgr.isChanging());
  EXPECT_EQ(s.layer->numChildren(), 2);  // both drawn during the effect
  s.mgr.update(1050);
  EXPECT_NEAR(s.mgr.currentScene()->view().alpha, 0.5, 1e-9);
  s.mgr.update(1100);
  EXPECT_EQ(s.log, (Log{"b:create", "a:hide:will", "b:show:will", "a:hide:did", "a:destroy",
                        "b:show:did"}));
  EXPECT_EQ(s.layer->numChildren(), 1);
  EXPECT_DOUBLE_EQ(s.mgr.currentScene()->view().alpha, 1);
  EXPECT_FALSE(s.mgr.isChanging());
}

TEST(SceneManager, ParamsRecyclingQueueAndCustomEvents) {
  Scenes s;
  nlohmann::json seen;
  s.mgr.registerScene("p", [&] {
    struct P final : Scene {
      nlohmann::json& out;
      explicit P(nlohmann::json& o) : out(o) {}
      void onCreate(const SceneEvent& e) override { out = e.params; }
    };
    return std::make_unique<P>(seen);
  });
  s.mgr.gotoScene("p", {.params = {{"dungeon", 2}}});
  s.mgr.update(0);
  EXPECT_EQ(seen["dungeon"], 2);

  s.mgr.gotoScene("a");
  s.mgr.gotoScene("a", {.effect = "fade", .time = 100});  // queued behind the first
  s.mgr.gotoScene("nope");                                // unknown: ignored
  s.mgr.update(10);
  s.log.clear();
  // The queued change starts here, not at 10, and runs to 120, so the update at 200 is past its
  // end.
  s.mgr.update(20);
  // The same name again is a fresh scene: the old one is destroyed.
  EXPECT_EQ(s.log, (Log{"a:create", "a:hide:will", "a:show:will"}));
  s.mgr.update(200);
  EXPECT_EQ(s.log.back(), "a:show:did");

  s.log.clear();
  EXPECT_TRUE(s.mgr.dispatch("overlayEnded", {{"take", true}}));
  EXPECT_FALSE(s.mgr.dispatch("overlayBegan", {{"sceneName", "pop_bag"}}));
  EXPECT_EQ(s.log, (Log{"a:overlayEnded", "a:overlayBegan"}));
}

TEST(SceneManager, EngineAppliesChangesAtOnePointAndDropsTouches) {
  // Declared before the engine, so scenes destroyed along with it can still write here.
  Log log;
  int touches = 0;
  Engine engine({.headless = true, .windowWidth = 100, .windowHeight = 100});
  engine.scenes().registerScene("a", [&] { return std::make_unique<LoggingScene>("a", log); });
  engine.scenes().registerScene("t", [&] {
    struct T final : Scene {
      int& n;
      explicit T(int& c) : n(c) {}
      void onCreate(const SceneEvent&) override {
        auto r = Shape::rect(100, 100);
        r->x = r->y = 50;
        r->addTouchListener([this](const TouchEvent& e) {
          if (e.phase == TouchPhase::Began) ++n;
          return true;
        });
        view().insert(r);
      }
    };
    return std::make_unique<T>(touches);
  });
  // A scene change asked for inside a frame listener happens in that frame's change point.
  engine.frameListeners().add([&](const FrameEvent& e) {
    // Frame listeners run before the change point: frame 1 still sees no scene, frame 2 sees "t".
    if (e.frame == 1) engine.scenes().gotoScene("t");
    if (e.frame <= 2) EXPECT_EQ(engine.scenes().currentSceneName(), e.frame == 1 ? "" : "t");
  });
  engine.step(1);
  EXPECT_EQ(engine.scenes().currentSceneName(), "t");
  engine.tap(50, 50);
  engine.step(2);
  EXPECT_EQ(touches, 1);

  engine.scenes().gotoScene("a", {.effect = "fade", .time = 200});
  engine.step(1);
  EXPECT_TRUE(engine.scenes().isChanging());
  // The old scene's rectangle covers the whole window, so a tap let through could raise the count
  // to 2.
  engine.tap(50, 50);
  engine.step(2);
  EXPECT_EQ(touches, 1);  // dropped during the change
  engine.step(20);
  EXPECT_EQ(engine.scenes().currentSceneName(), "a");
  EXPECT_FALSE(engine.scenes().isChanging());
}

}  // namespace
}  // namespace qm
