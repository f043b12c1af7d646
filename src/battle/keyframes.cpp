#include "battle/keyframes.h"

#include "platform/anim/tweens.h"
#include "platform/core/engine.h"

namespace qm {

struct KeyframeHandle::State {
  std::weak_ptr<DisplayObject> object;
  std::vector<Keyframe> frames;
  std::function<void()> done;
  bool loop = false;
  Owner owner = nullptr;
  bool cancelled = false;
  bool finished = false;
  TweenHandle tween;
};

void KeyframeHandle::cancel() {
  if (!state_) return;
  state_->cancelled = true;
  state_->tween.cancel();
  state_->tween = TweenHandle();  // the running tween's callback held the chain
}

bool KeyframeHandle::active() const { return state_ && !state_->cancelled && !state_->finished; }

namespace {

void apply(DisplayObject& o, const Keyframe& k) {
  if (k.x) o.x = *k.x;
  if (k.y) o.y = *k.y;
  if (k.scale) o.xScale = o.yScale = *k.scale;
  if (k.xScale) o.xScale = *k.xScale;
  if (k.yScale) o.yScale = *k.yScale;
  if (k.alpha) o.alpha = *k.alpha;
  if (k.rotation) o.rotation = *k.rotation;
}

void runStep(const std::shared_ptr<KeyframeHandle::State>& s, size_t i) {
  // Zero-time steps apply at once; run them in a row without waiting for a frame.
  while (true) {
    if (s->cancelled) return;
    auto obj = s->object.lock();
    if (!obj) return;
    if (i >= s->frames.size()) {
      if (s->loop && !s->frames.empty()) {
        i = 0;
      } else {
        s->finished = true;
        s->tween = TweenHandle();
        auto done = std::move(s->done);
        if (done) done();
        return;
      }
    }
    const Keyframe& k = s->frames[i];
    if (k.ms > 0) {
      TweenParams p;
      p.time = k.ms;
      p.x = k.x;
      p.y = k.y;
      p.xScale = k.scale ? k.scale : k.xScale;
      p.yScale = k.scale ? k.scale : k.yScale;
      p.alpha = k.alpha;
      p.rotation = k.rotation;
      p.owner = s->owner;
      // The callback keeps the chain alive while it runs; finishing or cancelling lets go.
      p.onComplete = [s, i] { runStep(s, i + 1); };
      s->tween = Engine::current().tweens().to(obj, std::move(p));
      return;
    }
    apply(*obj, k);
    ++i;
    if (s->loop && i >= s->frames.size()) {
      // A loop of only instant steps would never yield; stop it.
      bool timed = false;
      for (const auto& f : s->frames) timed = timed || f.ms > 0;
      if (!timed) {
        s->finished = true;
        return;
      }
    }
  }
}

}  // namespace

KeyframeHandle playKeyframes(const DisplayPtr& object, std::vector<Keyframe> frames, std::function<void()> done,
                             bool loop, Owner owner) {
  auto s = std::make_shared<KeyframeHandle::State>();
  s->object = object;
  s->frames = std::move(frames);
  s->done = std::move(done);
  s->loop = loop;
  s->owner = owner;
  runStep(s, 0);
  return KeyframeHandle(s);
}

}  // namespace qm
