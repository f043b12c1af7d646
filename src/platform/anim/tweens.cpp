/*
 * Interpolates numeric display object properties over engine time. to() and from() list a shared
 * record; update() samples its start values once the delay is over, writes eased values on the
 * frames that follow and drops finished records. A handle shares that record and acts by changing
 * it, so a cancelled tween stays in the list, skipped, until the next update removes it.
 */
#include "platform/anim/tweens.h"

#include <algorithm>

namespace qm {

namespace detail {
struct TweenRecord {
  std::weak_ptr<DisplayObject> object;
  // Only compared in Tweens::cancel, never dereferenced, so it may outlive the object.
  const DisplayObject* key = nullptr;
  TweenParams p;
  Easing ease = easeLinear;
  double startAt = 0;  // engine ms when the delay is over
  bool started = false;
  bool done = false;
  bool paused = false;
  double pausedAt = 0;
  Tweens* tweens = nullptr;
  struct Prop {
    double DisplayObject::*field;
    double from, to;
  };
  std::vector<Prop> props;
};
}  // namespace detail

namespace {

using Field = double DisplayObject::*;

struct Target {
  Field field;
  std::optional<double> TweenParams::*value;
};

constexpr Target kTargets[] = {
    {&DisplayObject::x, &TweenParams::x},
    {&DisplayObject::y, &TweenParams::y},
    {&DisplayObject::xScale, &TweenParams::xScale},
    {&DisplayObject::yScale, &TweenParams::yScale},
    {&DisplayObject::alpha, &TweenParams::alpha},
    {&DisplayObject::rotation, &TweenParams::rotation},
};

// Keeps alpha within 0 to 1 whatever a delta or an easing yields: 0.8 with a delta of 0.5 is
// written as 1.0.
double clampAlpha(Field f, double v) {
  return f == &DisplayObject::alpha ? std::clamp(v, 0.0, 1.0) : v;
}

}  // namespace

void TweenHandle::cancel() {
  if (rec_) rec_->done = true;
}

void TweenHandle::pause() {
  if (!rec_ || rec_->paused || rec_->done) return;
  rec_->paused = true;
  rec_->pausedAt = rec_->tweens ? rec_->tweens->now() : 0;
}

// Shifts startAt by the length of the pause: start 1000, paused at 1200, resumed at 1700 gives
// 1500, so the tween goes on from 200 ms.
void TweenHandle::resume() {
  if (!rec_ || !rec_->paused) return;
  rec_->paused = false;
  // Paused time does not count.
  rec_->startAt += (rec_->tweens ? rec_->tweens->now() : 0) - rec_->pausedAt;
}

bool TweenHandle::active() const { return rec_ && !rec_->done; }

TweenHandle Tweens::to(const DisplayPtr& object, TweenParams params) {
  auto r = std::make_shared<detail::TweenRecord>();
  // Without an object the handle is already finished and nothing is listed.
  if (!object) {
    r->done = true;
    return TweenHandle(r);
  }
  r->object = object;
  r->key = object.get();
  // Must come before the move below, which empties params.
  r->ease = params.easing ? params.easing : easingByName(params.transition);
  r->p = std::move(params);
  r->p.time = std::max(0.0, r->p.time);
  r->startAt = now_ + std::max(0.0, r->p.delay);
  r->tweens = this;
  tweens_.push_back(r);
  return TweenHandle(r);
}

TweenHandle Tweens::from(const DisplayPtr& object, TweenParams params) {
  if (!object) return to(object, std::move(params));
  TweenParams back = params;
  for (auto& t : kTargets) {
    if (!(params.*t.value)) continue;
    double cur = (*object).*t.field;
    double start = params.delta ? cur + *(params.*t.value) : *(params.*t.value);
    (*object).*t.field = clampAlpha(t.field, start);
    back.*t.value = cur;
  }
  // back holds absolute values now. With delta left on, an object at 100 that jumped to 150 would
  // end at 250 instead of 100.
  back.delta = false;
  return to(object, std::move(back));
}

void Tweens::cancel(const DisplayObject* object) {
  for (auto& t : tweens_)
    if (t->key == object) t->done = true;
}

void Tweens::cancelAll(Owner owner) {
  for (auto& t : tweens_)
    if (t->p.owner == owner) t->done = true;
}

void Tweens::clear() {
  for (auto& t : tweens_) t->done = true;
  tweens_.clear();
}

void Tweens::update(double nowMs) {
  now_ = nowMs;
  // Tweens started by a callback are not in this copy and first run at the next update.
  auto list = tweens_;  // callbacks may start or cancel tweens
  for (auto& t : list) {
    if (t->done || t->paused) continue;
    // The lock keeps the object alive for the writes below even if onStart lets go of it.
    auto obj = t->object.lock();
    if (!obj) {
      t->done = true;  // its object is gone: end quietly
      continue;
    }
    if (now_ + 1e-9 < t->startAt) continue;
    if (!t->started) {
      t->started = true;
      for (auto& tg : kTargets) {
        if (!(t->p.*tg.value)) continue;
        double from = (*obj).*tg.field;
        double v = *(t->p.*tg.value);
        t->props.push_back({tg.field, from, t->p.delta ? from + v : v});
      }
      if (t->p.onStart) t->p.onStart();
      // onStart may have cancelled this tween; then no value is written.
      if (t->done) continue;
    }
    double progress = t->p.time > 0 ? std::clamp((now_ - t->startAt) / t->p.time, 0.0, 1.0) : 1.0;
    double e = progress >= 1 ? (t->ease == nullptr ? 1.0 : t->ease(1.0)) : t->ease(progress);
    for (auto& pr : t->props) (*obj).*pr.field = clampAlpha(pr.field, pr.from + (pr.to - pr.from) * e);
    if (progress >= 1) {
      // Set before the callback, so onComplete already sees the handle as inactive.
      t->done = true;
      if (t->p.onComplete) t->p.onComplete();
    }
  }
  std::erase_if(tweens_, [](auto& t) { return t->done; });
}

}  // namespace qm
