/*
 * Starts SDL, owns the window or headless surface, and runs the fixed-step loop that turns input
 * into logic and pictures. Both run() and step() advance through frame(), then run the whenShown
 * callbacks once any drawing is done. Real mouse events and injected touches meet in pumpInput()
 * and reach the same TouchDispatcher. The stage is drawn by render(), which does not present, so
 * captureScreen() can read the picture back first. The constructor publishes the instance in
 * g_current as its last step, and the destructor withdraws it last.
 */
#include "platform/core/engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cassert>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/core/log.h"
#include "platform/core/script_driver.h"
#include "platform/display/font.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/display/texture.h"
#include "platform/render/draw_context.h"
#include "platform/render/masked_draw.h"

namespace qm {

namespace {
// Not owning: it points at the engine whose constructor finished last and is null once that engine
// is destroyed.
Engine* g_current = nullptr;

// On Linux a display counts as present when DISPLAY or WAYLAND_DISPLAY is set; elsewhere it is
// assumed unless the dummy driver was asked for. A wrong yes is caught later, when SDL or the
// window fails to open.
bool displayAvailable() {
  const char* drv = std::getenv("SDL_VIDEODRIVER");
  if (drv && std::string(drv) == "dummy") return false;
#ifdef __linux__
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
#endif
  return true;
}
}  // namespace

Engine& Engine::current() {
  assert(g_current && "no engine running");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

Engine::Engine(EngineConfig config) {
  headless_ = config.headless || !displayAvailable();
  // Headless runs (tests, screenshots, scripts) make no sound unless a driver is asked for.
  if (headless_) {
    // The drivers must be set before SDL_InitSubSystem reads them. Video is overwritten, while
    // audio (last argument 0) keeps a driver the user already chose.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0 && !headless_) {
    logWarn(std::string("engine: no display (") + SDL_GetError() + "), running headless");
    headless_ = true;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  }
  IMG_Init(IMG_INIT_PNG);
  if (!TTF_WasInit()) TTF_Init();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

  // At least 1 each way, because both sizes are divisors below.
  window_ = {std::max(1, config.windowWidth), std::max(1, config.windowHeight)};
  if (!headless_) {
    // Keep the window on the screen: scale the asked size down to fit the usable area.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      // Both sides shrink by one factor, which keeps the aspect ratio, and the 1.0 prevents
      // enlarging. Asking for 800x1900 on a usable 1920x1000 gives k = 950 / 1900 = 0.5, so the
      // window is 400x950.
      double k = std::min({1.0, usable.w * 0.95 / window_.width, usable.h * 0.95 / window_.height});
      window_ = {std::max(1, static_cast<int>(window_.width * k)),
                 std::max(1, static_cast<int>(window_.height * k))};
    }
  }
  content_ = config.contentSize ? config.contentSize(window_.width, window_.height) : window_;
  // A contentSize callback that returns a zero or negative side falls back to the window size,
  // since content_ is a divisor from here on.
  if (content_.width <= 0 || content_.height <= 0) content_ = window_;
  background_ = config.background;
  clock_ = config.clock ? config.clock : std::make_shared<SystemClock>();

  if (!headless_) {
    window_ptr_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, window_.width, window_.height,
                                   SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (window_ptr_)
      renderer_ = SDL_CreateRenderer(window_ptr_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // When no accelerated renderer with vsync is to be had, take whichever one SDL offers before
    // giving up on the window.
    if (window_ptr_ && !renderer_) renderer_ = SDL_CreateRenderer(window_ptr_, -1, 0);
    if (!renderer_) {
      logWarn(std::string("engine: cannot open a window (") + SDL_GetError() + "), running headless");
      if (window_ptr_) SDL_DestroyWindow(window_ptr_);
      window_ptr_ = nullptr;
      headless_ = true;
    }
  }
  // Tested again rather than joined to the block above with an else, because a failed window sets
  // headless_ there and then needs this surface.
  if (headless_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, window_.width, window_.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) logError(std::string("engine: no software renderer: ") + SDL_GetError());
  }
  // Lets SDL scale and centre content units on the output, and makes it report mouse positions in
  // content units too.
  if (renderer_) SDL_RenderSetLogicalSize(renderer_, content_.width, content_.height);
  // The smaller ratio, never below 1: a 1280x2272 window over 640x1136 content gives 2, while a
  // 320x568 window gives 0.5, raised to 1.
  Text::renderScale = std::max(1.0, std::min(static_cast<double>(window_.width) / content_.width,
                                             static_cast<double>(window_.height) / content_.height));
  if (headless_) Text::renderScale = 1;

  stage_ = Group::create();
  sceneLayer_ = Group::create(*stage_);
  overlayLayer_ = Group::create(*stage_);
  scenes_ = std::make_unique<SceneManager>(*sceneLayer_);
  scenes_->sizeHint = content_;
  touch_ = std::make_unique<TouchDispatcher>(*stage_);
  // Set last, so current() never hands out a half-built engine.
  g_current = this;
}

Engine::~Engine() {
  // Scenes shut down first, while timers, tweens, the stage and current() still work for them.
  // Textures have to go before the renderer that made them, and the renderer before the surface or
  // window it draws to.
  scenes_->shutdown();
  timers_.clear();
  tweens_.clear();
  frames_.clear();
  stage_->removeAll();
  Texture::releaseAllGpu();
  closeAllFonts();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_ptr_) SDL_DestroyWindow(window_ptr_);
  if (g_current == this) g_current = nullptr;
}

