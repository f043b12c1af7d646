/*
 * Runs a Box2D world in content units: sizes, positions and velocities are divided by the scale on
 * the way in and multiplied on the way out, and angles change between degrees and radians. A step
 * first copies changes made to bound display objects into their bodies, simulates, copies the
 * results back, and then hands the noted contacts to listeners. The map from id to entry is shared
 * by all of this. Box2D's user data holds just the id, so a contact or a listener can refer to a
 * body that has since been removed.
 */
#include "platform/physics/physics.h"

#include <SDL.h>
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <unordered_map>

#include "platform/display/display_object.h"

namespace qm::physics {
namespace {

// Degrees per radian: multiply a Box2D angle by it, divide degrees by it. 90 degrees becomes about
// 1.571.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// The object is held weakly, so binding does not keep it alive. `bound` tells a body that never
// had an object from one whose object has been released; only the latter is removed.
struct BodyEntry {
  b2Body* body = nullptr;
  std::string id;
  CollisionListener listener;
  bool bound = false;
  std::weak_ptr<DisplayObject> object;
  double syncedX = 0, syncedY = 0, syncedRotation = 0;  // the object's values at the last sync
};

struct PendingContact {
  BodyId a, b;
  std::string idA, idB;  // noted at once: a body may be gone when the contact is delivered
  CollisionPhase phase;
};

// Box2D calls this inside Step (and inside DestroyBody for contacts that end with a body);
// contacts are only noted here and handed out after the step.
class ContactRecorder final : public b2ContactListener {
 public:
  std::vector<PendingContact> pending;
  const std::unordered_map<BodyId, BodyEntry>* bodies = nullptr;

  void BeginContact(b2Contact* contact) override { note(contact, CollisionPhase::Began); }
  void EndContact(b2Contact* contact) override { note(contact, CollisionPhase::Ended); }

 private:
  void note(b2Contact* contact, CollisionPhase phase) {
    BodyId a = contact->GetFixtureA()->GetBody()->GetUserData().pointer;
    BodyId b = contact->GetFixtureB()->GetBody()->GetUserData().pointer;
    if (a != b) pending.push_back({a, b, idOf(a), idOf(b), phase});
  }
  // Gives an empty string when the entry is not in the map. removeBody erases the entry after
  // destroying the body, so contacts ending with it still find its id.
  std::string idOf(BodyId id) const {
    auto it = bodies->find(id);
    return it == bodies->end() ? std::string() : it->second.id;
  }
};

}  // namespace

Shape Shape::box(float left, float top, float right, float bottom,
                 std::optional<Material> material) {
  Shape s;
  s.kind = Kind::Box;
  s.left = left;
  s.top = top;
  s.right = right;
  s.bottom = bottom;
  s.material = material;
  return s;
}

Shape Shape::circle(float radius, float centerX, float centerY, std::optional<Material> material) {
  Shape s;
  s.kind = Kind::Circle;
  s.radius = radius;
  s.centerX = centerX;
  s.centerY = centerY;
  s.material = material;
  return s;
}

// Members are destroyed in reverse order, so the map and the recorder go before the Box2D world
// that points at the recorder. The world's destructor detaches the recorder first.
struct World::Impl {
  b2World world{b2Vec2(0.0f, 9.8f)};
  ContactRecorder contacts;
  std::unordered_map<BodyId, BodyEntry> bodies;
  BodyId lastId = 0;

  Impl() {
    contacts.bodies = &bodies;
    world.SetContactListener(&contacts);
  }

  b2Body* find(BodyId id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.body;
  }
};

World::World(float pixelsPerMeter) : impl_(std::make_unique<Impl>()), scale_(pixelsPerMeter) {}

World::~World() {
  // Contacts ending as the world goes are nobody's business any more.
  impl_->world.SetContactListener(nullptr);
}

// Bodies hold metres converted at the old scale, so a change with bodies present would shift all
// of them in content units. The scale is a divisor, hence zero and negative values are ignored.
void World::setScale(float pixelsPerMeter) {
  if (pixelsPerMeter <= 0) return;
  if (!impl_->bodies.empty()) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "physics: scale kept, bodies exist already");
    return;
  }
  scale_ = pixelsPerMeter;
}

void World::setGravity(float x, float y) { impl_->world.SetGravity(b2Vec2(x, y)); }

void World::start() { running_ = true; }

void World::pause() { running_ = false; }

