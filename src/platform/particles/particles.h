#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/display/group.h"

// The particle facility: named particle kinds, named emitters that are placed, given a kind,
// started in one-burst or continuous mode, stopped and deleted, and an advance once per frame.
// Units: content units, milliseconds for times, units (or degrees, or alpha/scale) per second
// for speeds. Direction 0 is straight up, angles clockwise.
namespace qm::particles {

struct ParticleKind {
  std::string image;          // a path; "res/..." names a file of the resource tree
  double imageWidth = 32, imageHeight = 32;
  double lifetime = 1000;     // ms
  double weight = 0;          // downward pull (negative lifts), × kWeightPull units/s²
  double directionSpread = 0; // degrees around the emitter's direction
  double startSpeed = 0;      // units/s
  double speedSpread = 0;     // up to this much faster
  double speedChange = 0;     // units/s per second
  double rotationSpread = 0;  // initial rotation up to this many degrees
  double rotationChange = 0;  // degrees/s
  bool faceDirection = false; // turn to the direction of travel
  double alphaStart = 1, alphaPeak = 1;
  double fadeInSpeed = 0;     // alpha/s toward alphaPeak; 0 starts at alphaStart and stays
  double fadeOutDelay = -1;   // ms after birth; < 0 never fades out
  double fadeOutSpeed = 0;    // alpha/s (negative); the particle dies at alpha 0
  double scaleStart = 1;
  double scaleSpread = 0;     // up to this much larger
  double scalePeak = 0;       // 0: no scale-in
  double scaleInSpeed = 0;    // scale/s toward scalePeak
  double scaleOutDelay = -1;  // ms after birth; < 0 never
  double scaleOutSpeed = 0;   // scale/s after the delay
  double emissionRadius = 0;  // particles start within this distance of the emitter
  bool killOutsideScreen = true;
};

constexpr double kWeightPull = 600;

enum class Mode { Burst, Continuous };

// Told once when a burst is over (every particle gone and nothing more to emit).
using EmitterListener = std::function<void(const std::string& emitterName)>;

class Facility final {
 public:
  [[nodiscard]] static Facility& shared();

  // Registering a name again replaces the kind (running particles keep their values).
  void registerKind(const std::string& name, const ParticleKind& kind);
  [[nodiscard]] bool hasKind(const std::string& name) const;

  // Makes an emitter and gives its display object (a group the particles live in; the caller
  // inserts it into a layer). A name in use is replaced. `looping`: a continuous emission
  // starts over after its duration.
  std::shared_ptr<Group> createEmitter(const std::string& name, double x = 0, double y = 0,
                                       double rotation = 0, bool looping = false);
  [[nodiscard]] bool hasEmitter(const std::string& name) const;
  [[nodiscard]] std::shared_ptr<Group> emitterObject(const std::string& name) const;
  // Burst: `amount` particles at once. Continuous: `amount` particles a second for
  // `durationMs`, after `delayMs`.
  void attach(const std::string& emitter, const std::string& kind, double amount,
              double durationMs = 0, double delayMs = 0);
  void setListener(const std::string& emitter, EmitterListener listener);
  void start(const std::string& emitter, Mode mode);
  // Stops emitting; particles in flight live on.
  void stop(const std::string& emitter);
  // Removes the emitter, its particles and its display object from the tree.
  void remove(const std::string& emitter);
  // Every emitter and every kind.
  void cleanUp();

  // Advances every emitter to engine time `nowMs`; repeated calls at the same time do nothing,
  // so several owners may each ask once per frame. An emitter whose display object was put on
  // the engine's stage and has left it is deleted without a report.
  void advance(double nowMs);
  // At the engine's current time (nothing without an engine).
  void advance();

  [[nodiscard]] std::size_t particleCount(const std::string& emitter) const;
  [[nodiscard]] std::size_t emitterCount() const { return emitters_.size(); }

  // The facility's own random stream, so particles never shift the game's.
  Random random{0x5eed};

 private:
  struct Particle;
  struct Emitter;
  void step(Emitter& e, double dtMs);
  void emit(Emitter& e, int count);

  std::map<std::string, std::shared_ptr<const ParticleKind>> kinds_;
  std::map<std::string, std::shared_ptr<Emitter>> emitters_;
  double now_ = -1;
};

}  // namespace qm::particles
