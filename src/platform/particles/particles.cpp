/*
 * Simulates named particle emitters and shows each particle as an Image inside its emitter's
 * Group. An emitter is created, given a kind and amounts by attach(), and set going by start();
 * advance() then measures the time passed and has step() emit, move and retire particles.
 * Listeners are called after all emitters have been stepped. Kinds are looked up by name at the
 * moment of emission, so a kind must be registered by then or no particles appear.
 */
#include "platform/particles/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/display/image.h"
#include "platform/files/files.h"

namespace qm::particles {
namespace {

// Multiplying turns degrees into radians, dividing turns them back.
constexpr double kRadians = std::numbers::pi / 180.0;

// A path such as res/a.png is looked up as a.png among the resources. Other paths, and those that
// cannot be resolved, come back unchanged.
std::string resolveImage(const std::string& path) {
  constexpr std::string_view prefix = "res/";
  if (path.rfind(prefix, 0) == 0) {
    if (auto p = files::pathFor(path.substr(prefix.size()), files::BaseDir::Resources))
      return p->string();
  }
  return path;
}

}  // namespace

// Shares ownership of its kind, so registering the name again or clearing the kinds does not
// disturb living particles. Position is relative to the emitter's group, and speeds are per
// second.
struct Facility::Particle {
  std::shared_ptr<const ParticleKind> kind;
  std::shared_ptr<Image> image;
  double age = 0;  // ms
  double x = 0, y = 0, vx = 0, vy = 0, speed = 0, direction = 0;
  double rotation = 0, alpha = 1, scale = 1;
  bool dead = false;
};

struct Facility::Emitter {
  std::string name;
  std::shared_ptr<Group> object;
  double rotation = 0;
  bool looping = false;
  std::string kindName;
  double amount = 0, durationMs = 0, delayMs = 0;
  EmitterListener listener;
  Mode mode = Mode::Burst;
  // Stays set once started, so that living particles go on moving after emitting has turned false.
  // reported limits the listener to one call per start.
  bool running = false;
  bool emitting = false;
  bool reported = false;
  bool wasOnStage = false;
  double clock = 0;    // ms since start
  double owed = 0;     // fractional particles of continuous emission
  std::vector<Particle> particles;
};

Facility& Facility::shared() {
  static Facility f;
  return f;
}

void Facility::registerKind(const std::string& name, const ParticleKind& kind) {
  kinds_[name] = std::make_shared<const ParticleKind>(kind);
}

bool Facility::hasKind(const std::string& name) const { return kinds_.count(name) != 0; }

std::shared_ptr<Group> Facility::createEmitter(const std::string& name, double x, double y,
                                               double rotation, bool looping) {
  // A second emitter of the same name replaces the first, whose group and images leave the
  // display.
  remove(name);
  auto e = std::make_shared<Emitter>();
  e->name = name;
  e->object = Group::create();
  e->object->id = name;
  e->object->x = x;
  e->object->y = y;
  e->rotation = rotation;
  e->looping = looping;
  emitters_[name] = e;
  return e->object;
}

bool Facility::hasEmitter(const std::string& name) const { return emitters_.count(name) != 0; }

std::shared_ptr<Group> Facility::emitterObject(const std::string& name) const {
  auto it = emitters_.find(name);
  return it == emitters_.end() ? nullptr : it->second->object;
}

void Facility::attach(const std::string& emitter, const std::string& kind, double amount,
                      double durationMs, double delayMs) {
  auto it = emitters_.find(emitter);
  if (it == emitters_.end()) return;
  it->second->kindName = kind;
  it->second->amount = std::max(0.0, amount);
  it->second->durationMs = std::max(0.0, durationMs);
  it->second->delayMs = std::max(0.0, delayMs);
}

void Facility::setListener(const std::string& emitter, EmitterListener listener) {
  if (auto it = emitters_.find(emitter); it != emitters_.end())
    it->second->listener = std::move(listener);
}

// Starting again counts the delay anew and allows another report; particles still alive are kept.
void Facility::start(const std::string& emitter, Mode mode) {
  auto it = emitters_.find(emitter);
  if (it == emitters_.end()) return;
  Emitter& e = *it->second;
  e.mode = mode;
  e.running = true;
  e.emitting = true;
  e.reported = false;
  e.clock = 0;
  e.owed = 0;
}

// Ends emission only: living particles run their course, and the listener hears when the last is
// gone. A looping continuous emitter does not report even then.
void Facility::stop(const std::string& emitter) {
  if (auto it = emitters_.find(emitter); it != emitters_.end()) it->second->emitting = false;
}

void Facility::remove(const std::string& emitter) {
  auto it = emitters_.find(emitter);
  if (it == emitters_.end()) return;
  // Keeps the emitter alive past the erase. The name passed in may be the map's own key, as from
  // cleanUp(), so it must not be used after that.
  std::shared_ptr<Emitter> e = it->second;
  emitters_.erase(it);
  e->object->removeAll();
  e->object->removeSelf();
}

void Facility::cleanUp() {
  while (!emitters_.empty()) remove(emitters_.begin()->first);
  kinds_.clear();
}

std::size_t Facility::particleCount(const std::string& emitter) const {
  auto it = emitters_.find(emitter);
  return it == emitters_.end() ? 0 : it->second->particles.size();
}

void Facility::advance() {
  if (Engine::exists()) advance(Engine::current().timeMs());
}

void Facility::advance(double nowMs) {
  // With now_ at 1000 and a call at 1016, dt is 16. A later call at 5 resets now_ to 5, gives a dt
  // of 0 and moves nothing.
  if (now_ < 0 || nowMs < now_) now_ = nowMs;  // the first call (or a new clock) sets the start
  double dt = nowMs - now_;
  now_ = nowMs;
  if (dt <= 0) return;

  const DisplayObject* stage = Engine::exists() ? &Engine::current().stage() : nullptr;
  std::vector<std::string> orphans, over;
  // Copy: listeners and removals change the map.
  auto emitters = emitters_;
  for (auto& [name, e] : emitters) {
    bool onStage = stage != nullptr && e->object->root() == stage;
    if (onStage) e->wasOnStage = true;
    // An emitter that has not yet been on the stage is kept and stepped; only one that was there
    // and left is dropped.
    if (e->wasOnStage && !onStage) {
      orphans.push_back(name);
      continue;
    }
    if (!e->running) continue;
    step(*e, dt);
    bool finished = e->mode == Mode::Burst || !e->looping;
    if (finished && !e->emitting && e->particles.empty() && !e->reported) {
      e->reported = true;
      over.push_back(name);
    }
  }
  for (const std::string& name : orphans) {
    auto it = emitters_.find(name);
    if (it != emitters_.end()) emitters_.erase(it);  // its object left with its owner's layer
  }
  for (const std::string& name : over) {
    auto it = emitters.find(name);
    // Taken from the copy, so a listener may remove its own emitter while running, and an emitter
    // removed by an earlier listener still reports.
    if (it != emitters.end() && it->second->listener) it->second->listener(name);
  }
}

void Facility::emit(Emitter& e, int count) {
  auto kindIt = kinds_.find(e.kindName);
  if (kindIt == kinds_.end()) return;
  const auto& kind = kindIt->second;
  std::string file = resolveImage(kind->image);
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.kind = kind;
    // The spread is centred on the emitter's rotation: rotation 90, spread 40 and a draw of 0.25
    // give 80.
    p.direction = e.rotation + (random.next() - 0.5) * kind->directionSpread;
    p.speed = kind->startSpeed + random.next() * kind->speedSpread;
    if (kind->emissionRadius > 0) {
      double a = random.next() * 2 * std::numbers::pi;
      // The square root spreads points evenly over the disc instead of crowding the centre: for
      // radius 10, a draw of 0.25 gives 5, the circle holding a quarter of the area.
      double r = kind->emissionRadius * std::sqrt(random.next());
      p.x = r * std::cos(a);
      p.y = r * std::sin(a);
    }
    p.rotation = random.next() * kind->rotationSpread;
    p.alpha = kind->alphaStart;
    p.scale = kind->scaleStart + random.next() * kind->scaleSpread;
    // Direction 0 gives vy = -speed, up where y grows downwards, and 90 gives vx = speed.
    p.vx = p.speed * std::sin(p.direction * kRadians);
    p.vy = -p.speed * std::cos(p.direction * kRadians);
    p.image = Image::create(file, kind->imageWidth, kind->imageHeight);
    e.object->insert(p.image);
    e.particles.push_back(std::move(p));
  }
}

