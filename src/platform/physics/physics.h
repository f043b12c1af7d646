#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {
class DisplayObject;
}

// 2D physics over Box2D in content units (y down, degrees clockwise). The world converts at a
// scale of pixels per metre (180 by default) and pulls with standard gravity, 9.8 m/s²
// downward. Collision events are gathered during a step and delivered after it, so a listener
// may add, move or remove bodies.
namespace qm::physics {

using BodyId = std::uint64_t;  // 0 is never a body; ids of removed bodies are not reused

enum class BodyType { Static, Kinematic, Dynamic };

struct Material {
  float density = 1.0f;
  float friction = 0.3f;
  float bounce = 0.0f;
};

// A fixture, in content units relative to the body's origin.
struct Shape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  float left = 0, top = 0, right = 0, bottom = 0;  // Box
  float radius = 0, centerX = 0, centerY = 0;       // Circle
  std::optional<Material> material;                 // the body's material when not set

  static Shape box(float left, float top, float right, float bottom,
                   std::optional<Material> material = std::nullopt);
  static Shape circle(float radius, float centerX = 0, float centerY = 0,
                      std::optional<Material> material = std::nullopt);
};

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  float x = 0, y = 0;   // content units
  float rotation = 0;   // degrees
  std::vector<Shape> shapes;
  Material material;
  bool isSensor = false;  // reports contacts but does not push
  std::string id;         // named to the other body in its collision events
};

enum class CollisionPhase { Began, Ended };

struct Collision {
  CollisionPhase phase = CollisionPhase::Began;
  BodyId self = 0;
  BodyId other = 0;
  std::string otherId;  // the other body's `id`
};

using CollisionListener = std::function<void(const Collision&)>;

struct Vec {
  float x = 0, y = 0;
};

class World final {
 public:
  explicit World(float pixelsPerMeter = 180.0f);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Pixels per metre. Only takes effect while the world has no bodies (as on a device).
  void setScale(float pixelsPerMeter);
  [[nodiscard]] float scale() const { return scale_; }
  // Metres per second squared, y down.
  void setGravity(float x, float y);

  void start();
  void pause();
  [[nodiscard]] bool isRunning() const { return running_; }

  // Advances the simulation (once per frame while running), then delivers collisions.
  void step(float seconds = 1.0f / 60.0f);

  BodyId addBody(const BodyDef& def);
  // Safe for unknown or removed ids, and inside a collision listener.
  void removeBody(BodyId body);
  void clear();
  [[nodiscard]] bool hasBody(BodyId body) const;
  [[nodiscard]] std::size_t bodyCount() const;

  void setCollisionListener(BodyId body, CollisionListener listener);

  // Makes a display object the body's picture: a change of the object's x, y or rotation (in
  // its parent's units) moves the body before the next step, and a moving body moves the object
  // after it. A body whose object has been released is removed.
  void bind(BodyId body, const std::shared_ptr<DisplayObject>& object);

  [[nodiscard]] std::optional<Vec> position(BodyId body) const;
  [[nodiscard]] float rotation(BodyId body) const;  // degrees
  // Moves a body at once (static bodies too: pillars follow their display objects).
  void setPosition(BodyId body, float x, float y);
  void setRotation(BodyId body, float degrees);
  // Content units per second.
  [[nodiscard]] Vec linearVelocity(BodyId body) const;
  void setLinearVelocity(BodyId body, float vx, float vy);
  // 1 pulls the body with the world's gravity, 0 lets it float.
  void setGravityScale(BodyId body, float scale);

 private:
  void syncFromObjects();
  void syncToObjects();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  float scale_;
  bool running_ = false;
};

// The game's one world (the engine steps it once per frame while it runs).
[[nodiscard]] World& sharedWorld();

}  // namespace qm::physics
