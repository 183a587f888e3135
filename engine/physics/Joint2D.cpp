/*
 * Keeps the settings of the 2D joints and passes changes to the PhysicsSystem of the object's
 * world. A setter stores its value and marks the joint dirty, leaving the live Box2D joint
 * untouched until the system rebuilds it. Float setters first refuse NaN and infinity, so the
 * previous value stays. The angle and translation readers query the live joint instead of the
 * stored fields.
 */
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/physics/ColliderShapes.hpp"
#include "engine/physics/PhysicsSystem.hpp"

namespace engine {
namespace {

// Logs under the scene field name, such as "HingeJoint2D.lowerAngle"; callers must return on
// false, before storing.
bool finiteOrLogged(const Joint2D& j, const char* field, float v) {
  if (std::isfinite(v)) return true;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  logBadField(j.gameObject(), std::string(j.kindName()) + "." + field, buf, "must be a finite number");
  return false;
}

}  // namespace

Joint2D::Joint2D() = default;
Joint2D::~Joint2D() = default;

void Joint2D::onActiveChanged(bool nowActive) {
  PhysicsSystem* sys = PhysicsSystem::of(gameObject().world());
  if (!sys) return;
  if (nowActive)
    sys->jointOn(*this);
  else
    sys->jointOff(*this);
}

void Joint2D::markDirty() {
  if (PhysicsSystem* sys = PhysicsSystem::of(gameObject().world())) sys->markDirty(*this);
}

void Joint2D::setConnectedBody(Rigidbody2D* rb) {
  connected_ = Ref<Rigidbody2D>(rb);
  // Tells a joint to the world (null passed here) from one whose body has since gone, as
  // connected_ reads null in both cases.
  connectedSet_ = rb != nullptr;
  markDirty();
}

void Joint2D::setAnchor(Vec2 a) {
  // Both parts must pass before either is stored; a bad x skips the y check, so one line is
  // logged.
  if (!finiteOrLogged(*this, "anchor.x", a.x) || !finiteOrLogged(*this, "anchor.y", a.y)) return;
  anchor_ = a;
  markDirty();
}

void Joint2D::setEnableCollision(bool e) {
  enableCollision_ = e;
  markDirty();
}

void Joint2D::setUseLimits(bool u) {
  useLimits_ = u;
  markDirty();
}

void HingeJoint2D::setLowerAngle(float a) {
  if (!finiteOrLogged(*this, "lowerAngle", a)) return;
  lower_ = a;
  markDirty();
}

void HingeJoint2D::setUpperAngle(float a) {
  if (!finiteOrLogged(*this, "upperAngle", a)) return;
  upper_ = a;
  markDirty();
}

float HingeJoint2D::angle() const {
  // The cast relies on a hinge's impl holding a revolute joint.
  auto* j = impl() && impl()->joint ? static_cast<b2RevoluteJoint*>(impl()->joint) : nullptr;
  return j ? j->GetJointAngle() * kRadToDeg : 0.f;
}

void SliderJoint2D::setLowerTranslation(float t) {
  if (!finiteOrLogged(*this, "lowerTranslation", t)) return;
  lower_ = t;
  markDirty();
}

void SliderJoint2D::setUpperTranslation(float t) {
  if (!finiteOrLogged(*this, "upperTranslation", t)) return;
  upper_ = t;
  markDirty();
}

float SliderJoint2D::translation() const {
  auto* j = impl() && impl()->joint ? static_cast<b2PrismaticJoint*>(impl()->joint) : nullptr;
  return j ? j->GetJointTranslation() : 0.f;
}

}  // namespace engine
