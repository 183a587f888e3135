#include <array>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsSystem.hpp"

namespace engine {
namespace {

struct Settings {
  Vec2 gravity{0, -9.81f};
  // One row per layer, one bit per other layer, 1 meaning the two may touch. Rows must stay
  // symmetric: PairFilter reads only the row of the first fixture's layer.
  std::array<uint32_t, 32> collides;
  Settings() { collides.fill(~0u); }
};
Settings& settings() {
  static Settings s;
  return s;
}

bool validLayer(int l) {
  return l >= 0 && l < 32;
}

bool finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Closest non-trigger fixture on the ray whose collider is in the mask and does not hold the origin.
class ClosestHit : public b2RayCastCallback {
 public:
  ClosestHit(b2Vec2 origin, int mask) : origin_(origin), mask_(uint32_t(mask)) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = colliderOf(f);
    if (!c || f->IsSensor() || !((mask_ >> c->impl()->layer) & 1u)) return -1;
    // Box2D never reports the shape a ray starts in; a capsule is three fixtures, though, and the
    // origin inside any of them means inside the collider.
    const auto& parts = c->impl()->fixtures;
    if (parts.size() > 1)
      for (b2Fixture* g : parts)
        if (g->TestPoint(origin_)) return -1;
    hit = c;
    point_ = point;
    normal_ = normal;
    fraction_ = fraction;
    return fraction;
  }
  Collider2D* hit = nullptr;
  b2Vec2 point_{0, 0}, normal_{0, 0};
  float fraction_ = 0;

 private:
  b2Vec2 origin_;
  uint32_t mask_;
};

}  // namespace

uint32_t layerCollisionMask(int layer) {
  return validLayer(layer) ? settings().collides[size_t(layer)] : ~0u;
}

Vec2 configuredGravity() {
  return settings().gravity;
}

RaycastHit2D PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  // A zero or non-finite ray hits nothing and never reaches Box2D (which asserts on it).
  if (!finite(origin) || !finite(direction) || !(distance > 0)) return {};
  if (direction.x == 0 && direction.y == 0) return {};
  if (Transform::changes() != queriedChanges_) syncForQuery();
  if (!dirty_.empty()) rebuildDirty();
  // How far along `direction` (in its own units) the ray runs: never past the world's bounds
  // (nothing lies beyond them), so an unlimited ray is no longer than it needs to be; a huge
  // direction gives a tiny factor, never an overflow.
  const float b = Physics2D::kWorldBound;
  float t = Physics2D::kInfinity;
  if (direction.x != 0) t = ((direction.x > 0 ? b : -b) - origin.x) / direction.x;
  if (direction.y != 0) t = std::min(t, ((direction.y > 0 ? b : -b) - origin.y) / direction.y);
  // Its length, scaled first so that a huge direction does not overflow.
  auto lengthOf = [&] {
    float big = std::max(std::fabs(direction.x), std::fabs(direction.y));
    return big * (direction * (1 / big)).length();
  };
  if (std::isfinite(distance)) t = std::min(t, distance / lengthOf());
  if (!(t > 0) || !std::isfinite(t)) return {};
  Vec2 end = origin + direction * t;
  if (end.x == origin.x && end.y == origin.y) return {};
  ClosestHit cb({origin.x, origin.y}, layerMask);
  world_.RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
  if (!cb.hit) return {};
  RaycastHit2D h;
  h.collider = cb.hit;
  h.point = {cb.point_.x, cb.point_.y};
  h.normal = {cb.normal_.x, cb.normal_.y};
  h.distance = cb.fraction_ * t * lengthOf();
  return h;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  if (!World::hasCurrent()) return {};
  PhysicsSystem* sys = PhysicsSystem::of(World::current());
  return sys ? sys->raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Vec2 Physics2D::gravity() {
  return settings().gravity;
}

void Physics2D::setGravity(Vec2 g) {
  if (!finite(g)) {
    log("Physics: gravity " + std::to_string(g.x) + ", " + std::to_string(g.y) + " is not finite; refused");
    return;
  }
  settings().gravity = g;
  for (PhysicsSystem* s : PhysicsSystem::all()) s->world().SetGravity({g.x, g.y});
}

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
  if (!validLayer(a) || !validLayer(b)) {
    log("Physics: ignoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
        "): layers are 0 to 31; refused");
    return;
  }
  auto& m = settings().collides;
  // Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
  auto set = [ignore](uint32_t& row, int bit) { row = ignore ? row & ~(1u << bit) : row | (1u << bit); };
  set(m[size_t(a)], b);
  set(m[size_t(b)], a);
  for (PhysicsSystem* s : PhysicsSystem::all()) s->refilterAll();
}

bool Physics2D::getIgnoreLayerCollision(int a, int b) {
  if (!validLayer(a) || !validLayer(b)) return false;
  return !((settings().collides[size_t(a)] >> b) & 1u);
}

void installPhysics(World& w) {
  if (PhysicsSystem::of(w)) return;
  auto s = std::make_unique<PhysicsSystem>(w);
  PhysicsSystem* sys = s.get();
  w.addSystem(std::move(s));
  // Components made before the system existed join now.
  for (GameObject* g : w.allObjects()) {
    if (g->destroyPending()) continue;
    for (auto& c : g->components()) {
      if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
      // Bodies go in a pass of their own, so the colliders built in the second pass find them
      // ready to attach to.
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) sys->bodyOn(*rb);
    }
  }
  for (GameObject* g : w.allObjects()) {
    if (g->destroyPending()) continue;
    for (auto& c : g->components()) {
      if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
      if (auto* col = dynamic_cast<Collider2D*>(c.get())) sys->colliderOn(*col);
    }
  }
}

Transform& Collision2D::transform() const {
  return gameObject->transform();
}

const std::string& Collision2D::tag() const {
  return gameObject->tag();
}

Transform* RaycastHit2D::transform() const {
  return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
