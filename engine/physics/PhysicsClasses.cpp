// Scene-file names, fields and settings of the physics components.
#include <functional>

#include "engine/core/Registry.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {
namespace {

// A field reached through a getter and a setter member of T (or of a base of T).
template <class F, class T, class G, class S>
void prop(ClassBuilder<T>& b, const char* name, G getter, S setter) {
  b.template property<F>(name, std::mem_fn(getter), std::mem_fn(setter));
}

template <class T>
ClassBuilder<T>& colliderFields(ClassBuilder<T>& b) {
  prop<bool>(b, "isTrigger", &Collider2D::isTrigger, &Collider2D::setTrigger);
  prop<float>(b, "friction", &Collider2D::friction, &Collider2D::setFriction);
  prop<float>(b, "bounciness", &Collider2D::bounciness, &Collider2D::setBounciness);
  prop<Vec2>(b, "offset", &Collider2D::offset, &Collider2D::setOffset);
  return b;
}

ClassInfo rigidbody() {
  ClassBuilder<Rigidbody2D> b("Rigidbody2D");
  b.property<BodyType>("bodyType", std::mem_fn(&Rigidbody2D::bodyType),
                       std::mem_fn(&Rigidbody2D::setBodyType), {"Dynamic", "Kinematic", "Static"});
  prop<float>(b, "gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale);
  prop<bool>(b, "fixedRotation", &Rigidbody2D::fixedRotation, &Rigidbody2D::setFixedRotation);
  prop<float>(b, "mass", &Rigidbody2D::mass, &Rigidbody2D::setMass);
  prop<float>(b, "linearDamping", &Rigidbody2D::linearDamping, &Rigidbody2D::setLinearDamping);
  prop<bool>(b, "allowSleep", &Rigidbody2D::allowSleep, &Rigidbody2D::setAllowSleep);
  return b.build();
}

ClassInfo box() {
  ClassBuilder<BoxCollider2D> b("BoxCollider2D");
  colliderFields(b);
  prop<Vec2>(b, "size", &BoxCollider2D::size, &BoxCollider2D::setSize);
  prop<float>(b, "edgeRadius", &BoxCollider2D::edgeRadius, &BoxCollider2D::setEdgeRadius);
  return b.build();
}

ClassInfo circle() {
  ClassBuilder<CircleCollider2D> b("CircleCollider2D");
  colliderFields(b);
  prop<float>(b, "radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);
  return b.build();
}

ClassInfo capsule() {
  ClassBuilder<CapsuleCollider2D> b("CapsuleCollider2D");
  colliderFields(b);
  prop<Vec2>(b, "size", &CapsuleCollider2D::size, &CapsuleCollider2D::setSize);
  return b.build();
}

ClassInfo polygon() {
  ClassBuilder<PolygonCollider2D> b("PolygonCollider2D");
  colliderFields(b);
  prop<std::vector<Vec2>>(b, "points", &PolygonCollider2D::points, &PolygonCollider2D::setPoints);
  return b.build();
}

ClassInfo edge() {
  ClassBuilder<EdgeCollider2D> b("EdgeCollider2D");
  colliderFields(b);
  prop<std::vector<Vec2>>(b, "points", &EdgeCollider2D::points, &EdgeCollider2D::setPoints);
  prop<bool>(b, "loop", &EdgeCollider2D::loop, &EdgeCollider2D::setLoop);
  prop<bool>(b, "oneSided", &EdgeCollider2D::oneSided, &EdgeCollider2D::setOneSided);
  prop<float>(b, "edgeRadius", &EdgeCollider2D::edgeRadius, &EdgeCollider2D::setEdgeRadius);
  return b.build();
}

}  // namespace

void registerPhysicsClasses(Registry& r) {
  r.add(rigidbody());
  r.add(box());
  r.add(circle());
  r.add(capsule());
  r.add(polygon());
  r.add(edge());
}

}  // namespace engine
