// Scene-file names, fields and settings of the physics components, and the checks a scene load
// (and `game --check`) runs so that nothing Box2D would refuse or assert on gets built.
#include <cmath>
#include <functional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/ColliderShapes.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {
namespace {

// A field reached through a getter and a setter member of T (or of a base of T); `rule` refuses
// a scene value the setter would only log.
template <class F, class T, class G, class S>
void prop(ClassBuilder<T>& b, const char* name, G getter, S setter, std::string (*rule)(const F&) = nullptr) {
  // std::mem_fn makes a callable that takes the object as its first argument, so a pointer such as
  // &Collider2D::friction also works on a BoxCollider2D.
  b.template property<F>(name, std::mem_fn(getter), std::mem_fn(setter), rule);
}

std::string finiteNumber(const float& v) {
  return std::isfinite(v) ? "" : "must be a finite number";
}
std::string notNegative(const float& v) {
  // Infinity would pass v >= 0, hence the separate isfinite test. Zero is allowed.
  return std::isfinite(v) && v >= 0 ? "" : "must be zero or a positive number";
}
// Where the object sits, as the physics world would take it.
bool placementOk(const GameObject& g, std::string& field, std::string& error) {
  // Uses world position, so a child with a small local offset is still refused when its parent
  // sits too far out. The limits match those of finitePose in PhysicsSystem.cpp, which at run time
  // disables the body instead; change both together. A position exactly on the bound passes, z is
  // not tested, and field and error are written only on failure.
  Vec3 p = g.transform().position();
  float r = g.transform().rotation();
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(r) &&
      std::fabs(p.x) <= Physics2D::kWorldBound && std::fabs(p.y) <= Physics2D::kWorldBound)
    return true;
  field = "position";
  error = formatVec(p.xy()) + " (rotation " + std::to_string(r) +
          ") is not finite or lies past the world bound of " + std::to_string(int(Physics2D::kWorldBound)) +
          " units";
  return false;
}

const ClassInfo::Limit kColliders{"colliders", Physics2D::kMaxSceneColliders};
const ClassInfo::Limit kBodies{"rigid bodies", Physics2D::kMaxSceneBodies};

template <class T>
ClassBuilder<T>& colliderFields(ClassBuilder<T>& b) {
  prop<bool>(b, "isTrigger", &Collider2D::isTrigger, &Collider2D::setTrigger);
  prop<float>(b, "friction", &Collider2D::friction, &Collider2D::setFriction, notNegative);
  prop<float>(b, "bounciness", &Collider2D::bounciness, &Collider2D::setBounciness, notNegative);
  prop<Vec2>(b, "offset", &Collider2D::offset, &Collider2D::setOffset);
  b.limit(kColliders);
  // The shape at the object's world scale (a child of a body is also measured from its own place,
  // which placementOk bounds).
  b.check([](const T& c, std::string& field, std::string& error) {
    const Transform& t = c.transform();
    ShapeFrame frame;
    // Transform rotations are in degrees and shape frames in radians: 90 becomes about 1.571.
    frame.angle = t.rotation() * kDegToRad;
    frame.scale = t.lossyScale().xy();
    ShapeProblem p;
    // The shape is judged before the placement, so an object with both problems reports the shape.
    if (!checkShape(c, frame, p)) {
      field = p.field;
      error = p.value + ": " + p.problem;
      return false;
    }
    return placementOk(c.gameObject(), field, error);
  });
  return b;
}