// Delivery runs even while paused or with zero seconds, so contacts ended by removeBody between
// steps still reach their listeners on the next call.
void World::step(float seconds) {
  if (running_ && seconds > 0) {
    syncFromObjects();
    // 8 velocity and 3 position iterations per step.
    impl_->world.Step(seconds, 8, 3);
    syncToObjects();
  }

  // Take the list first: listeners that remove bodies add "ended" contacts to it.
  std::vector<PendingContact> pending;
  pending.swap(impl_->contacts.pending);
  for (const PendingContact& c : pending) {
    // Both bodies hear of a contact, `a` first. With bodies 1 and 2, body 1 is told of 2, then
    // body 2 is told of 1.
    for (int side = 0; side < 2; ++side) {
      BodyId self = side == 0 ? c.a : c.b;
      BodyId other = side == 0 ? c.b : c.a;
      // Looked up afresh for each side, because the listener called just before may have removed
      // this body. The survivor is still told, with the id noted at contact time.
      auto selfIt = impl_->bodies.find(self);
      if (selfIt == impl_->bodies.end() || !selfIt->second.listener) continue;
      Collision event{c.phase, self, other, side == 0 ? c.idB : c.idA};
      CollisionListener listener = selfIt->second.listener;  // may be replaced while it runs
      listener(event);
    }
  }
}

BodyId World::addBody(const BodyDef& def) {
  b2BodyDef bd;
  bd.type = def.type == BodyType::Static      ? b2_staticBody
            : def.type == BodyType::Kinematic ? b2_kinematicBody
                                              : b2_dynamicBody;
  bd.position.Set(def.x / scale_, def.y / scale_);
  bd.angle = def.rotation / kDegrees;
  // Incremented before use, so the first id is 1 and 0 is never handed out.
  BodyId id = ++impl_->lastId;
  bd.userData.pointer = static_cast<uintptr_t>(id);
  b2Body* body = impl_->world.CreateBody(&bd);

  for (const Shape& s : def.shapes) {
    const Material& m = s.material ? *s.material : def.material;
    b2FixtureDef fd;
    fd.density = m.density;
    fd.friction = m.friction;
    fd.restitution = m.bounce;
    fd.isSensor = def.isSensor;
    b2PolygonShape box;
    b2CircleShape circle;
    if (s.kind == Shape::Kind::Box) {
      // The corners may come in either order. At scale 180, a box from (-90, -45) to (90, 45) gets
      // half sizes of 0.5 and 0.25 m around the body's origin.
      float hw = std::abs(s.right - s.left) / 2 / scale_;
      float hh = std::abs(s.bottom - s.top) / 2 / scale_;
      // A shape without area is left out, but the body is still made, and with no other shape it
      // touches nothing.
      if (hw <= 0 || hh <= 0) continue;
      box.SetAsBox(hw, hh, b2Vec2((s.left + s.right) / 2 / scale_, (s.top + s.bottom) / 2 / scale_),
                   0.0f);
      fd.shape = &box;
    } else {
      if (s.radius <= 0) continue;
      circle.m_radius = s.radius / scale_;
      circle.m_p.Set(s.centerX / scale_, s.centerY / scale_);
      fd.shape = &circle;
    }
    // Box2D clones the shape, so the locals it points to may go out of scope.
    body->CreateFixture(&fd);
  }
  impl_->bodies[id] = {body, def.id, nullptr};
  return id;
}

// Box2D cannot destroy a body during its own step. Listeners run after the step, so they may call
// this.
void World::removeBody(BodyId id) {
  auto it = impl_->bodies.find(id);
  if (it == impl_->bodies.end()) return;
  // Destroying first lets the contacts that end with it note the body's id.
  impl_->world.DestroyBody(it->second.body);
  impl_->bodies.erase(id);
}

void World::clear() {
  while (!impl_->bodies.empty()) removeBody(impl_->bodies.begin()->first);
  // Destroying the bodies noted new "ended" contacts; these and any undelivered ones are dropped.
  // The id counter goes on, so old ids stay unknown.
  impl_->contacts.pending.clear();
}

// The object jumps to the body, not the other way round. Storing the same values as synced keeps
// the next step from taking this for a move by the game. Static bodies place their object here
// too, though steps skip them later.
void World::bind(BodyId id, const std::shared_ptr<DisplayObject>& object) {
  auto it = impl_->bodies.find(id);
  if (it == impl_->bodies.end() || !object) return;
  BodyEntry& e = it->second;
  e.bound = true;
  e.object = object;
  // The object's place is where the body is now.
  object->x = e.body->GetPosition().x * scale_;
  object->y = e.body->GetPosition().y * scale_;
  object->rotation = e.body->GetAngle() * kDegrees;
  e.syncedX = object->x;
  e.syncedY = object->y;
  e.syncedRotation = object->rotation;
}

