/*
 * Plays particle effects through the one shared Facility: short bursts of a chosen kind, and smoke
 * that streams continuously. Both classes register their particle kind and start a task that
 * advances the Facility, and only then can newEmitter attach particles by the kind's name. A burst
 * removes its emitter when its listener is called, and live_ keeps the names still running so that
 * uninit can remove the rest.
 */
#include "battle/effect_burst.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/particles/particles.h"

namespace qm {

namespace {

using particles::Facility;
using particles::ParticleKind;

struct BurstSpec {
  BurstKind kind;
  const char* name;
  const char* image;
  double w, h, lifetime, weight, spread, speed, speedSpread, speedChange, fadeOutDelay, scaleStart, scalePeak,
      scaleSpread, scaleIn;
  int count;
};

// Every kind fades in from 0 toward 0.8 at 5 a second, fades out at -2 after its delay, and
// shrinks at 0.1 a second after 500 ms.
constexpr BurstSpec kSpecs[] = {
    {BurstKind::Brick, "Brick", "res/images/brick.png", 100, 100, 8000, 2, 180, 600, 1200, -5, 500, 0.5, 12.8, 1, 0.8, 8},
    {BurstKind::GhostFire, "GhostFire", "res/images/particle_blue_fire.png", 300, 300, 8000, -1, 360, 700, 1900, -7, 500, 0.5, 2.8, 0.4, 0.1, 8},
    {BurstKind::Sick, "Sick", "res/images/sick.png", 200, 200, 8000, 0, 360, 600, 1200, -10, 500, 0.5, 2.8, 2.4, 0.8, 8},
    {BurstKind::Smoke, "Smoke", "res/images/particle_smoke.png", 72, 72, 5000, -0.2, 200, 10, 300, -2, 500, 0.5, 2.8, 0.4, 0.8, 12},
    {BurstKind::Stars, "Stars", "res/images/particle_star.png", 48, 48, 5000, 0.4, 360, 200, 100, -2, 1000, 0.2, 1, 0.4, 0.1, 3},
    {BurstKind::Steal, "Steal", "res/images/steal_hand.png", 200, 200, 8000, -0.2, 360, 600, 1200, -5, 500, 0.5, 2.8, 0.4, 0.8, 8},
    {BurstKind::Thorn, "Thorn", "res/images/particle_thorn.png", 20, 100, 8000, 0, 360, 500, 1200, -5, 200, 0.5, 5.8, 2.4, 0.8, 10},
};

// The kind's number is used as the row index and the row's own kind is not compared, so the table
// must stay in the order of BurstKind.
const BurstSpec& spec(BurstKind k) { return kSpecs[static_cast<int>(k)]; }

ParticleKind particleKind(const BurstSpec& s) {
  ParticleKind k;
  k.image = s.image;
  k.imageWidth = s.w;
  k.imageHeight = s.h;
  k.lifetime = s.lifetime;
  k.weight = s.weight;
  k.directionSpread = s.spread;
  k.startSpeed = s.speed;
  k.speedSpread = s.speedSpread;
  k.speedChange = s.speedChange;
  k.alphaStart = 0;
  k.alphaPeak = 0.8;
  // At 5 a second the rise from 0 to 0.8 takes 160 ms; the fall at 2 a second takes 400 ms.
  k.fadeInSpeed = 5;
  k.fadeOutDelay = s.fadeOutDelay;
  k.fadeOutSpeed = -2;
  k.scaleStart = s.scaleStart;
  k.scalePeak = s.scalePeak;
  k.scaleSpread = s.scaleSpread;
  k.scaleInSpeed = s.scaleIn;
  k.scaleOutDelay = 500;
  k.scaleOutSpeed = 0.1;
  k.faceDirection = s.kind == BurstKind::Thorn;
  return k;
}

void advanceFacility() { Facility::shared().advance(); }

}  // namespace

const char* burstKindName(BurstKind kind) { return spec(kind).name; }

std::shared_ptr<EffectBurst> EffectBurst::create(BurstKind kind) {
  std::shared_ptr<EffectBurst> b(new EffectBurst(kind));
  // Registered under the table's name, the same one newEmitter passes to attach.
  Facility::shared().registerKind(spec(kind).name, particleKind(spec(kind)));
  b->task_.start(advanceFacility);
  return b;
}

GroupPtr EffectBurst::newEmitter(double x, double y, std::function<void()> done) {
  Facility& f = Facility::shared();
  std::string name;
  // Random names may be taken, so it tries again. With 999 of 1000 in use, 5000 even draws still
  // miss the free one about 0.7 percent of the time, and the loop below then finds a name too.
  for (int tries = 0; tries < 5000; ++tries) {
    name = "e" + std::to_string(f.random.next(1, 1000));
    if (!f.hasEmitter(name)) break;
  }
  // A name space of 1000 that is all taken: a name beyond it rather than replacing a burst.
  for (int n = 1001; f.hasEmitter(name); ++n) name = "e" + std::to_string(n);
  const bool stars = kind_ == BurstKind::Stars;
  auto obj = f.createEmitter(name, 0, 0, 0, false);
  if (!obj) return nullptr;
  obj->x = x;
  // Stars sit 80 further along y, drop the done callback and return null even though the burst has
  // started; for other kinds null means that no emitter was made.
  obj->y = stars ? y + 80 : y;
  f.attach(name, spec(kind_).name, spec(kind_).count, 0, 0);
  // Listed before the start, so uninit can find the emitter from its first moment.
  live_.push_back(name);
  f.setListener(name, [this, name, done = stars ? std::function<void()>() : std::move(done)](const std::string&) {
    Facility& fac = Facility::shared();
    fac.stop(name);
    fac.remove(name);
    std::erase(live_, name);
    // Called last, when the name has already left live_, so the callback may start another burst
    // through this object.
    if (done) done();
  });
  f.start(name, particles::Mode::Burst);
  return stars ? nullptr : obj;
}

void EffectBurst::uninit() {
  task_.stop();
  Facility& f = Facility::shared();
  for (const auto& name : live_)
    if (f.hasEmitter(name)) f.remove(name);
  live_.clear();
}

std::shared_ptr<SmokePlume> SmokePlume::create() {
  std::shared_ptr<SmokePlume> p(new SmokePlume());
  ParticleKind k;
  k.image = "res/images/particle_smoke.png";
  k.imageWidth = k.imageHeight = 68;
  k.lifetime = 4000;
  k.weight = -0.02;
  k.directionSpread = 90;
  k.startSpeed = 10;
  k.speedSpread = 30;
  k.rotationSpread = 360;
  k.rotationChange = 30;
  k.alphaStart = 0;
  k.alphaPeak = 1;
  // At 0.6 a second the smoke needs about 1.7 seconds to reach full alpha, against 160 ms for a
  // burst to reach its peak.
  k.fadeInSpeed = 0.6;
  k.fadeOutSpeed = -2;
  k.fadeOutDelay = 1400;
  k.scaleStart = 0.75;
  k.scaleSpread = 0.75;
  k.emissionRadius = 10;
  k.killOutsideScreen = false;
  Facility::shared().registerKind("smoke", k);
  p->task_.start(advanceFacility);
  return p;
}

GroupPtr SmokePlume::newEmitter(const std::string& id, double x, double y) {
  Facility& f = Facility::shared();
  // The id is the only part that varies (\"3\" gives \"emitter_smoke3\"), so plumes that run
  // together need different ids.
  const std::string name = "emitter_smoke" + id;
  names_.push_back(name);
  // These sizes serve when no engine exists; Engine::current() is asked only after that check.
  double w = 640, h = 1136;
  if (Engine::exists()) w = Engine::current().contentSize().width, h = Engine::current().contentSize().height;
  auto obj = f.createEmitter(name, w, h, 0, true);
  if (!obj) return nullptr;
  obj->x = x;
  obj->y = y;
  f.attach(name, "smoke", 3, 9999, 0);
  f.setListener(name, [](const std::string&) {});
  f.start(name, particles::Mode::Continuous);
  return obj;
}

void SmokePlume::uninit() {
  // The task stops before cleanUp, so this plume no longer advances the Facility afterwards.
  task_.stop();
  Facility::shared().cleanUp();
}

}  // namespace qm