ClassInfo rigidbody() {
  ClassBuilder<Rigidbody2D> b("Rigidbody2D");
  // Calls property directly because its last argument is a list of names, where prop passes a rule
  // function.
  b.property<BodyType>("bodyType", std::mem_fn(&Rigidbody2D::bodyType),
                       std::mem_fn(&Rigidbody2D::setBodyType), {"Dynamic", "Kinematic", "Static"});
  // Only finiteness is asked for, so a negative scale is valid: -1 under a gravity of -9.81 pulls
  // the body up at 9.81.
  prop<float>(b, "gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale, finiteNumber);
  prop<bool>(b, "fixedRotation", &Rigidbody2D::fixedRotation, &Rigidbody2D::setFixedRotation);
  // Zero is a meaningful value: applyMass then keeps the mass Box2D works out from the fixtures. A
  // positive value replaces that mass and scales the inertia by the same ratio, so going from 2 to
  // 6 triples it.
  prop<float>(b, "mass", &Rigidbody2D::mass, &Rigidbody2D::setMass, notNegative);
  prop<float>(b, "linearDamping", &Rigidbody2D::linearDamping, &Rigidbody2D::setLinearDamping, notNegative);
  prop<bool>(b, "allowSleep", &Rigidbody2D::allowSleep, &Rigidbody2D::setAllowSleep);
  b.limit(kBodies);
  b.check([](const Rigidbody2D& rb, std::string& field, std::string& error) {
    return placementOk(rb.gameObject(), field, error);
  });
  return b.build();
}

ClassInfo box() {
  ClassBuilder<BoxCollider2D> b("BoxCollider2D");
  colliderFields(b);
  // No rule on this field or the next: the box they describe is judged as a whole, at world scale,
  // by the check that colliderFields added.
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

// Joint fields; the check wants a body on the object and ordered limits.
template <class T>
void jointFields(ClassBuilder<T>& b, const char* lowerName, const char* upperName) {
  // Lambdas stand in for mem_fn here because the field holds a Ref, while the setter takes what
  // r.get() returns. A joint without a connected body is tied by buildJoint to a static ground
  // body, unless connectedSet_ says that one had been set.
  b.template property<Ref<Rigidbody2D>>(
      "connectedBody", [](const T& j) { return Ref<Rigidbody2D>(j.connectedBody()); },
      [](T& j, const Ref<Rigidbody2D>& r) { j.setConnectedBody(r.get()); });
  prop<Vec2>(b, "anchor", &Joint2D::anchor, &Joint2D::setAnchor);
  prop<bool>(b, "enableCollision", &Joint2D::enableCollision, &Joint2D::setEnableCollision);
  prop<bool>(b, "useLimits", &Joint2D::useLimits, &Joint2D::setUseLimits);
  // The lambda keeps the two name pointers, not copies of the text, so callers must pass strings
  // that outlive the builder, as the literals in hinge() and slider() do.
  b.check([lowerName, upperName](const T& j, std::string& field, std::string& error) {
    // Must come before the own-body test: once the object is known to have a body, a null
    // connectedBody can no longer equal it. In the other order, a joint with neither would be
    // reported as connected to itself.
    if (!j.gameObject().template getComponent<Rigidbody2D>()) {
      field = std::string(j.kindName());
      error = "needs a Rigidbody2D on its object";
      return false;
    }
    if (j.connectedBody() == j.gameObject().template getComponent<Rigidbody2D>()) {
      field = std::string(j.kindName()) + ".connectedBody";
      error = "is the object's own body";
      return false;
    }
    float lo, hi;
    // if constexpr compiles only the matching branch, so each joint type needs just its own pair
    // of getters. Any type other than HingeJoint2D falls to the translation pair, so a new kind of
    // joint needs a branch here.
    if constexpr (std::is_same_v<T, HingeJoint2D>) {
      lo = j.lowerAngle();
      hi = j.upperAngle();
    } else {
      lo = j.lowerTranslation();
      hi = j.upperTranslation();
    }
    // Limits that are switched off may be in any order, and equal ones are accepted. With limits
    // on, a hinge with lower 45 and upper -45 is refused here, whereas buildJoint would silently
    // swap the two through min and max.
    if (j.useLimits() && lo > hi) {
      field = std::string(j.kindName()) + "." + lowerName;
      error = std::to_string(lo) + " lies above " + upperName + " " + std::to_string(hi);
      return false;
    }
    return true;
  });
}

ClassInfo hinge() {
  ClassBuilder<HingeJoint2D> b("HingeJoint2D");
  // These names end up in the error text, so they must match the property names registered below.
  jointFields(b, "lowerAngle", "upperAngle");
  // Both angles are in degrees; buildJoint converts them to radians.
  prop<float>(b, "lowerAngle", &HingeJoint2D::lowerAngle, &HingeJoint2D::setLowerAngle, finiteNumber);
  prop<float>(b, "upperAngle", &HingeJoint2D::upperAngle, &HingeJoint2D::setUpperAngle, finiteNumber);
  return b.build();
}

ClassInfo slider() {
  ClassBuilder<SliderJoint2D> b("SliderJoint2D");
  jointFields(b, "lowerTranslation", "upperTranslation");
  // Translations count in world units along the parent's right axis, from the parent's origin.
  // With an unrotated parent at (2, 0) and the anchor at world x = 5, the slider reads 3, so
  // limits of 0 to 4 leave it 1 unit to go. Without a parent the axis is world x.
  prop<float>(b, "lowerTranslation", &SliderJoint2D::lowerTranslation, &SliderJoint2D::setLowerTranslation,
              finiteNumber);
  prop<float>(b, "upperTranslation", &SliderJoint2D::upperTranslation, &SliderJoint2D::setUpperTranslation,
              finiteNumber);
  return b.build();
}

}  // namespace

// Each function above only builds a description; it reaches the registry through its add call
// here, so a new physics component needs a line of its own.
void registerPhysicsClasses(Registry& r) {
  r.add(rigidbody());
  r.add(box());
  r.add(circle());
  r.add(capsule());
  r.add(polygon());
  r.add(edge());
  r.add(hinge());
  r.add(slider());
}

}  // namespace engine
