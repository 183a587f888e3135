/*
 * Holds the colliders' setters and their link to the physics system. A setter stores the value and
 * calls markDirty(), which passes the change on only while the collider is live. Friction and
 * bounciness are checked here, whereas sizes, radii, points and offsets are stored as given and
 * judged when the shapes are built.
 */
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/ColliderShapes.hpp"
#include "engine/physics/PhysicsSystem.hpp"

namespace engine {

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::onActiveChanged(bool nowActive) {
  PhysicsSystem* sys = PhysicsSystem::of(gameObject().world());
  if (!sys) return;
  if (nowActive)
    sys->colliderOn(*this);
  else
    sys->colliderOff(*this);
}

void Collider2D::markDirty() {
  // A collider that is not live just keeps the new value in its field.
  if (!impl_ || !impl_->live) return;
  if (PhysicsSystem* sys = PhysicsSystem::of(gameObject().world())) sys->markDirty(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // While live, the body recorded for it answers; otherwise the object hierarchy is searched on
  // each call.
  if (impl_ && impl_->live) return impl_->rb;
  return gameObject().getComponentInParent<Rigidbody2D>();
}

void Collider2D::setTrigger(bool t) {
  if (t == trigger_) return;
  trigger_ = t;
  markDirty();
}

void Collider2D::setFriction(float f) {
  // isfinite also catches NaN, which `f < 0` would let through. On refusal the old value stays.
  if (!std::isfinite(f) || f < 0) {
    logBadField(gameObject(), std::string(kindName()) + ".friction", std::to_string(f),
                "must be zero or a positive number");
    return;
  }
  friction_ = f;
  markDirty();
}

void Collider2D::setBounciness(float b) {
  if (!std::isfinite(b) || b < 0) {
    logBadField(gameObject(), std::string(kindName()) + ".bounciness", std::to_string(b),
                "must be zero or a positive number");
    return;
  }
  bounciness_ = b;
  markDirty();
}

void Collider2D::setOffset(Vec2 o) {
  offset_ = o;
  markDirty();
}

void BoxCollider2D::setSize(Vec2 s) {
  size_ = s;
  markDirty();
}

void BoxCollider2D::setEdgeRadius(float r) {
  edgeRadius_ = r;
  markDirty();
}

void CircleCollider2D::setRadius(float r) {
  radius_ = r;
  markDirty();
}

void CapsuleCollider2D::setSize(Vec2 s) {
  // Setting an unchanged size every frame thus costs no rebuild.
  if (s == size_) return;
  size_ = s;
  markDirty();
}

void PolygonCollider2D::setPoints(std::vector<Vec2> p) {
  points_ = std::move(p);
  markDirty();
}

void EdgeCollider2D::setPoints(std::vector<Vec2> p) {
  points_ = std::move(p);
  markDirty();
}

void EdgeCollider2D::setLoop(bool l) {
  loop_ = l;
  markDirty();
}

void EdgeCollider2D::setOneSided(bool o) {
  oneSided_ = o;
  markDirty();
}

void EdgeCollider2D::setEdgeRadius(float r) {
  edgeRadius_ = r;
  markDirty();
}

}  // namespace engine
