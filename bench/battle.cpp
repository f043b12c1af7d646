// The battle as the player meets it: a long survival battle of the real game, with its real
// pictures, effects and sounds, played by a bot. Figures:
//   - its logic frame headless (and the files opened once it runs), and drawn off-screen;
//   - its windowed frame (OpenGL, vsync off) beside a plain SDL2 program that draws the
//     primitives of the same screen (recorded from it), and the peak memory of both;
//   - start-up, exec to the first frame on screen (the splash), beside a bare SDL2 window,
//     and exec to the main menu. `--start` measures start-up alone.
// Windowed figures need a display (scripts/bench runs this under Xvfb when there is none).
// Times on a shared machine are noisy: each windowed figure is the median of several runs,
// the two programs taking turns.
#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app_layers.h"
#include "battle/scn_game.h"
#include "core/app.h"
#include "core/config.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/display/texture.h"
#include "platform/files/files.h"
#include "support/battle_bot.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

// Handed to posix_spawn in runChild, so the setenv calls made in this process, SDL_VIDEODRIVER
// among them, reach the children.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// record also culls against this size, and fittedWindow starts from it and only ever shrinks it.
constexpr int kWindowWidth = 640, kWindowHeight = 1136;
constexpr int kWarmFrames = 600;  // the battle's first ten seconds: pictures and sounds come in
constexpr int kMeasureFrames = 3000;
constexpr int kWindowFrames = 600;
// The plain program loops over these, so its 600 timed frames show each of the 120 five times.
constexpr int kRecordFrames = 120;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// This clock has one origin for the whole system, so a child's reading can be compared with the
// one its parent took before the spawn. A Clock::time_point could not be passed on as a plain
// number so directly.
long long monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The game over a fresh data folder, started as main starts it.
class Game {
 public:
  // `beforeStart` sees the engine before the App is made (a listener that must come first).
  explicit Game(bool headless, const std::function<void(qm::Engine&)>& beforeStart = {}) {
    // The process id keeps simultaneous runs apart, the counter the games within one process: the
    // parent makes three when it runs both headless passes and the recording.
    static int n = 0;
    dir_ = fs::temp_directory_path() /
           ("qm_bench_battle_" + std::to_string(getpid()) + "_" + std::to_string(++n));
    namespace files = qm::files;
    // Only Resources points at real data. The other three lie under dir_, so what a run writes
    // there goes when the destructor removes that folder.
    files::setBaseDir(files::BaseDir::Resources, QM_RES_DIR);
    files::setBaseDir(files::BaseDir::Documents, dir_ / "documents");
    files::setBaseDir(files::BaseDir::Temporary, dir_ / "tmp");
    files::setBaseDir(files::BaseDir::Caches, dir_ / "caches");
    qm::EngineConfig config{
        .headless = headless, .windowWidth = kWindowWidth, .windowHeight = kWindowHeight};
    // Adding 0.5 before the cast rounds to the nearest unit: 639.6 gives 640, where the cast alone
    // gives 639. childPlainWindow rounds the same way, so both programs use the same logical size.
    config.contentSize = [](int w, int h) {
      const auto s = config::contentSizeFor(w, h);
      return qm::Size{static_cast<int>(s.width + 0.5), static_cast<int>(s.height + 0.5)};
    };
    engine_ = std::make_unique<qm::Engine>(config);
    if (beforeStart) beforeStart(*engine_);
    App::Options options;
    // As main starts a window: the splash on screen first, the rest of start-up behind it.
    options.deferUntilShown = !engine_->headless();
    // Has to come before the next line, which moves options away and leaves their contents
    // unspecified.
    registerLayers(*engine_, options);
    app_ = std::make_unique<App>(*engine_, std::move(options));
    // Seeded after the App is made and before its first scene, so random numbers drawn during
    // construction cannot shift the sequence the scenes see.
    qm::Random::global().seed(20261229);
    app_->start("scn_splash");
    bot_ = std::make_unique<BattleBot>(*engine_);
  }
  // The App goes before the engine it refers to, and the folder only after both. The error_code
  // overload reports a failed removal without throwing, which must not happen in a destructor.
  ~Game() {
    app_.reset();
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  [[nodiscard]] qm::Engine& engine() const { return *engine_; }

  // A strong hero who has read every talk, in an endless survival battle.
  void enterSurvival() {
    // Runs again at each restart, so every line here has to bear repeating. A restart happens
    // inside play, which keeps its three steps out of the timed part of a frame.
    auto& game = mgr_game::instance();
    // Answers a level-up at once through the callback, so that no choice is left waiting for a
    // tap.
    game.levelUpView = [](std::function<void(const std::string&)> choose) { choose("hp"); };
    for (int t : {2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 19}) game.finishTour(t);
    auto& s = mgr_settings::instance();
    s.set("role.level", 40);
    s.set("role.atk", 60);
    s.set("role.hp", 900);
    engine_->scenes().gotoScene("scn_game", {.params = {{"survivalmode", true}}});
    engine_->step(3);
  }

  // One frame of play; a lost battle is started again.
  void frame() {
    // The bot acts first, so the step that follows already sees its taps. The measuring loops call
    // the two halves themselves in order to time only the second.
    play();
    engine_->step(1);
  }
  // The player's part of a frame: looking at the board and tapping (not timed).
  void play() {
    scn_game* s = scn_game::current();
    // No current battle counts the same as a defeat. The 121st frame counted this way starts a new
    // battle, after about two seconds at the 60 frames a second that kWarmFrames implies; until
    // then the bot is still called.
    if (!s || s->isDefeated) {
      if (++lostFrames_ > 120) {
        lostFrames_ = 0;
        ++restarts;
        enterSurvival();
      }
    }
    bot_->beforeFrame();
  }

  int restarts = 0;
  [[nodiscard]] int taps() const { return bot_->taps; }

 private:
  fs::path dir_;
  std::unique_ptr<qm::Engine> engine_;
  std::unique_ptr<App> app_;
  std::unique_ptr<BattleBot> bot_;
  int lostFrames_ = 0;
};

// ---- headless ----

void headlessFigures(bool drawn) {
  // Each pass builds its own Game, so the drawn one starts from an empty data folder and not from
  // where the logic pass stopped.
  Game game(true);
  game.enterSurvival();
  for (int i = 0; i < kWarmFrames; ++i) game.frame();
  // Both starting values are read after the warm frames, so the files opened and the taps made
  // while warming up are subtracted from the figures.
  const auto opens0 = qm::files::contentOpenCount();
  const int taps0 = game.taps();
  double ms = 0;
  double pixels = 0;
  long long switches = 0, calls = 0;
  // The software renderer is slow: fewer frames drawn than run.
  const int frames = drawn ? kMeasureFrames / 5 : kMeasureFrames;
  for (int i = 0; i < frames; ++i) {
    game.play();
    const auto t0 = Clock::now();
    // Under valgrind --tool=callgrind --collect-atstart=no only these frames are counted.
    if (!drawn) CALLGRIND_TOGGLE_COLLECT;
    game.engine().step(1);
    // The macro flips collection, so this call must mirror the one before the step; a lone one
    // would invert what is counted from then on. Without the valgrind header it expands to nothing
    // and the if keeps an empty body.
    if (!drawn) CALLGRIND_TOGGLE_COLLECT;
    if (drawn) {
      game.engine().draw();
      // These figures belong to the draw just made, so they are added up before the next one.
      const auto& st = game.engine().lastDrawStats();
      pixels += st.pixels;
      switches += st.textureSwitches;
      calls += st.drawCalls;
    }
    // Covers the step alone in the logic pass, and the step with its draw in the other.
    ms += msSince(t0);
  }
  // Read before the optional listing draws once more, so that extra draw cannot add to the count.
  const auto opened = qm::files::contentOpenCount() - opens0;
  if (drawn && std::getenv("QM_BENCH_LIST")) {
    // The large draws of one frame, for a look at where the pixels go.
    game.engine().setDrawRecorder([](const qm::DrawCommand& c) {
      // An unturned 200 by 100 picture has an area of exactly 20000 and is listed; geometry is
      // listed whatever its area.
      const double area = static_cast<double>(c.dw) * c.dh;
      if (area >= 20000 || c.kind == qm::DrawCommand::Kind::Geometry)
        std::printf("  %s %s alpha %d area %.0f at %.0f,%.0f\n",
                    c.kind == qm::DrawCommand::Kind::Fill ? "fill" : "copy",
                    c.texture ? c.texture->name().c_str() : "-", c.a, area, c.dx, c.dy);
    });
    game.engine().draw();
    game.engine().setDrawRecorder(nullptr);
  }
  if (!drawn) {
    std::printf(
        "battle logic, headless: %.4f ms a frame over %d frames (%d taps, %d restarts); files "
        "opened after the first %d frames: %llu\n",
        ms / frames, frames, game.taps() - taps0, game.restarts, kWarmFrames,
        static_cast<unsigned long long>(opened));
    for (const auto& f : qm::files::recentContentOpens())
      if (opened > 0) std::printf("  opened: %s\n", f.c_str());
  } else {
    // Calls and switches are divided as integers and so rounded down: 1999 calls over 600 frames
    // print as 3.
    std::printf(
        "battle drawn off-screen (software): %.3f ms a frame; %.2f million pixels, %lld draw "
        "calls, %lld texture switches a frame\n",
        ms / frames, pixels / frames / 1e6, calls / frames, switches / frames);
  }
}

// ---- recording the battle's primitives for the plain program ----

// The file: per frame a command count, then the commands; textures as PNGs named by number.
void record(const fs::path& out) {
  fs::create_directories(out);
  Game game(true);
  game.enterSurvival();
  for (int i = 0; i < kWarmFrames; ++i) game.frame();
  std::map<const qm::Texture*, int> ids;
  std::vector<qm::DrawCommand> frame;
  // Flushed and closed when record returns, which is before windowedFigures starts the child that
  // reads it.
  std::ofstream file(out / "frames.bin", std::ios::binary);
  auto put = [&](const void* p, size_t n) {
    file.write(static_cast<const char*>(p), static_cast<std::streamsize>(n));
  };
  game.engine().setDrawRecorder([&](const qm::DrawCommand& c) {
    frame.push_back(c);
    if (c.texture && !ids.count(c.texture)) {
      // Numbers follow the order of first use: with two textures known, the next is 2 and goes to
      // 2.png. A texture without a surface keeps its number but gets no PNG, and the plain program
      // then leaves out its copies.
      const int id = static_cast<int>(ids.size());
      ids[c.texture] = id;
      if (c.texture->surface())
        IMG_SavePNG(c.texture->surface(), (out / (std::to_string(id) + ".png")).c_str());
    }
  });
  double pixels = 0;
  for (int i = 0; i < kRecordFrames; ++i) {
    game.frame();
    // Emptied after the logic step and right before the draw, so the list holds the commands of
    // this one draw even though the recorder stays set during the step.
    frame.clear();
    game.engine().draw();
    // A plain program draws only what shows: nothing fully transparent or off the screen.
    std::vector<const qm::DrawCommand*> kept;
    for (const auto& c : frame) {
      // Alpha 0 to 3 of 255, at most about 1.2 percent, counts as invisible; 4 is kept. Geometry
      // is tested here too.
      if (c.a < 4) continue;
      // Only an unturned rectangle can be judged by its box; a turned one reaches outside it and
      // geometry has its own vertices. A copy 50 wide is dropped at x 640 and at x -50, but kept
      // at 639 and -49.
      if (c.kind != qm::DrawCommand::Kind::Geometry && c.angle == 0 &&
          (c.dx >= kWindowWidth || c.dy >= kWindowHeight || c.dx + c.dw <= 0 || c.dy + c.dh <= 0))
        continue;
      // The pointers hold because nothing is added to frame until the next pass, when kept is
      // already gone.
      kept.push_back(&c);
      // The whole rectangle counts, including what hangs off the screen or is clipped away.
      // Geometry adds nothing to the figure.
      if (c.kind != qm::DrawCommand::Kind::Geometry) pixels += static_cast<double>(c.dw) * c.dh;
    }
    const int n = static_cast<int>(kept.size());
    put(&n, sizeof n);
    for (const auto* c : kept) {
      const int kind = static_cast<int>(c->kind), tex = c->texture ? ids[c->texture] : -1;
      // childPlainWindow reads these back as ints[15] in the machine's own layout, so both sides
      // must change together. The last two are the lengths of the arrays written after the floats
      // and the colour.
      const int ints[] = {kind,
                          tex,
                          c->sx,
                          c->sy,
                          c->sw,
                          c->sh,
                          c->flipX ? 1 : 0,
                          c->blend,
                          c->clipped ? 1 : 0,
                          c->clipX,
                          c->clipY,
                          c->clipW,
                          c->clipH,
                          static_cast<int>(c->vertices.size()),
                          static_cast<int>(c->indices.size())};
      put(ints, sizeof ints);
      const float floats[] = {c->dx, c->dy, c->dw, c->dh, static_cast<float>(c->angle)};
      put(floats, sizeof floats);
      const unsigned char rgba[] = {c->r, c->g, c->b, c->a};
      put(rgba, sizeof rgba);
      put(c->vertices.data(), c->vertices.size() * sizeof(float));
      put(c->indices.data(), c->indices.size() * sizeof(int));
    }
  }
  // The recorder refers to ids and frame, which are destroyed before game because they were
  // declared after it, so it is taken off while they still exist.
  game.engine().setDrawRecorder(nullptr);
  std::printf("plain program's frame: %.2f million pixels\n", pixels / kRecordFrames / 1e6);
}

// ---- children ----

SDL_Point fittedWindow() {
  // With a usable area of 1280 by 720 the factors are 1, 1.9 and about 0.602; the smallest wins
  // and the window becomes about 385 by 684. If the bounds cannot be had, the full size stays.
  // Callers start SDL's video first, since the query needs it.
  SDL_Rect usable;
  double w = kWindowWidth, h = kWindowHeight;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const double k = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.95 / h});
    w *= k;
    h *= k;
  }
  return {std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h))};
}

