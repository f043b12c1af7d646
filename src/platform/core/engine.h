#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/frame_listeners.h"
#include "platform/anim/owner.h"
#include "platform/anim/timers.h"
#include "platform/anim/tweens.h"
#include "platform/core/clock.h"
#include "platform/core/engine_options.h"
#include "platform/core/geometry.h"
#include "platform/display/group.h"
#include "platform/input/text_input.h"
#include "platform/input/touch_dispatcher.h"
#include "platform/render/draw_context.h"
#include "platform/scene/scene_manager.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace qm {

struct EngineConfig {
  // Headless: SDL's dummy video driver and a software renderer into a surface; frames run the
  // logic and draw only when a picture is asked for. Also chosen when no display can be opened.
  bool headless = false;
  int windowWidth = 640;  // window pixels (headless: the surface)
  int windowHeight = 1136;
  std::string title = "Quillmoor";
  // Content size from the window's pixel size (the game's rules); nullptr: the window size.
  std::function<Size(int pixelWidth, int pixelHeight)> contentSize;
  Color background{0, 0, 0, 1};
  // Window mode only: the wall clock the fixed-step loop follows (nullptr: SystemClock).
  std::shared_ptr<Clock> clock;
};

// Hooks other layers fill for the script driver.
struct EngineHooks {
  std::function<nlohmann::json()> dialogs;   // "dump": the open dialogs (an array)
  std::function<nlohmann::json()> settings;  // "settings": the settings store
};

// The one engine: window or headless surface, the display tree, the loop and its services.
// Logic runs in fixed frames of 1000/60 ms. Each frame, in order: input events, network-poll
// hooks, timers, tweens, sprites, per-frame listeners, late hooks, the scene change point, then
// drawing (window mode; headless draws on request). Engine time (timeMs) is frames * 1000/60.
class Engine final {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The live engine; asserts there is one.
  [[nodiscard]] static Engine& current();
  [[nodiscard]] static bool exists();

  [[nodiscard]] bool headless() const { return headless_; }
  [[nodiscard]] Size contentSize() const { return content_; }
  [[nodiscard]] Size windowSize() const { return window_; }
  // The root of everything drawn: the scene layer, then the overlay layer on top.
  [[nodiscard]] Group& stage() const { return *stage_; }
  // Where scenes put their views.
  [[nodiscard]] Group& sceneLayer() const { return *sceneLayer_; }
  // Above every scene: dialogs, in-game alerts, the vision overlay.
  [[nodiscard]] Group& overlayLayer() const { return *overlayLayer_; }

  [[nodiscard]] Timers& timers() { return timers_; }
  [[nodiscard]] Tweens& tweens() { return tweens_; }
  [[nodiscard]] FrameListeners& frameListeners() { return frames_; }
  [[nodiscard]] SceneManager& scenes() { return *scenes_; }
  [[nodiscard]] TouchDispatcher& touches() { return *touch_; }
  // The physical keyboard's typing, for the focused text field.
  [[nodiscard]] TextInput& textInput() { return textInput_; }
  [[nodiscard]] EngineHooks& hooks() { return hooks_; }

  // Engine milliseconds since start (advances exactly kFrameMs per frame).
  [[nodiscard]] double timeMs() const { return time_; }
  [[nodiscard]] std::int64_t frameCount() const { return frame_; }

  // Cancels every timer, tween and per-frame listener started with this owner.
  void cancelAll(Owner owner);

  // Called every frame right after input (network polling).
  void addPollHook(std::function<void()> fn);
  // Called every frame after the per-frame listeners, before the scene change point.
  void addLateHook(std::function<void()> fn);
  // Called for each SDL event before the engine handles it (life-cycle, keys); return true to
  // consume it.
  void addEventHook(std::function<bool(const void* sdlEvent)> fn);
  // Runs `fn` once, as soon as the next frame is on screen: right after its present in window
  // mode, after its logic headless (where nothing is presented). Start-up puts its first frame
  // up this way before the work that frame does not need. Cancelled by cancelAll(owner).
  void whenShown(std::function<void()> fn, Owner owner = nullptr);

  // Runs `n` logic frames now (headless or in tests; window mode draws each one).
  void step(int n = 1);
  // Window loop until quit() or the window closes; returns the exit code.
  int run();
  // Runs what the options ask: --script, --frames with --screenshot, else the window loop.
  int runWithOptions(const EngineOptions& options);
  void quit(int code = 0);
  [[nodiscard]] bool quitting() const { return quit_; }

  // Queues a touch step in content units, delivered at the next frame's input step.
  void injectTouch(TouchPhase phase, double x, double y, int id = 0);
  // Began and ended at one point (two frames apart).
  void tap(double x, double y);
  // Began at (x1, y1), `steps` moves to (x2, y2), ended there, one step per frame.
  void drag(double x1, double y1, double x2, double y2, int steps);

  // Draws the stage now (headless: into its surface; window: presented). Never changes state.
  void draw() { drawFrame(); }
  // Draws the stage now and saves it (content size pixels) as PNG; false on failure (logged).
  bool saveScreen(const std::string& path);
  // Draws one object (and its children) alone, cropped to its content bounds.
  bool saveObject(const DisplayObject& object, const std::string& path);
  // The stage drawn into a new RGBA surface of the content size (caller frees it).
  [[nodiscard]] SDL_Surface* captureScreen();

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] SDL_Window* window() const { return window_ptr_; }
  // What the last drawn frame cost, and a listener for every renderer call of later frames.
  [[nodiscard]] const DrawStats& lastDrawStats() const { return drawStats_; }
  // The wall clock (not the fixed-step game time): how long frames really take.
  [[nodiscard]] const Clock& wallClock() const { return *clock_; }
  void setDrawRecorder(std::function<void(const DrawCommand&)> fn) { drawRecorder_ = std::move(fn); }

 private:
  void frame();
  void pumpInput();
  void drawFrame();
  void render(const DisplayObject* only);
  void runShown();
  bool headless_ = false;
  Size content_{};
  Size window_{};
  Color background_{};
  std::shared_ptr<Clock> clock_;
  SDL_Window* window_ptr_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  GroupPtr stage_, sceneLayer_, overlayLayer_;
  Timers timers_;
  Tweens tweens_;
  FrameListeners frames_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<TouchDispatcher> touch_;
  TextInput textInput_;
  EngineHooks hooks_;
  std::vector<std::function<void()>> pollHooks_, lateHooks_;
  std::vector<std::function<bool(const void*)>> eventHooks_;
  std::vector<std::pair<Owner, std::function<void()>>> shown_;
  struct Injected {
    int atFrame;
    TouchPhase phase;
    double x, y;
    int id;
  };
  std::vector<Injected> injected_;
  DrawStats drawStats_;
  std::function<void(const DrawCommand&)> drawRecorder_;
  double time_ = 0;
  std::int64_t frame_ = 0;
  bool quit_ = false;
  int exitCode_ = 0;
};

}  // namespace qm