void Engine::cancelAll(Owner owner) {
  timers_.cancelAll(owner);
  tweens_.cancelAll(owner);
  frames_.cancelAll(owner);
  // Callbacks queued without an owner are stored under nullptr, so a null owner is skipped here to
  // keep from dropping all of them.
  if (owner != nullptr) std::erase_if(shown_, [owner](const auto& s) { return s.first == owner; });
}

void Engine::addPollHook(std::function<void()> fn) { pollHooks_.push_back(std::move(fn)); }
void Engine::addLateHook(std::function<void()> fn) { lateHooks_.push_back(std::move(fn)); }
void Engine::addEventHook(std::function<bool(const void*)> fn) { eventHooks_.push_back(std::move(fn)); }
void Engine::whenShown(std::function<void()> fn, Owner owner) {
  if (fn) shown_.emplace_back(owner, std::move(fn));
}

void Engine::runShown() {
  // What these add waits for the next frame.
  auto due = std::move(shown_);
  // A moved-from vector is only guaranteed to be valid, not empty, so clear it before callbacks
  // add to it.
  shown_.clear();
  for (auto& [owner, fn] : due) fn();
}

// Only raises a flag: the frame in progress runs to its end, and step() and run() test the flag
// before starting another.
void Engine::quit(int code) {
  quit_ = true;
  exitCode_ = code;
}

void Engine::injectTouch(TouchPhase phase, double x, double y, int id) {
  // frame() increments frame_ before it reads input, so frame_ + 1 is the next frame to run.
  injected_.push_back({static_cast<int>(frame_ + 1), phase, x, y, id});
}

// Press and release fall on consecutive frames: called at frame 10, they arrive at 11 and 12.
void Engine::tap(double x, double y) {
  injected_.push_back({static_cast<int>(frame_ + 1), TouchPhase::Began, x, y, 0});
  injected_.push_back({static_cast<int>(frame_ + 2), TouchPhase::Ended, x, y, 0});
}

// With 4 steps from x = 0 to 100, called at frame 10: Began at 11, moves to 25, 50, 75 and 100 at
// frames 12 to 15, Ended at 16. A step count below 1 is treated as 1, so there is always a move
// and no division by zero.
void Engine::drag(double x1, double y1, double x2, double y2, int steps) {
  steps = std::max(steps, 1);
  int f = static_cast<int>(frame_ + 1);
  injected_.push_back({f, TouchPhase::Began, x1, y1, 0});
  for (int i = 1; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    injected_.push_back({f + i, TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, 0});
  }
  injected_.push_back({f + steps + 1, TouchPhase::Ended, x2, y2, 0});
}