int childGameWindow() {
  Game game(false);
  // A nonzero exit code makes runChild report the child as failed, whatever it printed.
  if (!game.engine().window()) return 3;
  game.enterSurvival();
  for (int i = 0; i < kWarmFrames; ++i) game.frame();
  double ms = 0;
  for (int i = 0; i < kWindowFrames; ++i) {
    game.play();
    const auto t0 = Clock::now();
    game.engine().step(1);  // the frame's logic, drawn and presented
    ms += msSince(t0);
  }
  std::printf("ms %.4f\n", ms / kWindowFrames);
  // _exit neither runs destructors nor flushes stdio. Standard output is a pipe here and therefore
  // buffered, so without this call the figure would never reach the parent.
  std::fflush(stdout);
  _exit(0);
}

// One command read back from frames.bin. A single memcpy fills the first thirteen members, so they
// must stay ints, stay first and keep the order in which record writes them.
struct Recorded {
  int kind, tex, sx, sy, sw, sh, flip, blend, clipped, clipX, clipY, clipW, clipH;
  float dx, dy, dw, dh, angle;
  unsigned char rgba[4];
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// The window and accelerated renderer both yardstick programs open, as the game opens its own.
SDL_Renderer* openWindow(const char* title, SDL_Point size) {
  SDL_Window* window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                       SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  // Null if either call fails, which the callers turn into exit code 3. Index -1 lets SDL pick the
  // driver, so the SDL_RENDER_DRIVER set in main applies here.
  return window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
}

int childPlainWindow(const fs::path& dir) {
  SDL_Init(SDL_INIT_VIDEO);
  IMG_Init(IMG_INIT_PNG);
  // SDL reads this hint when a texture is created, so it has to be set before the loading loop
  // further down.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const SDL_Point size = fittedWindow();
  SDL_Renderer* r = openWindow("plain", size);
  if (!r) return 3;
  const auto logical = config::contentSizeFor(size.x, size.y);
  // Recorded positions are in the game's content units, not window pixels; SDL scales them to a
  // window that fittedWindow may have made smaller.
  SDL_RenderSetLogicalSize(r, static_cast<int>(logical.width + 0.5),
                           static_cast<int>(logical.height + 0.5));
  std::ifstream file(dir / "frames.bin", std::ios::binary);
  auto get = [&](void* p, size_t n) {
    file.read(static_cast<char*>(p), static_cast<std::streamsize>(n));
  };
  std::vector<std::vector<Recorded>> frames;
  int n = 0;
  // The comma does the read and then tests the stream, so the failed read after the last frame
  // ends the loop and its count is not used. A missing file ends it at once, which leaves frames
  // empty and leads to exit code 4.
  while (get(&n, sizeof n), file) {
    std::vector<Recorded> f(static_cast<size_t>(n));
    for (auto& c : f) {
      int ints[15];
      get(ints, sizeof ints);
      std::memcpy(&c.kind, ints, 13 * sizeof(int));
      float floats[5];
      get(floats, sizeof floats);
      c.dx = floats[0], c.dy = floats[1], c.dw = floats[2], c.dh = floats[3], c.angle = floats[4];
      get(c.rgba, 4);
      // The stored length counts floats, not vertices.
      std::vector<float> v(static_cast<size_t>(ints[13]));
      get(v.data(), v.size() * sizeof(float));
      // Four floats make a vertex, position and then texture coordinates, so 12 of them give three
      // vertices; an incomplete tail is skipped. The file holds no colour per vertex, so all take
      // the command's.
      for (size_t i = 0; i + 3 < v.size(); i += 4)
        c.vertices.push_back(
            {{v[i], v[i + 1]}, {c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]}, {v[i + 2], v[i + 3]}});
      c.indices.resize(static_cast<size_t>(ints[14]));
      get(c.indices.data(), c.indices.size() * sizeof(int));
    }
    frames.push_back(std::move(f));
  }
  std::map<int, SDL_Texture*> textures;
  for (const auto& f : frames)
    for (const auto& c : f)
      if (c.tex >= 0 && !textures.count(c.tex)) {
        // Loading is finished before the timing starts. A picture that fails is stored as null, so
        // it is not tried again for every command that uses it.
        SDL_Surface* s = IMG_Load((dir / (std::to_string(c.tex) + ".png")).c_str());
        textures[c.tex] = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
        if (s) SDL_FreeSurface(s);
      }
  if (frames.empty()) return 4;
  auto drawFrame = [&](const std::vector<Recorded>& f) {
    // The previous frame may have ended with a clip still set, while the flag below starts out
    // false and would not cause it to be lifted.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    bool clipped = false;
    for (const auto& c : f) {
      if (c.clipped) {
        SDL_Rect clip{c.clipX, c.clipY, c.clipW, c.clipH};
        SDL_RenderSetClipRect(r, &clip);
        clipped = true;
      } else if (clipped) {
        SDL_RenderSetClipRect(r, nullptr);
        clipped = false;
      }
      SDL_Texture* t = c.tex >= 0 ? textures[c.tex] : nullptr;
      const auto blend = static_cast<SDL_BlendMode>(c.blend);
      // The numbers 0, 1 and 2 are DrawCommand::Kind cast to int by record, so reordering that
      // enum would send commands to the wrong branch.
      if (c.kind == 0 && t) {
        SDL_SetTextureBlendMode(t, blend);
        SDL_SetTextureColorMod(t, c.rgba[0], c.rgba[1], c.rgba[2]);
        SDL_SetTextureAlphaMod(t, c.rgba[3]);
        SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
        SDL_FRect dst{c.dx, c.dy, c.dw, c.dh};
        // A turned copy rotates about its top-left corner. Null means the middle of the rectangle,
        // which makes no difference at angle 0.
        SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(r, t, &src, &dst, c.angle, c.angle == 0 ? nullptr : &centre,
                          c.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      } else if (c.kind == 1) {
        SDL_SetRenderDrawBlendMode(r, blend);
        SDL_SetRenderDrawColor(r, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
        SDL_FRect rect{c.dx, c.dy, c.dw, c.dh};
        SDL_RenderFillRectF(r, &rect);
      } else if (c.kind == 2) {
        if (t) SDL_SetTextureBlendMode(t, blend);
        SDL_RenderGeometry(r, t, c.vertices.data(), static_cast<int>(c.vertices.size()),
                           c.indices.data(), static_cast<int>(c.indices.size()));
      }
    }
    SDL_RenderPresent(r);
    // Nothing handles the events, but a window whose events are never pumped may be taken for hung
    // by the desktop.
    SDL_PumpEvents();
  };
  // Sixty untimed frames take the costs of first use; the timed loop then begins again at the
  // first recorded frame.
  for (int i = 0; i < 60; ++i) drawFrame(frames[static_cast<size_t>(i) % frames.size()]);
  const auto t0 = Clock::now();
  for (int i = 0; i < kWindowFrames; ++i) drawFrame(frames[static_cast<size_t>(i) % frames.size()]);
  std::printf("ms %.4f\n", msSince(t0) / kWindowFrames);
  std::fflush(stdout);
  _exit(0);
}

// The moment the splash's first frame has been presented, as the bare window's below.
int childGameStart() {
  // Declared before game because the engine's callback writes to it by reference.
  long long shownNs = 0;
  Game game(false, [&](qm::Engine& e) { e.whenShown([&] { shownNs = monotonicNs(); }); });
  game.engine().step(1);  // the splash's first frame, then the start-up it does not need
  // Prints the moment stored by the callback and not the present one, since the step goes on with
  // start-up work after the splash is shown.
  std::printf("at %lld\n", shownNs);
  std::fflush(stdout);
  _exit(0);
}

// The game's own window loop until the main menu has faded in after the splash.
int childGameMenu() {
  Game game(false);
  qm::Engine& e = game.engine();
  e.frameListeners().add([&e](const qm::FrameEvent&) {
    // The name alone could match while the change is still running, so isChanging is asked as
    // well. quit ends the loop, and the time is taken once run has returned.
    if (e.scenes().currentSceneName() == "scn_mainmenu" && !e.scenes().isChanging()) e.quit();
  });
  e.run();
  std::printf("at %lld\n", monotonicNs());
  std::fflush(stdout);
  _exit(0);
}

// Does the least a windowed program can: starts video, opens the window and presents one black
// frame. The time is taken after the present call returns.
int childBareStart() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Renderer* r = openWindow("bare", fittedWindow());
  if (!r) return 3;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::printf("at %lld\n", monotonicNs());
  std::fflush(stdout);
  _exit(0);
}

// ---- the parent ----

struct ChildResult {
  // Stays false unless a figure was found in the output and the child exited with 0. A child
  // prints only one of the two lines, and the other figure stays 0.
  bool ok = false;
  double ms = 0;       // "ms" line
  long long atNs = 0;  // "at" line
  long long spawnedNs = 0;
  // Linux gives this in kilobytes, hence the division by 1024 where megabytes are printed.
  long maxRssKb = 0;
};

// Starts this program again with the given arguments, reads its output to the end and only then
// waits for it. Waiting first could hang both: a child that fills the pipe stops until somebody
// reads.
ChildResult runChild(const std::string& self, const std::vector<std::string>& args) {
  ChildResult res;
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return res;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
  // The program's path takes the place of argv[0], so the child finds --child at argv[1] and its
  // mode at argv[2].
  std::vector<std::string> all{self};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of all, which must not change until the spawn is done.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Taken right before the spawn, so start-up figures include the making of the process.
  res.spawnedNs = monotonicNs();
  const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its own write end; while one is open, the read loop below would never
  // see the end of the output.
  close(pipeFd[1]);
  if (rc != 0) {
    close(pipeFd[0]);
    return res;
  }
  std::string out;
  char buf[512];
  for (ssize_t k; (k = read(pipeFd[0], buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<size_t>(k));
  close(pipeFd[0]);
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child, whereas getrusage for children would give the largest
  // peak among all those waited for so far.
  wait4(pid, &status, 0, &usage);
  res.maxRssKb = usage.ru_maxrss;
  // Skipping three characters passes the tag: in "ms 2.5000" the number begins at offset 3.
  if (auto at = out.find("ms "); at != std::string::npos)
    res.ms = std::atof(out.c_str() + at + 3), res.ok = true;
  if (auto at = out.find("at "); at != std::string::npos)
    res.atNs = std::atoll(out.c_str() + at + 3), res.ok = true;
  res.ok = res.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return res;
}

// Sorts its own copy. An even count gives the upper of the two middle values: 4, 1, 3, 2 gives 3.
// An empty list gives 0.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void startFigures(const std::string& self);

void windowedFigures(const std::string& self, const std::string& videoDriver, bool startOnly) {
  // A headless engine (the recording below makes one) picks the dummy video driver for the
  // process; the windowed children get the one this program was started with.
  auto childDriver = [&] {
    if (videoDriver.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
  };
  if (startOnly) {
    childDriver();
    return startFigures(self);
  }
  const fs::path capture =
      fs::temp_directory_path() / ("qm_bench_capture_" + std::to_string(getpid()));
  // Has to run before childDriver, because its headless engine changes the video driver variable
  // that childDriver then sets right for the children.
  record(capture);
  childDriver();
  std::vector<double> game, plain, gameMem, plainMem;
  for (int round = 0; round < 3; ++round) {
    auto g = runChild(self, {"--child", "game-window"});
    auto p = runChild(self, {"--child", "plain-window", capture.string()});
    if (!g.ok || !p.ok) {
      std::printf("windowed: a child failed (game %d, plain %d)\n", g.ok, p.ok);
      // Leaves only the loop, so the capture is still removed and the rounds already finished are
      // still printed.
      break;
    }
    game.push_back(g.ms), plain.push_back(p.ms);
    gameMem.push_back(static_cast<double>(g.maxRssKb)),
        plainMem.push_back(static_cast<double>(p.maxRssKb));
  }
  std::error_code ec;
  fs::remove_all(capture, ec);
  if (!game.empty()) {
    std::printf(
        "windowed busy battle frame: %.3f ms against %.3f ms for the plain SDL2 program: %.2fx\n",
        median(game), median(plain), median(game) / median(plain));
    std::printf(
        "peak memory, windowed busy battle: %.1f MB against %.1f MB for the plain SDL2 program: "
        "%.2fx\n",
        median(gameMem) / 1024, median(plainMem) / 1024, median(gameMem) / median(plainMem));
  }
  startFigures(self);
}

void startFigures(const std::string& self) {
  std::vector<double> gameStart, bareStart, gameMenu;
  for (int round = 0; round < 7; ++round) {
    auto g = runChild(self, {"--child", "game-start"});
    auto b = runChild(self, {"--child", "bare-start"});
    if (!g.ok || !b.ok) {
      std::printf("start: a child failed (game %d, bare %d)\n", g.ok, b.ok);
      // Drops the finished rounds too, since nothing is printed until the loop is over.
      return;
    }
    gameStart.push_back(static_cast<double>(g.atNs - g.spawnedNs) / 1e6);
    bareStart.push_back(static_cast<double>(b.atNs - b.spawnedNs) / 1e6);
    // Rounds 0, 2, 4 and 6 also time the way to the menu, and each of those waits through the
    // splash. A failed run is left out without stopping the others.
    if (round % 2 == 0) {
      auto m = runChild(self, {"--child", "game-menu"});
      if (m.ok) gameMenu.push_back(static_cast<double>(m.atNs - m.spawnedNs) / 1e6);
    }
  }
  if (!gameMenu.empty())
    std::printf("windowed start, exec to the main menu (after the splash's 3 s): %.1f ms\n",
                median(gameMenu));
  std::printf(
      "windowed start, exec to the first frame on screen: %.1f ms against %.1f ms for a bare SDL2 "
      "window: %.2fx\n",
      median(gameStart), median(bareStart), median(gameStart) / median(bareStart));
}

}  // namespace

int main(int argc, char** argv) {
  // The accelerated renderer without waiting for the display's refresh.
  setenv("SDL_RENDER_DRIVER", "opengl", 0);
  // The last argument matters: 1 forces vsync off, while the 0 beside it lets a value from the
  // caller's environment stand for the render and audio drivers. Children run these lines too,
  // before SDL starts.
  setenv("SDL_RENDER_VSYNC", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc >= 3 && std::string(argv[1]) == "--child") {
    const std::string mode = argv[2];
    if (mode == "game-window") return childGameWindow();
    if (mode == "plain-window" && argc >= 4) return childPlainWindow(argv[3]);
    if (mode == "game-start") return childGameStart();
    if (mode == "game-menu") return childGameMenu();
    if (mode == "bare-start") return childBareStart();
    // An unknown mode, or plain-window without its folder, ends here and counts as a failed child.
    return 2;
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  // Read before a headless engine can change it and copied into a string, since a later setenv may
  // invalidate the pointer. Unset and empty are treated alike.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string videoDriver = driver ? driver : "";
  const bool startOnly = argc >= 2 && std::string(argv[1]) == "--start";
  if (!startOnly) {
    headlessFigures(false);
    if (argc >= 2 && std::string(argv[1]) == "--logic") return 0;
    headlessFigures(true);
  }

  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY counts as none. The exit code is still 0, as the headless figures need no
  // display.
  if (!display || !*display) {
    std::printf("windowed figures need a display (run under xvfb-run)\n");
    return 0;
  }
  windowedFigures(self, videoDriver, startOnly);
  return 0;
}