void Facility::step(Emitter& e, double dtMs) {
  double dt = dtMs / 1000.0;
  e.clock += dtMs;

  if (e.emitting && e.clock >= e.delayMs) {
    if (e.mode == Mode::Burst) {
      // Rounded to the nearest whole, so 2.5 emits 3, and done once per start.
      emit(e, static_cast<int>(std::lround(e.amount)));
      e.emitting = false;
    } else {
      double active = e.clock - e.delayMs;
      if (e.durationMs > 0 && active > e.durationMs) {
        if (e.looping) {
          // The delay is not repeated: with delay 500, duration 1000 and clock 1620, active is
          // 1120 and the clock goes back to 620. A duration of 0 emits until stopped.
          e.clock = e.delayMs + std::fmod(active, e.durationMs);
        } else {
          e.emitting = false;
        }
      }
      if (e.emitting) {
        // amount is a rate per second here. At 30 and 16 ms a frame owes 0.48, so the third frame
        // reaches 1.44, emits 1 and carries 0.44 over.
        e.owed += e.amount * dt;
        int n = static_cast<int>(e.owed);
        e.owed -= n;
        emit(e, n);
      }
    }
  }

  Bounds screen = Bounds::none();
  if (Engine::exists()) {
    Size s = Engine::current().contentSize();
    screen = {0, 0, static_cast<double>(s.width), static_cast<double>(s.height)};
  }
  // Particles emitted just above are included, so their images are placed and scaled in the same
  // step.
  for (Particle& p : e.particles) {
    const ParticleKind& k = *p.kind;
    p.age += dtMs;
    p.speed = std::max(0.0, p.speed + k.speedChange * dt);
    double len = std::hypot(p.vx, p.vy);
    // Scales the velocity to the new speed and keeps its direction: (3, -4) at speed 10 becomes
    // (6, -8). The test avoids dividing by zero for a particle at rest.
    if (len > 0) {
      p.vx = p.vx / len * p.speed;
      p.vy = p.vy / len * p.speed;
    }
    p.vy += k.weight * kWeightPull * dt;
    // Measured again after the pull, so the next speed change starts from the real speed.
    p.speed = std::hypot(p.vx, p.vy);
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    // The inverse of the formula in emit(): vx 5 and vy 0 give 90 degrees.
    p.rotation = k.faceDirection ? std::atan2(p.vx, -p.vy) / kRadians
                                 : p.rotation + k.rotationChange * dt;
    // Once due, fading out takes over from fading in; a negative delay turns it off. Only a
    // falling alpha kills, so a particle fading in from 0 survives.
    if (k.fadeOutDelay >= 0 && p.age >= k.fadeOutDelay) {
      p.alpha += k.fadeOutSpeed * dt;
      if (p.alpha <= 0 && k.fadeOutSpeed < 0) p.dead = true;
    } else if (k.fadeInSpeed != 0) {
      p.alpha = k.fadeInSpeed > 0 ? std::min(k.alphaPeak, p.alpha + k.fadeInSpeed * dt)
                                  : std::max(k.alphaPeak, p.alpha + k.fadeInSpeed * dt);
    }
    if (k.scaleOutDelay >= 0 && p.age >= k.scaleOutDelay) {
      p.scale += k.scaleOutSpeed * dt;
    } else if (k.scalePeak > 0 && k.scaleInSpeed > 0) {
      // Approaches the peak from either side without passing it: 1.02 shrinking by 0.05 towards 1
      // stops at 1.
      p.scale = p.scale < k.scalePeak ? std::min(k.scalePeak, p.scale + k.scaleInSpeed * dt)
                                      : std::max(k.scalePeak, p.scale - k.scaleInSpeed * dt);
    }
    if (p.age >= k.lifetime || p.scale <= 0) p.dead = true;
    p.alpha = std::clamp(p.alpha, 0.0, 1.0);
    p.image->x = p.x;
    p.image->y = p.y;
    p.image->rotation = p.rotation;
    p.image->alpha = p.alpha;
    p.image->setScale(p.scale);
    if (k.killOutsideScreen && !screen.empty()) {
      // Read after the image was moved and scaled. The particle dies only when wholly outside;
      // touching an edge keeps it.
      Bounds b = p.image->contentBounds();
      if (!b.empty() && (b.xMax < screen.xMin || b.xMin > screen.xMax || b.yMax < screen.yMin ||
                         b.yMin > screen.yMax))
        p.dead = true;
    }
  }
  // Images must leave the group before their particles are erased, or the group would go on
  // holding them.
  for (Particle& p : e.particles) {
    if (p.dead) p.image->removeSelf();
  }
  std::erase_if(e.particles, [](const Particle& p) { return p.dead; });
}

}  // namespace qm::particles