void Engine::pumpInput() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    bool taken = false;
    // Every hook sees the event, even after one has claimed it. A claimed event reaches neither
    // the text input nor the switch below, so a hook can also hold back SDL_QUIT.
    for (auto& h : eventHooks_)
      if (h && h(&ev)) taken = true;
    if (taken || textInput_.handle(ev)) continue;
    switch (ev.type) {
      case SDL_QUIT: quit(0); break;
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes up from finger touches carry SDL_TOUCH_MOUSEID and are
        // passed over. The left button acts as touch id 0.
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
          touch_->touch(TouchPhase::Began, ev.button.x, ev.button.y, 0, time_);
        break;
      case SDL_MOUSEMOTION:
        if ((ev.motion.state & SDL_BUTTON_LMASK) && ev.motion.which != SDL_TOUCH_MOUSEID)
          touch_->touch(TouchPhase::Moved, ev.motion.x, ev.motion.y, 0, time_);
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
          touch_->touch(TouchPhase::Ended, ev.button.x, ev.button.y, 0, time_);
        break;
      default: break;
    }
  }
  // Injected touches due by this frame, in the order given.
  std::vector<Injected> later;
  for (auto& in : injected_) {
    if (in.atFrame <= frame_)
      touch_->touch(in.phase, in.x, in.y, in.id, time_);
    else
      later.push_back(in);
  }
  injected_ = std::move(later);
}

void Engine::frame() {
  ++frame_;
  // Multiplied from the frame count instead of summed, so rounding errors do not build up: frame
  // 60 is at 1000 ms.
  time_ = frame_ * kFrameMs;
  // Blocking is settled before input is read, so touches arriving during a scene change meet the
  // blocked state. It is set again after scenes_->update() to match whatever state that leaves.
  touch_->setBlocked(scenes_->isChanging(), time_);
  pumpInput();
  for (auto& h : pollHooks_) h();
  timers_.update(time_);
  tweens_.update(time_);
  Sprite::advanceAll(kFrameMs);
  frames_.dispatch({frame_, time_, kFrameMs});
  for (auto& h : lateHooks_) h();
  scenes_->update(time_);
  touch_->setBlocked(scenes_->isChanging(), time_);
}

// Leaves the result unpresented. A single object starts from its full content transform and
// effective alpha because its parents are not drawn, whereas the stage, being the root, needs just
// its local ones.
void Engine::render(const DisplayObject* only) {
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Clamps before scaling, since a float outside 0..255 cannot be converted to Uint8 reliably; 0.5
  // becomes 127.
  auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); };
  SDL_SetRenderDrawColor(renderer_, ch(background_.r), ch(background_.g), ch(background_.b), 255);
  SDL_RenderClear(renderer_);
  DrawContext dc(renderer_);
  dc.recorder = drawRecorder_;
  if (only) {
    if (only->effectivelyVisible())
      drawChild(dc, *only, only->contentTransform(), only->effectiveAlpha());
  } else {
    stage_->draw(dc, stage_->localTransform(), stage_->alpha);
  }
  // Flush before copying the stats, so that work still batched is drawn and counted.
  dc.flush();
  drawStats_ = dc.stats;
}

void Engine::drawFrame() {
  render(nullptr);
  if (!headless_ && renderer_) SDL_RenderPresent(renderer_);
}

void Engine::step(int n) {
  for (int i = 0; i < n && !quit_; ++i) {
    frame();
    if (!headless_) drawFrame();
    runShown();
  }
}

int Engine::run() {
  double last = clock_->nowMs();
  // The first frame goes up at once rather than a frame's time after start.
  double acc = frame_ == 0 ? kFrameMs : 0;
  while (!quit_) {
    double now = clock_->nowMs();
    // acc holds the time not yet turned into frames. The 250 ms cap equals 15 frames, and at most
    // 5 run per pass, so a long stall is worked off over several passes with a picture after each.
    acc += std::min(now - last, 250.0);  // after a stall, do not race to catch up
    last = now;
    int ran = 0;
    while (acc >= kFrameMs && ran < 5 && !quit_) {
      frame();
      acc -= kFrameMs;
      ++ran;
    }
    if (ran > 0) {
      drawFrame();
      runShown();
    } else {
      // A fast display (120 Hz) comes back early: wait for the next logic frame instead.
      double waitMs = kFrameMs - acc;
      // With 10 ms in hand about 6.7 ms remain. The time slept is counted by the clock reading at
      // the top of the next pass.
      if (waitMs > 0) clock_->wait(waitMs);
    }
  }
  return exitCode_;
}

