/*
 * Runs named dialogs over the current scene, from a registered factory to the final unload. A
 * dialog gets create, willEnterScene and, after its entry effect, show; on the way out it gets
 * hide, didExitScene and destroy. The scene beneath hears overlayBegan and overlayEnded. A dialog
 * sits in loaded_ while it can be found by name and in closing_ during its exit, while order_
 * lists it from load to unload. status_ is 1 inside show, 2 from hide until the exit ends and 0
 * otherwise, and hide is refused unless it is 0.
 */
#include "toolkit/mgr_popup.h"

#include <algorithm>
#include <exception>

#include "toolkit/popup_effects.h"
#include "platform/core/engine.h"
#include "core/log.h"
#include "platform/display/shape.h"

using nlohmann::json;

namespace {

std::map<std::string, DialogFactory>& registry() {
  // Built on first use, so a registration made during static initialisation in another source file
  // finds the map ready.
  static std::map<std::string, DialogFactory> r;
  return r;
}

struct ViewState {
  double x, y, xScale, yScale, alpha, rotation;
};

ViewState stateOf(const qm::DisplayObject& o) {
  return {o.x, o.y, o.xScale, o.yScale, o.alpha, o.rotation};
}

// Values the effect leaves unset keep what the object has, so a pure fade does not move it.
void applyValues(qm::DisplayObject& o, const tui::EffectValues& v) {
  if (v.x) o.x = *v.x;
  if (v.y) o.y = *v.y;
  if (v.xScale) o.xScale = *v.xScale;
  if (v.yScale) o.yScale = *v.yScale;
  if (v.alpha) o.alpha = *v.alpha;
  if (v.rotation) o.rotation = *v.rotation;
}

}  // namespace

// ---- DlgScene ----

DlgScene::DlgScene()
    : group(qm::Group::create()), bg(qm::Group::create(*group)), view(qm::Group::create(*group)) {}

DlgScene::~DlgScene() {
  if (group) group->removeSelf();
}

void DlgScene::addEventListener(std::function<void(const DlgEvent&)> fn) {
  listeners_.push_back(std::move(fn));
}

void DlgScene::dispatch(const DlgEvent& e) {
  if (destroyed_) return;
  // Set before the handlers run, so a dispatch or unload made from inside them returns at once,
  // while this last event still reaches the listeners.
  if (e.name == "destroy") destroyed_ = true;
  if (e.name == "create") onCreate(e.params);
  else if (e.name == "willEnterScene") onWillEnterScene(e.params);
  else if (e.name == "show") onShow(e.params);
  else if (e.name == "hide") onHide();
  else if (e.name == "didExitScene") onDidExitScene();
  else if (e.name == "destroy") onDestroy();
  // Listeners may add listeners; walk a copy.
  const auto listeners = listeners_;
  for (const auto& fn : listeners) fn(e);
}

DlgScenePtr newDlgScene() { return std::make_shared<DlgScene>(); }

void registerDialog(const std::string& name, DialogFactory factory) {
  registry()[name] = std::move(factory);
}

bool hasDialog(const std::string& name) { return registry().count(name) > 0; }

std::optional<OverlayEvent> OverlayEvent::from(const qm::SceneEvent& e) {
  if (e.name != "overlayBegan" && e.name != "overlayEnded") return std::nullopt;
  // A missing or non-string scene name leaves the name empty; the event itself is still returned.
  OverlayEvent o{e.name, {}, {}};
  if (e.params.is_object()) {
    if (auto it = e.params.find("sceneName"); it != e.params.end() && it->is_string()) {
      o.sceneName = it->get<std::string>();
    }
    if (auto it = e.params.find("params"); it != e.params.end()) o.params = *it;
  }
  return o;
}

// ---- mgr_popup ----

struct mgr_popup::Entry {
  qm::TweenHandle view, bg;
  qm::TimerHandle timer;
  bool hasRest = false;
  ViewState rest{};
  double bgRest = 1;
  void cancel() {
    view.cancel();
    bg.cancel();
    timer.cancel();
  }
};

mgr_popup::mgr_popup() {
  if (qm::Engine::exists()) {
    const auto s = qm::Engine::current().contentSize();
    cw_ = s.width;
    ch_ = s.height;
    // The hook holds a bare pointer to this manager, so the destructor has to clear it.
    qm::Engine::current().hooks().dialogs = [this] { return json(openDialogs()); };
  }
}

