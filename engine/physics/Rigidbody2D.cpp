/*
 * Keeps a rigid body's settings in the component and mirrors them into its Box2D body whenever one
 * exists. Numeric setters refuse bad values first, then store, then forward, so a setting made
 * without a body is still remembered. Activation and mass go through the world's PhysicsSystem
 * instead of straight to the body.
 */
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/physics/ColliderShapes.hpp"
#include "engine/physics/PhysicsSystem.hpp"

namespace engine {
namespace {

b2Body* bodyOf(const Rigidbody2D& rb) {
  // Null both without an Impl and with an Impl whose body is not made yet, so callers need one
  // test.
  return rb.impl() ? rb.impl()->body : nullptr;
}

// Refuses a non-finite (or, with nonNegative, a negative) value with one log line.
bool accept(const Rigidbody2D& rb, const char* field, float v, bool nonNegative) {
  // NaN and infinities always fail; the sign matters only with nonNegative, so -1 is refused as a
  // mass but accepted as a gravity scale.
  if (std::isfinite(v) && (!nonNegative || v >= 0)) return true;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  logBadField(rb.gameObject(), std::string("Rigidbody2D.") + field, buf,
              nonNegative ? "must be zero or a positive number" : "must be a finite number");
  return false;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::onActiveChanged(bool nowActive) {
  PhysicsSystem* sys = PhysicsSystem::of(gameObject().world());
  if (!sys) return;
  if (nowActive)
    sys->bodyOn(*this);
  else
    sys->bodyOff(*this);
}

void Rigidbody2D::setBodyType(BodyType t) {
  if (int(t) < 0 || int(t) > 2) {
    logBadField(gameObject(), "Rigidbody2D.bodyType", std::to_string(int(t)),
                "must be 0 (dynamic), 1 (kinematic) or 2 (static)");
    return;
  }
  if (t == type_) return;
  type_ = t;
  if (b2Body* b = bodyOf(*this)) {
    b->SetType(t == BodyType::Dynamic     ? b2_dynamicBody
               : t == BodyType::Kinematic ? b2_kinematicBody
                                          : b2_staticBody);
    b->SetAwake(true);
    // Box2D recomputes mass from the fixtures when the type changes, so the component's own mass
    // has to be applied again afterwards.
    PhysicsSystem::of(gameObject().world())->applyMass(*this);
  }
}

Vec2 Rigidbody2D::velocity() const {
  if (b2Body* b = bodyOf(*this)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  return pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  // Both components are checked before anything is stored, so one bad component leaves the old
  // velocity whole.
  if (!accept(*this, "velocity.x", v.x, false) || !accept(*this, "velocity.y", v.y, false)) return;
  pendingVelocity_ = v;
  if (b2Body* b = bodyOf(*this)) {
    b->SetLinearVelocity({v.x, v.y});
    // A zero velocity does not wake a sleeping body.
    if (v.x != 0 || v.y != 0) b->SetAwake(true);
  }
}

void Rigidbody2D::setGravityScale(float g) {
  if (!accept(*this, "gravityScale", g, false)) return;
  gravityScale_ = g;
  if (b2Body* b = bodyOf(*this)) {
    b->SetGravityScale(g);
    // Box2D does not wake a body for a new gravity scale, and a sleeping one would go on hanging
    // still.
    b->SetAwake(true);
  }
}

void Rigidbody2D::setFixedRotation(bool f) {
  fixedRotation_ = f;
  if (b2Body* b = bodyOf(*this)) b->SetFixedRotation(f);
}

void Rigidbody2D::setMass(float m) {
  if (!accept(*this, "mass", m, true)) return;
  mass_ = m;
  if (PhysicsSystem* sys = PhysicsSystem::of(gameObject().world())) sys->applyMass(*this);
}

void Rigidbody2D::setLinearDamping(float d) {
  if (!accept(*this, "linearDamping", d, true)) return;
  damping_ = d;
  if (b2Body* b = bodyOf(*this)) b->SetLinearDamping(d);
}

void Rigidbody2D::setAllowSleep(bool a) {
  allowSleep_ = a;
  // Disallowing sleep also wakes the body in Box2D.
  if (b2Body* b = bodyOf(*this)) b->SetSleepingAllowed(a);
}

bool Rigidbody2D::isAwake() const {
  b2Body* b = bodyOf(*this);
  return b && b->IsAwake();
}

void Rigidbody2D::wakeUp() {
  if (b2Body* b = bodyOf(*this)) b->SetAwake(true);
}

}  // namespace engine