// A script takes precedence over frames and screenshot. Without a frame count a headless run stops
// after 60 frames, as it has no window to close. Returns 2 for an unreadable script and 1 when the
// screenshot of a counted run fails; after the window loop a failed screenshot leaves the exit
// code alone.
int Engine::runWithOptions(const EngineOptions& options) {
  if (!options.script.empty()) {
    ScriptDriver driver(*this);
    std::ostream& answers = reserveStdoutForAnswers();
    if (options.script == "-") return driver.run(std::cin, answers);
    std::ifstream in(options.script);
    if (!in) {
      logError("engine: cannot read the script \"" + options.script + "\"");
      return 2;
    }
    return driver.run(in, answers);
  }
  if (options.frames >= 0 || headless_) {
    int n = options.frames >= 0 ? options.frames : 60;
    step(n);
    if (!options.screenshot.empty() && !saveScreen(options.screenshot)) return 1;
    return exitCode_;
  }
  int code = run();
  if (!options.screenshot.empty()) saveScreen(options.screenshot);
  return code;
}

// Returns null on failure; otherwise the caller owns the surface.
SDL_Surface* Engine::captureScreen() {
  if (!renderer_) return nullptr;
  render(nullptr);
  // Read back the whole output, then scale it to the content size (1:1 headless).
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!full) return nullptr;
  // With the logical size in force, reads would be confined to the content viewport, so it is
  // lifted for the read and restored before the error check, which keeps a failure from leaving it
  // off.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetViewport(renderer_, nullptr);
  int ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, full->pixels, full->pitch);
  SDL_RenderSetLogicalSize(renderer_, content_.width, content_.height);
  if (ok != 0) {
    logError(std::string("engine: cannot read the screen: ") + SDL_GetError());
    SDL_FreeSurface(full);
    return nullptr;
  }
  if (ow == content_.width && oh == content_.height) return full;
  // Letterboxed output: cut out the content area and scale it to content pixels.
  double k = std::min(static_cast<double>(ow) / content_.width, static_cast<double>(oh) / content_.height);
  SDL_Rect src{static_cast<int>((ow - content_.width * k) / 2), static_cast<int>((oh - content_.height * k) / 2),
               static_cast<int>(content_.width * k), static_cast<int>(content_.height * k)};
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, content_.width, content_.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) SDL_BlitScaled(full, &src, out, nullptr);
  SDL_FreeSurface(full);
  return out;
}

bool Engine::saveScreen(const std::string& path) {
  SDL_Surface* s = captureScreen();
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) logError("engine: cannot save \"" + path + "\": " + IMG_GetError());
  SDL_FreeSurface(s);
  // The capture redrew the back buffer without presenting it, so a window gets a complete new
  // frame.
  if (!headless_) drawFrame();
  return ok;
}

bool Engine::saveObject(const DisplayObject& object, const std::string& path) {
  if (!renderer_) return false;
  Bounds b = object.contentBounds();
  // Tested before the sizes become surface dimensions; anything under one unit wide or high is
  // refused as well.
  if (b.empty() || b.width() < 1 || b.height() < 1) {
    logError("engine: nothing to save for \"" + path + "\" (empty object)");
    return false;
  }
  // Draw the object alone on a transparent target the size of its bounds.
  int w = static_cast<int>(std::ceil(b.width())), h = static_cast<int>(std::ceil(b.height()));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_Renderer* soft = SDL_CreateSoftwareRenderer(s);
  bool ok = false;
  if (soft) {
    SDL_SetRenderDrawColor(soft, 0, 0, 0, 0);
    SDL_RenderClear(soft);
    DrawContext dc(soft);
    // Moves the top-left corner of the bounds to pixel (0, 0): with xMin = 100, a point at x = 130
    // lands at 30. It is on the left of the product, so it applies after the object's own
    // transform.
    Affine shift{1, 0, 0, 1, -b.xMin, -b.yMin};
    drawChild(dc, object, shift * object.contentTransform(), object.effectiveAlpha());
    dc.flush();
    SDL_RenderPresent(soft);
    ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) logError("engine: cannot save \"" + path + "\": " + IMG_GetError());
    // Textures made for this renderer die with it.
    Texture::releaseAllGpu(soft);
    SDL_DestroyRenderer(soft);
  }
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace qm