mgr_popup::~mgr_popup() {
  if (qm::Engine::exists()) qm::Engine::current().hooks().dialogs = nullptr;
  for (auto& [name, d] : loaded_) {
    if (qm::Engine::exists()) qm::Engine::current().cancelAll(d.get());
  }
  // An exit effect's completion callback also uses this manager through a bare pointer and must
  // not run after it is gone.
  for (auto& d : closing_) {
    if (qm::Engine::exists()) qm::Engine::current().cancelAll(d.get());
  }
}

std::vector<std::string> mgr_popup::openDialogs() const {
  std::vector<std::string> out;
  // Dialogs that are fading out are still listed, as they leave order_ only in unload.
  for (const auto& d : order_) out.push_back(d->sceneName);
  return out;
}

DlgScenePtr mgr_popup::dialog(const std::string& name) const {
  auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second;
}

void mgr_popup::sendToScene(const std::string& name, const json& params) {
  if (!qm::Engine::exists()) return;
  auto& scenes = qm::Engine::current().scenes();
  if (scenes.currentScene()) scenes.dispatch(name, params);
}

DlgScenePtr mgr_popup::loadScene(const std::string& name, const json& params) {
  // A dialog that is already loaded gets no second create; the new parameters reach it through
  // willEnterScene and show.
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  const std::string failure =
      "Failed to load scene '" + name + "' - Please check if the file exists and it is correct.";
  auto factory = registry().find(name);
  if (factory == registry().end()) {
    log::error(failure + " (no dialog of that name)");
    return nullptr;
  }
  log::debug("mgr_popup load " + name);
  DlgScenePtr d;
  try {
    d = factory->second();
    if (!d) {
      log::error(failure + " (its maker gave nothing)");
      return nullptr;
    }
    d->sceneName = name;
    if (qm::Engine::exists()) qm::Engine::current().overlayLayer().insert(d->group);
    // Entered before create is sent, so code in onCreate can already look the dialog up by name.
    loaded_[name] = d;
    order_.push_back(d);
    d->dispatch({"create", params});
  } catch (const std::exception& e) {
    log::error(failure + " " + e.what());
    // A throw from onCreate leaves a dialog that is half built but already listed; unload takes it
    // out of the lists and sends it destroy.
    if (d) unload(d);
    return nullptr;
  }
  return d;
}

void mgr_popup::show(const std::string& name, const PopupOptions& o) {
  // Handlers that run within this call, such as onCreate or onWillEnterScene, cannot hide a
  // dialog: hide sees a nonzero status and returns.
  status_ = 1;
  auto d = loadScene(name, o.params);
  if (!d) {
    status_ = 0;
    return;
  }
  auto& engine = qm::Engine::current();
  const double time = o.time.value_or(400);
  const qm::Easing easing = o.transition ? o.transition : qm::easingByName("inQuart");

  if (o.isModal) {
    // The rectangle is centred on the group's origin, so four screen widths reach two to either
    // side and it covers the screen without being placed.
    auto dim = qm::Shape::rect(4 * cw_, 4 * ch_);
    dim->setFillColor({0, 0, 0, 1});
    dim->alpha = o.isHidebg ? 0.01 : o.bgalpha;
    dim->isHitTestable = true;
    dim->addTouchListener([](const qm::TouchEvent&) { return true; });
    dim->addTapListener([](const qm::TapEvent&) { return true; });
    d->bg->insert(dim);
  }
  d->dispatch({"willEnterScene", o.params});
  sendToScene("overlayBegan", {{"sceneName", name}});
  // A handler may have unloaded the dialog just now. Going on would make a new entry for it and
  // animate a view that has been removed.
  if (d->destroyed()) {
    status_ = 0;
    return;
  }

  auto& entry = entries_[d.get()];
  // Stops the effect of an earlier show, which would otherwise send its own show event as well.
  entry.cancel();
  // The resting pose is recorded once. On a second show in mid-effect the view is part way in, and
  // that pose would become the place it settles.
  if (!entry.hasRest) {
    entry.rest = stateOf(*d->view);
    entry.bgRest = d->bg->alpha;
    entry.hasRest = true;
  }
  std::weak_ptr<DlgScene> weak = d;
  const json params = o.params;
  auto sendShow = [weak, params] {
    if (auto dd = weak.lock()) dd->dispatch({"show", params});
  };
  if (auto from = tui::effectShowFrom(o.effect, cw_, ch_)) {
    const ViewState r = entry.rest;
    // The view jumps to the effect's starting values and is then tweened back to its resting pose.
    applyValues(*d->view, *from);
    entry.view = engine.tweens().to(
        d->view, {.x = r.x, .y = r.y, .xScale = r.xScale, .yScale = r.yScale, .alpha = r.alpha,
                  .rotation = r.rotation, .time = time, .easing = easing,
                  .onComplete = sendShow, .owner = d.get()});
    d->bg->alpha = 0.01;
    entry.bg = engine.tweens().to(
        d->bg, {.alpha = entry.bgRest, .time = time, .easing = easing, .owner = d.get()});
  } else {
    // An effect with no starting values moves nothing; show still comes 50 ms later, not inside
    // this call.
    entry.timer = engine.timers().performWithDelay(
        50, [sendShow](int) { sendShow(); }, 1, d.get());
  }
  // Cleared while the entry effect is still running, so a hide may interrupt it.
  status_ = 0;
}

