// The flying-bird game in the real game: opened from the console over the hub, played by taps
// on the screen, scored into the settings and written back into the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "app_layers.h"
#include "core/TaskEngine.h"
#include "core/mgr_settings.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "scenario/console_rows.h"
#include "screens/pop_console.h"
#include "screens/scn_dungeon.h"
#include "sidegames/pop_flappybird.h"
#include "support/test_app.h"
#include "toolkit/mgr_popup.h"

namespace {

using json = nlohmann::json;
namespace physics = qm::physics;

const json kHubWithConsole = {{"opening", true},
                              {"tour.1", true},
                              {"tour.2", true},
                              {"tour.11", true},
                              {"bag.1", "item86#1|"}};

// Distance from a point to an axis-aligned box (0 inside).
double distanceToBox(double px, double py, const qm::Bounds& b) {
  const double dx = std::max({b.xMin - px, 0.0, px - b.xMax});
  const double dy = std::max({b.yMin - py, 0.0, py - b.yMax});
  return std::hypot(dx, dy);
}

class FlappyBird : public ::testing::Test {
 protected:
  FlappyBird()
      : app({.firstScene = "scn_dungeon",
             .before =
                 [](qm::Engine& engine, const TempDir& dir) {
                   engine.scenes().registerScene("scn_mainmenu",
                                                 [] { return std::make_unique<qm::Scene>(); });
                   dir.write("documents/settings.jsn", kHubWithConsole.dump());
                 },
             .layers = registerLayers}) {
    ConsoleSession::resetRun();
    ms(800);
  }
  ~FlappyBird() override { ConsoleSession::resetRun(); }