void World::syncFromObjects() {
  // removeBody erases from the map being walked, so removals wait until the loop has ended.
  std::vector<BodyId> orphans;
  for (auto& [id, e] : impl_->bodies) {
    if (!e.bound) continue;
    auto object = e.object.lock();
    if (!object) {
      orphans.push_back(id);
      continue;
    }
    // Exact comparison works because the synced values are copies of the object's own fields. An
    // untouched object leaves its body alone, so resting bodies may stay asleep.
    if (object->x != e.syncedX || object->y != e.syncedY || object->rotation != e.syncedRotation) {
      e.body->SetTransform(b2Vec2(static_cast<float>(object->x) / scale_,
                                  static_cast<float>(object->y) / scale_),
                           static_cast<float>(object->rotation) / kDegrees);
      // SetTransform does not wake a sleeping body.
      e.body->SetAwake(true);
      e.syncedX = object->x;
      e.syncedY = object->y;
      e.syncedRotation = object->rotation;
    }
  }
  for (BodyId id : orphans) removeBody(id);
}

void World::syncToObjects() {
  for (auto& [id, e] : impl_->bodies) {
    // A step does not move static bodies, so their objects already match.
    if (!e.bound || e.body->GetType() == b2_staticBody) continue;
    if (auto object = e.object.lock()) {
      object->x = e.body->GetPosition().x * scale_;
      object->y = e.body->GetPosition().y * scale_;
      object->rotation = e.body->GetAngle() * kDegrees;
      e.syncedX = object->x;
      e.syncedY = object->y;
      e.syncedRotation = object->rotation;
    }
  }
}

bool World::hasBody(BodyId id) const { return impl_->find(id) != nullptr; }

std::size_t World::bodyCount() const { return impl_->bodies.size(); }

// An unknown id is ignored; an empty function silences the body.
void World::setCollisionListener(BodyId id, CollisionListener listener) {
  auto it = impl_->bodies.find(id);
  if (it != impl_->bodies.end()) it->second.listener = std::move(listener);
}

std::optional<Vec> World::position(BodyId id) const {
  b2Body* b = impl_->find(id);
  if (b == nullptr) return std::nullopt;
  return Vec{b->GetPosition().x * scale_, b->GetPosition().y * scale_};
}

float World::rotation(BodyId id) const {
  b2Body* b = impl_->find(id);
  return b == nullptr ? 0.0f : b->GetAngle() * kDegrees;
}

// Writes body, object and synced values together, so the next sync sees no difference and does not
// move the body again.
void World::setPosition(BodyId id, float x, float y) {
  auto it = impl_->bodies.find(id);
  if (it == impl_->bodies.end()) return;
  b2Body* b = it->second.body;
  b->SetTransform(b2Vec2(x / scale_, y / scale_), b->GetAngle());
  b->SetAwake(true);
  if (auto object = it->second.object.lock()) {
    object->x = it->second.syncedX = x;
    object->y = it->second.syncedY = y;
  }
}

// Position is left as it is, in the body and in the object alike.
void World::setRotation(BodyId id, float degrees) {
  auto it = impl_->bodies.find(id);
  if (it == impl_->bodies.end()) return;
  b2Body* b = it->second.body;
  b->SetTransform(b->GetPosition(), degrees / kDegrees);
  b->SetAwake(true);
  if (auto object = it->second.object.lock()) object->rotation = it->second.syncedRotation = degrees;
}

// An unknown id gives a zero velocity, the same answer as a body at rest; hasBody tells them
// apart.
Vec World::linearVelocity(BodyId id) const {
  b2Body* b = impl_->find(id);
  if (b == nullptr) return {};
  return {b->GetLinearVelocity().x * scale_, b->GetLinearVelocity().y * scale_};
}

void World::setLinearVelocity(BodyId id, float vx, float vy) {
  if (b2Body* b = impl_->find(id)) {
    b->SetLinearVelocity(b2Vec2(vx / scale_, vy / scale_));
    b->SetAwake(true);
  }
}

void World::setGravityScale(BodyId id, float scale) {
  if (b2Body* b = impl_->find(id)) {
    b->SetGravityScale(scale);
    // A sleeping body would not feel the new pull until something else woke it.
    b->SetAwake(true);
  }
}

// Built on the first call, at the default scale; setScale can change that until the first body is
// added.
World& sharedWorld() {
  static World world;
  return world;
}

}  // namespace qm::physics