void mgr_popup::hide(DlgScene& dialog, const PopupOptions& o) {
  if (status_ != 0) {
    log::error("mgr_popup is busy.");
    return;
  }
  if (dialog.sceneName.empty()) return;
  auto it = loaded_.find(dialog.sceneName);
  // A newer dialog may have taken the name since, so the object is compared and not just the name.
  if (it == loaded_.end() || it->second.get() != &dialog) {
    // Already closing (a show in between reset the state): its own hide finishes it.
    const bool closing = std::any_of(closing_.begin(), closing_.end(),
                                     [&](const DlgScenePtr& c) { return c.get() == &dialog; });
    if (closing) log::error("mgr_popup is busy.");
    return;
  }
  DlgScenePtr d = it->second;
  // Gives the name up at once: a show of the same name during the fade-out makes a fresh dialog
  // and does not bring this one back.
  loaded_.erase(it);
  closing_.push_back(d);
  status_ = 2;
  auto& engine = qm::Engine::current();
  const double time = o.time.value_or(400);
  const qm::Easing easing = o.transition ? o.transition : qm::easeLinear;

  // An entry still running would send "show" after "hide".
  if (auto e = entries_.find(d.get()); e != entries_.end()) e->second.cancel();
  d->dispatch({"hide", {}});

  std::weak_ptr<DlgScene> weak = d;
  const json result = o.params;
  auto finish = [this, weak, result] {
    auto dd = weak.lock();
    if (!dd || dd->destroyed()) return;
    // Cleared before the events go out, so a scene that answers overlayEnded may hide another
    // dialog straight away.
    status_ = 0;
    dd->dispatch({"didExitScene", {}});
    sendToScene("overlayEnded", {{"sceneName", dd->sceneName}, {"params", result}});
    unload(dd);
  };
  if (auto to = tui::effectHideTo(o.effect, cw_, ch_)) {
    engine.tweens().to(d->view, {.x = to->x, .y = to->y, .xScale = to->xScale,
                                 .yScale = to->yScale, .alpha = to->alpha,
                                 .rotation = to->rotation, .time = time, .easing = easing,
                                 .onComplete = finish, .owner = d.get()});
    engine.tweens().to(d->bg, {.alpha = 0.01, .time = time, .easing = easing, .owner = d.get()});
  } else {
    engine.timers().performWithDelay(50, [finish](int) { finish(); }, 1, d.get());
  }
}

// Goes straight to destroy, with no hide, didExitScene or overlayEnded. A dialog already on its
// way out is not found here and finishes by itself.
void mgr_popup::unloadScene(const std::string& name) {
  auto it = loaded_.find(name);
  if (it != loaded_.end()) unload(it->second);
}

void mgr_popup::unload(const DlgScenePtr& d) {
  if (!d || d->destroyed()) return;
  log::debug("mgr_popup unloadScene " + d->sceneName);
  DlgScenePtr keep = d;
  // The name may belong to a newer dialog by now, and that one has to stay.
  if (auto it = loaded_.find(d->sceneName); it != loaded_.end() && it->second == d) {
    loaded_.erase(it);
  }
  closing_.erase(std::remove(closing_.begin(), closing_.end(), d), closing_.end());
  order_.erase(std::remove(order_.begin(), order_.end(), d), order_.end());
  entries_.erase(d.get());
  d->dispatch({"destroy", {}});
  // Comes after destroy, so timers and tweens that a handler starts there with the dialog as owner
  // are cancelled too.
  if (qm::Engine::exists()) qm::Engine::current().cancelAll(d.get());
  d->group->removeSelf();
}