  void ms(double t) { frames(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  void frames(int n) { app.engine().step(n); }
  void tapAt(const qm::DisplayObject& o) {
    const auto c = o.contentBounds().centre();
    app.engine().tap(c.x, c.y);
    frames(3);
  }
  mgr_settings& settings() { return mgr_settings::instance(); }

  std::shared_ptr<pop_console> openConsole() {
    auto* hub = dynamic_cast<scn_dungeon*>(app.engine().scenes().currentScene());
    EXPECT_TRUE(hub && hub->tui);
    if (!hub || !hub->tui) return nullptr;
    auto button = hub->tui->button("btnConsole");
    EXPECT_TRUE(button && button->isVisible);
    if (!button) return nullptr;
    tapAt(*button);
    ms(500);
    return std::dynamic_pointer_cast<pop_console>(mgr_popup::instance().dialog("pop_console"));
  }
  void type(pop_console& console, const std::string& line) {
    for (char c : line) tapAt(*console.tui->button(std::string("btn_") + c));
    tapAt(*console.tui->button("btn_enter"));
  }
  std::shared_ptr<pop_flappybird> game() {
    return std::dynamic_pointer_cast<pop_flappybird>(
        mgr_popup::instance().dialog("pop_flappybird"));
  }
  std::shared_ptr<pop_flappybird> startFromConsole(pop_console& console) {
    type(console, "flappy");
    ms(400);
    return game();
  }
  // The console over the hub, and a game from it.
  std::shared_ptr<pop_flappybird> openGame() {
    console = openConsole();
    return console ? startFromConsole(*console) : nullptr;
  }
  // A finger landing anywhere on the game; the game hears it on the next frame.
  void tapScreen() {
    app.engine().tap(320, 700);
    frames(1);
  }

  // The pair the bird still has to pass (its right edge is ahead of the bird's tail), and the
  // one after it.
  static const obj_pillar& pairAhead(const pop_flappybird& g) {
    const obj_pillar* best = nullptr;
    const double tail = g.bird()->x - g.bird()->radius();
    for (const auto& p : g.pillars())
      if (p->x + p->imageWidth() / 2 > tail && (!best || p->x < best->x)) best = p.get();
    return *best;
  }
  static const obj_pillar& pairAfter(const pop_flappybird& g, const obj_pillar& a) {
    const obj_pillar* best = nullptr;
    for (const auto& p : g.pillars())
      if (p->x > a.x && (!best || p->x < best->x)) best = p.get();
    return best ? *best : a;
  }
  // Through the gaps: a little below the centre of the gap ahead (a flap lifts by ~70), and
  // inside a gap already as near the next one as this gap allows.
  static double throughTheGaps(const pop_flappybird& g) {
    const obj_pillar& a = pairAhead(g);
    if (a.x - a.imageWidth() / 2 < g.bird()->x + g.bird()->radius())
      return std::clamp(pairAfter(g, a).y + 25, a.y + 5, a.y + 55);
    return a.y + 25;
  }

  struct Played {
    int frames = 0, passed = 0;
  };
  // Plays until the bird is dead: a flap whenever it sinks below the rule's height. The first
  // tap starts the game. `onFrame` runs after every frame.
  Played play(pop_flappybird& g,
              const std::function<double(const pop_flappybird&, int passed)>& targetY,
              int maxFrames = 60 * 60, const std::function<void(const Played&)>& onFrame = {}) {
    Played run;
    const obj_pillar* last = &pairAhead(g);
    tapScreen();
    while (!g.bird()->isDead() && run.frames < maxFrames) {
      const obj_pillar& ahead = pairAhead(g);
      if (&ahead != last) {
        ++run.passed;
        last = &ahead;
      }
      const double vy = physics::sharedWorld().linearVelocity(g.bird()->body()).y;
      // Far below its height the bird flaps again before the last flap is spent.
      const double below = g.bird()->y - targetY(g, run.passed);
      if (below > 0 && (vy > 0 || (below > 30 && vy > -420)))
        tapScreen();
      else
        frames(1);
      ++run.frames;
      if (onFrame) onFrame(run);
    }
    return run;
  }

  static std::vector<std::string> history() {
    std::vector<std::string> out;
    for (const auto& e : ConsoleSession::history())
      out.push_back(e.is_string() ? e.get<std::string>() : e.dump());
    return out;
  }
  TestApp app;
  std::shared_ptr<pop_console> console;
};

TEST_F(FlappyBird, AGameFromTheConsoleIsScoredRecordedAndLeavesNothingBehind) {
  console = openConsole();
  ASSERT_TRUE(console && console->session);
  const std::size_t tasksBefore = te->size();

  // Through the first gap for its fruit, then no more flaps: down into the next pillar.
  struct Round {
    const char* line;
    double best;
  };
  for (const Round& round : {Round{"New record! You got 1.", 1}, Round{"You got 1.", 1}}) {
    SCOPED_TRACE(round.line);
    auto g = startFromConsole(*console);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->gameState(), "ready");
    EXPECT_TRUE(physics::sharedWorld().isRunning());
    EXPECT_EQ(lastRows(*console, 4),
              ">flappy|*********     Start Flappy Bird     *********|[Best Score: " +
                  std::to_string(static_cast<int>(settings().getInt("fb.bestscore"))) + "]|>_|");

    play(*g,
         [](const pop_flappybird& g, int passed) { return passed == 0 ? throughTheGaps(g) : 1e9; });
    ASSERT_TRUE(g->bird()->isDead());
    EXPECT_EQ(g->bird()->lastCollision(), "pillar");
    EXPECT_EQ(g->gameState(), "gameover");
    EXPECT_EQ(g->score(), 1);

    // The bird died where its picture touches the picture of a pillar (Box2D's skin of 0.01 m
    // lets contacts begin 1.8 units early).
    const auto birdBox = g->bird()->sprite()->contentBounds();
    const double bx = (birdBox.xMin + birdBox.xMax) / 2, by = (birdBox.yMin + birdBox.yMax) / 2;
    double nearest = 1e9;
    for (const auto& p : g->pillars())
      for (const auto& half : p->children())
        nearest = std::min(nearest, distanceToBox(bx, by, half->contentBounds()));
    EXPECT_LT(nearest, g->bird()->radius() + 2);

    // The result is stored at once; the console shows it in place of its input line.
    EXPECT_EQ(settings().getInt("score"), 1);
    EXPECT_EQ(settings().getInt("best_score"), 1);
    EXPECT_EQ(settings().getInt("fb.bestscore"), round.best);
    EXPECT_EQ(lastRows(*console, 2), std::string(round.line) + "|>_|");
    const auto h = history();
    ASSERT_GE(h.size(), 2u);
    EXPECT_EQ(h[h.size() - 2], round.line);
    EXPECT_EQ(h.back(), "");

    // A tap after the death does nothing; the dialog goes by itself.
    tapScreen();
    frames(2);
    EXPECT_EQ(g->bird()->animation(), "die");
    EXPECT_EQ(g->gameState(), "gameover");
    ms(400);
    EXPECT_TRUE(game());  // still fading out 500 ms after the death
    ms(500);
    EXPECT_FALSE(game());
    auto open = mgr_popup::instance().openDialogs();
    EXPECT_EQ(std::count(open.begin(), open.end(), "pop_flappybird"), 0);
    EXPECT_EQ(physics::sharedWorld().bodyCount(), 0u);
    EXPECT_FALSE(physics::sharedWorld().isRunning());
    EXPECT_EQ(te->size(), tasksBefore);
  }
  EXPECT_EQ(mgr_popup::instance().dialog("pop_console"), console);
}

TEST_F(FlappyBird, ABotFlyingThroughTheGapsPassesPairsAndEatsTheirFruit) {
  auto g = openGame();
  ASSERT_TRUE(g);
  const auto& bird = *g->bird();

  // The pairs wait off-screen until the first tap, and the bird bobs in the air meanwhile.
  const double restY = bird.y;
  double lowest = restY, highest = restY;
  for (int i = 0; i < 600; ++i) {
    frames(1);
    lowest = std::max(lowest, bird.y);
    highest = std::min(highest, bird.y);
  }
  EXPECT_EQ(g->gameState(), "ready");
  EXPECT_FALSE(bird.isDead());
  EXPECT_LE(lowest - restY, 8);
  EXPECT_LE(restY - highest, 8);
  EXPECT_NEAR(physics::sharedWorld().linearVelocity(bird.body()).y, 0, 1e-3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g->pillars()[i]->x, 640 + (i + 1) * 320);

  const double firstX = g->pillars()[0]->x;
  tapScreen();
  EXPECT_EQ(g->gameState(), "gaming");
  frames(1);
  EXPECT_EQ(g->pillars()[0]->x, firstX - 2 * 10);  // 10 units a frame from the tap on

  std::vector<double> eatDistances;
  int lastScore = 0;
  const char* shots = std::getenv("QM_SHOT_DIR");
  const Played run = play(
      *g, [](const pop_flappybird& g, int) { return throughTheGaps(g); }, 60 * 30,
      [&](const Played& r) {
        if (g->score() > lastScore) {
          lastScore = g->score();
          // Eaten where the bird meets the fruit's picture.
          for (const auto& f : g->fruits())
            if (f->isEaten() && f->alpha > 0.5)
              eatDistances.push_back(std::hypot(f->x - bird.x, f->y - bird.y));
        }
        if (r.frames == 95 && shots)
          app.engine().saveScreen(std::string(shots) + "/pop_flappybird.png");
      });
  EXPECT_GE(run.passed, 1) << run.frames << " frames";
  EXPECT_GE(g->score(), 1);
  EXPECT_EQ(g->score(), static_cast<int>(eatDistances.size()));
  for (double d : eatDistances) EXPECT_LT(d, 50 + bird.radius() + 12);
  // The first pair has come round behind the last one, with a fresh fruit.
  EXPECT_EQ(g->firstPillarIdx(), 2);
  EXPECT_FALSE(g->fruits()[0]->isEaten());
  auto xs = std::vector<double>{g->pillars()[0]->x, g->pillars()[1]->x, g->pillars()[2]->x};
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs[1] - xs[0], 320);
  EXPECT_EQ(xs[2] - xs[1], 320);
}

TEST_F(FlappyBird, AFallingBirdGlidesWithItsWingsMovingAndTiltsAtMostTenDegrees) {
  auto g = openGame();
  ASSERT_TRUE(g);
  const auto& bird = *g->bird();
  tapScreen();
  EXPECT_EQ(bird.animation(), "flap");
  double minRotation = 0;
  for (int i = 0; i < 15; ++i) {
    frames(1);
    minRotation = std::min(minRotation, bird.rotation);
  }
  EXPECT_LE(minRotation, -10);
  EXPECT_GE(minRotation, -10);
  std::set<int> shown;
  double maxRotation = 0;
  for (int i = 0; i < 25; ++i) {
    frames(1);
    if (bird.animation() == "fly") shown.insert(bird.sprite()->frame());
    maxRotation = std::max(maxRotation, bird.rotation);
  }
  EXPECT_EQ(bird.animation(), "fly");
  EXPECT_GE(shown.size(), 2u) << "the flight frames were started over every frame";
  EXPECT_EQ(maxRotation, 10);
}

TEST_F(FlappyBird, TwoHitsInOneFrameEndTheGameOnce) {
  auto g = openGame();
  ASSERT_TRUE(g);
  tapScreen();
  // A pillar dropped onto the floor right where the bird falls: both touch it in one step.
  auto& pair = *g->pillars()[0];
  pair.x = g->bird()->x;
  pair.y = 1136 - 112 - 91 - 25 + 15;
  g->bird()->y = 1136 - 112 - 20;
  frames(3);
  ASSERT_TRUE(g->bird()->isDead());
  EXPECT_EQ(g->gameState(), "gameover");
  const auto h = history();
  EXPECT_EQ(std::count(h.begin(), h.end(), "You got 0."), 1);
  EXPECT_EQ(settings().getInt("score"), 0);
  EXPECT_EQ(settings().getStr("fb.bestscore"), "");
  ms(1000);
  EXPECT_FALSE(game());
  EXPECT_EQ(lastRows(*console, 2), "You got 0.|>_|");
}

}  // namespace
