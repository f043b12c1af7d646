/*
 * Runs scene changes as a small state machine that update() advances. Requests wait in queue_;
 * when no change is running, begin() builds the next scene and moves the current one into active_,
 * update() poses both views from the elapsed time, and finish() destroys the old scene and makes
 * the new one current. While the effect runs current_ is therefore empty, and both scenes live in
 * active_.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/core/log.h"

namespace qm {

namespace {

enum class Kind { None, Fade, CrossFade, Slide, Zoom };

struct Effect {
  Kind kind = Kind::None;
  double dx = 0, dy = 0;   // slide direction of the new scene (in screen widths/heights)
  bool oldMoves = true;    // slide*: old moves too; from*: only the new one moves
  bool zoomOutIn = false;
};

// dx and dy give the side the new scene starts on, so "slideLeft" has dx = 1: it starts one screen
// width to the right and travels left.
Effect effectOf(const std::string& name) {
  if (name.empty() || name == "none") return {};
  if (name == "fade") return {Kind::Fade};
  if (name == "crossFade") return {Kind::CrossFade};
  if (name == "slideLeft") return {Kind::Slide, 1, 0, true};
  if (name == "slideRight") return {Kind::Slide, -1, 0, true};
  if (name == "slideUp") return {Kind::Slide, 0, 1, true};
  if (name == "slideDown") return {Kind::Slide, 0, -1, true};
  if (name == "fromRight") return {Kind::Slide, 1, 0, false};
  if (name == "fromLeft") return {Kind::Slide, -1, 0, false};
  if (name == "fromBottom") return {Kind::Slide, 0, 1, false};
  if (name == "fromTop") return {Kind::Slide, 0, -1, false};
  if (name == "zoomInOut") return {Kind::Zoom};
  if (name == "zoomOutIn") return {Kind::Zoom, 0, 0, true, true};
  logWarn("scene: unknown effect \"" + name + "\", changing at once");
  return {};
}

// update() goes to finish() at t >= 1 without posing that last frame, so a view may still be at
// alpha 0.97, say, or hidden; this puts it in its resting state.
void resetView(Group& v) {
  v.x = v.y = 0;
  v.alpha = 1;
  v.xScale = v.yScale = 1;
  v.isVisible = true;
}

}  // namespace

SceneManager::~SceneManager() { shutdown(); }

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
  factories_[name] = std::move(factory);
}

bool SceneManager::hasScene(const std::string& name) const { return factories_.count(name) > 0; }

void SceneManager::gotoScene(const std::string& name, SceneOptions options) {
  if (!hasScene(name)) {
    logError("scene: no scene named \"" + name + "\"");
    return;
  }
  queue_.emplace_back(name, std::move(options));
}

Scene* SceneManager::currentScene() const {
  if (active_ && active_->next) return active_->next.get();
  return current_.get();
}

std::string SceneManager::currentSceneName() const {
  if (active_ && active_->next) return active_->next->name_;
  return current_ ? current_->name_ : std::string();
}

bool SceneManager::dispatch(const std::string& name, const nlohmann::json& params) {
  Scene* s = active_ && active_->next ? active_->next.get() : current_.get();
  if (!s) return false;
  return s->onEvent({name, "", params});
}

void SceneManager::begin(double nowMs) {
  auto [name, options] = std::move(queue_.front());
  queue_.pop_front();
  auto scene = factories_[name]();
  // The request is used up but current_ is untouched, so the scene on show stays.
  if (!scene) {
    logError("scene: the factory of \"" + name + "\" made nothing");
    return;
  }
  scene->name_ = name;
  active_ = std::make_unique<Change>();
  active_->options = std::move(options);
  active_->start = nowMs;
  active_->old = std::move(current_);
  // Both scenes are in place before the first event, so a handler that asks for currentScene()
  // gets the incoming one.
  active_->next = std::move(scene);
  Scene& next = *active_->next;
  const auto& params = active_->options.params;
  next.onCreate({"create", "", params});
  if (active_->old) active_->old->onHide({"hide", "will", params});
  next.onShow({"show", "will", params});
  layer_.insert(next.viewPtr());
}

void SceneManager::finish() {
  // `params` refers into the change, so the local must hold it until the last event is sent.
  auto change = std::move(active_);
  const auto& params = change->options.params;
  if (change->old) {
    Scene& old = *change->old;
    old.onHide({"hide", "did", params});
    old.view().removeSelf();
    old.onDestroy({"destroy", "", params});
    change->old.reset();
  }
  current_ = std::move(change->next);
  resetView(current_->view());
  current_->onShow({"show", "did", params});
}

void SceneManager::update(double nowMs) {
  if (!active_ && !queue_.empty()) begin(nowMs);
  if (!active_) return;
  Effect fx = effectOf(active_->options.effect);
  double time = active_->options.time;
  // A time of zero or less must not reach the division. Started at 1000 with time 500, a call at
  // 1250 gives t = 0.5.
  double t = (fx.kind == Kind::None || time <= 0) ? 1.0 : (nowMs - active_->start) / time;
  if (t >= 1) {
    finish();
    return;
  }
  Group& next = active_->next->view();
  Group* old = active_->old ? &active_->old->view() : nullptr;
  Group& stage = layer_;
  (void)stage;
  switch (fx.kind) {
    case Kind::Fade:
      // Old out during the first half, new in during the second.
      if (old) old->alpha = std::max(0.0, 1 - 2 * t);
      next.alpha = std::max(0.0, 2 * t - 1);
      break;
    case Kind::CrossFade:
      if (old) old->alpha = 1 - t;
      next.alpha = t;
      break;
    case Kind::Slide: {
      double w = sizeHint.width, h = sizeHint.height;
      // At t = 0.25 on a 640 wide screen "slideLeft" puts the new view at 480 and the old one at
      // -160, so their edges meet.
      next.x = fx.dx * w * (1 - t);
      next.y = fx.dy * h * (1 - t);
      if (old && fx.oldMoves) {
        old->x = -fx.dx * w * t;
        old->y = -fx.dy * h * t;
      }
      break;
    }
    case Kind::Zoom: {
      double w = sizeHint.width, h = sizeHint.height;
      // The shift keeps the middle of the screen still while the view scales: s = 0.5 at width 640
      // gives x = 160, and 320 * 0.5 + 160 = 320. The lower bound keeps the scale from reaching
      // zero.
      auto zoom = [&](Group& g, double s) {
        g.xScale = g.yScale = std::max(s, 0.001);
        g.x = w / 2 * (1 - s);
        g.y = h / 2 * (1 - s);
      };
      if (t < 0.5) {
        double s = fx.zoomOutIn ? 1 + 2 * t : 1 - 2 * t;
        if (old) zoom(*old, s);
        next.isVisible = false;
      } else {
        double s = fx.zoomOutIn ? 2 - (2 * t - 1) : 2 * t - 1;
        if (old) old->isVisible = false;
        next.isVisible = true;
        zoom(next, s);
      }
      break;
    }
    default: break;
  }
}

// Waiting changes are dropped, but a running one is completed, so its incoming scene hears show
// "did" before it is hidden and destroyed. A second call, such as the destructor's after an
// explicit one, finds no scene left.
void SceneManager::shutdown() {
  queue_.clear();
  if (active_) finish();
  if (current_) {
    current_->onHide({"hide", "will", {}});
    current_->onHide({"hide", "did", {}});
    current_->view().removeSelf();
    current_->onDestroy({"destroy", "", {}});
    current_.reset();
  }
}

}  // namespace qm
