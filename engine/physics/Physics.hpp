// 2D physics behind the engine wall: rigid bodies, colliders, contacts, triggers and ray casts.
// Units: world units (metres), seconds, degrees. Bodies follow their transforms: a transform moved
// or turned directly (or through its parent) moves its body before the next physics step and
// wakes it and what touches it, and after each step the bodies write their world placement back.
// A kinematic body whose transform moved (up to 1 unit or 45 degrees since the last step) is
// driven there by velocity in the step, at the pace the frames moved it, so what it meets is
// pushed and what rests on it rides; it ends the step exactly at its transform, with its own
// velocity again. A body that is a child of such a body rides it in the same way, without
// slipping; its velocity reads relative to its carrier. Ray casts from fixedUpdate() see these
// bodies where the last step left them.
// Contact and trigger reports are delivered after the step, never from inside the solver, to the
// active behaviours of both objects (Behaviour::onCollision*2D / onTrigger*2D); a collider on a
// child of a body object reports to its own object and to the body's object.
// Enter and Exit come once per pair of colliders, Stay in every step while they touch (also while
// the bodies sleep). Exit reports carry no contact points. Ending a contact early:
//  - a collider disabled or its object deactivated leaves the physics world at once; both sides'
//    active behaviours get Exit after the reports of the current step (or of the next step, when
//    it happens outside one);
//  - a destroyed object reports nothing more and its contacts stop reporting; the survivor gets
//    Exit when the object is freed at the end of the frame.
// Layers: a collider uses its object's layer (0-31); all layers collide unless
// Physics2D::ignoreLayerCollision says otherwise. Bodies move at most 2 units per step.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class World;
class Collider2D;
class Rigidbody2D;
class GameObject;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

// A rigid body on the object. Without one, the object's colliders are static.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;
  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType t);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  // Switchable at run time (a dying character becomes kinematic, a revived one dynamic again).
  void setKinematic(bool k) { setBodyType(k ? BodyType::Kinematic : BodyType::Dynamic); }
  // World units per second.
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float g);
  bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool f);
  // Kilograms; 0 = from the colliders' areas at density 1.
  float mass() const { return mass_; }
  void setMass(float m);
  float linearDamping() const { return damping_; }
  void setLinearDamping(float d);
  bool allowSleep() const { return allowSleep_; }
  void setAllowSleep(bool a);
  // False while the body sleeps (it wakes when touched, moved or given a velocity).
  bool isAwake() const;
  void wakeUp();

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 protected:
  void onActiveChanged(bool nowActive) override;

 private:
  friend class PhysicsSystem;
  BodyType type_ = BodyType::Dynamic;
  float gravityScale_ = 1, mass_ = 0, damping_ = 0;
  bool fixedRotation_ = false, allowSleep_ = true;
  Vec2 pendingVelocity_{};
  std::unique_ptr<Impl> impl_;
};

// Base of the collider shapes. Shape sizes are in the object's local units (scaled by its world
// scale when the shape is built). A collider attaches to the nearest body on its object or a parent
// (placed by its position relative to that body), else to a static body of its own object.
// Sizes may change at any time; the shape is refitted in place before the next step or ray cast
// (the same Box2D fixtures take the new geometry), so touching pairs go on (no Exit/Enter) and what
// rests on a growing end is pushed. A degenerate shape (non-positive or non-finite size, fewer than
// three polygon points, points too close together) is logged with the object path and the field
// and left out of the physics world until a valid value is set; one that only its object's scale
// makes too small for Box2D (under 0.005 units) is left out quietly until the scale lets it in.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool t);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);
  // Local offset of the shape from the object's origin.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);
  // The body this collider moves with (on its object or a parent), or nullptr for static ones.
  Rigidbody2D* attachedRigidbody() const;
  // Rebuilds the physics shape before the next step or ray cast (setters call it).
  void markDirty();
  // Scene-file class name, used in log lines.
  virtual const char* kindName() const = 0;

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 protected:
  void onActiveChanged(bool nowActive) override;

 private:
  friend class PhysicsSystem;
  bool trigger_ = false;
  float friction_ = 0.4f, bounciness_ = 0;
  Vec2 offset_{};
  std::unique_ptr<Impl> impl_;
};

class BoxCollider2D : public Collider2D {
 public:
  const char* kindName() const override { return "BoxCollider2D"; }
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  // Rounded corners, world units (0 = sharp).
  float edgeRadius() const { return edgeRadius_; }
  void setEdgeRadius(float r);

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  const char* kindName() const override { return "CircleCollider2D"; }
  float radius() const { return radius_; }
  void setRadius(float r);

 private:
  float radius_ = 0.5f;
};

// A vertical capsule: width is the diameter of the round ends, height the full height (a height
// not above the width makes it a circle). Built as a box and two circles that report as one
// collider: on flat ground it touches with one point, against a wall with the box side's two.
class CapsuleCollider2D : public Collider2D {
 public:
  const char* kindName() const override { return "CapsuleCollider2D"; }
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);

 private:
  Vec2 size_{0.5f, 1};
};

// A convex polygon of 3 to 8 points, either winding, in local units; a unit square until set.
class PolygonCollider2D : public Collider2D {
 public:
  const char* kindName() const override { return "PolygonCollider2D"; }
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> p);

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// A chain of edges (terrain outlines), two-sided; `loop` closes it. At least two points (three
// for a loop), neighbours at least 0.005 units apart; one unit-long edge until set. Where a shape touches two
// neighbouring edges at the joint, the report carries the joint once.
class EdgeCollider2D : public Collider2D {
 public:
  const char* kindName() const override { return "EdgeCollider2D"; }
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> p);
  bool loop() const { return loop_; }
  void setLoop(bool l);
  // Solid only on the right going from point to point (outward on a counter-clockwise outline).
  // An open one-sided chain's first and last points are ghosts: they shape the joins with the
  // neighbouring pieces, so nothing catches there, but are no edges themselves.
  bool oneSided() const { return oneSided_; }
  void setOneSided(bool o);
  // Thickness added around the edges, world units.
  float edgeRadius() const { return edgeRadius_; }
  void setEdgeRadius(float r);

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  bool loop_ = false;
  bool oneSided_ = false;
  float edgeRadius_ = 0;
};

// A joint between the body on its own object and `connectedBody` (none: the world). It is built
// at the first physics step that finds both bodies, from where they are then; changing a field
// rebuilds it at the next step. A joint whose connected body was set and is gone, or whose own
// object has no Rigidbody2D, holds nothing (the latter is logged once).
class Joint2D : public Component {
 public:
  Joint2D();
  ~Joint2D() override;
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Rigidbody2D* rb);
  // The joint point in the object's local units (the object's origin by default).
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a);
  // Whether the two joined bodies still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool e);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool u);
  // Rebuilds the joint at the next step (setters call it).
  void markDirty();
  virtual const char* kindName() const = 0;

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 protected:
  void onActiveChanged(bool nowActive) override;

 private:
  friend class PhysicsSystem;
  Ref<Rigidbody2D> connected_;
  bool connectedSet_ = false;
  Vec2 anchor_{};
  bool enableCollision_ = false, useLimits_ = false;
  std::unique_ptr<Impl> impl_;
};

// A revolute joint (levers): the body turns about the anchor, which stays pinned to the connected
// body (or to the world where it was when built). Angles are degrees, counter-clockwise: the body's
// rotation relative to the connected body's (its world rotation when joined to the world),
// wrapped into (-180, 180] when built; limits keep it in [lowerAngle, upperAngle].
class HingeJoint2D : public Joint2D {
 public:
  const char* kindName() const override { return "HingeJoint2D"; }
  float lowerAngle() const { return lower_; }
  void setLowerAngle(float a);
  float upperAngle() const { return upper_; }
  void setUpperAngle(float a);
  // The current angle as above; 0 before the joint is built.
  float angle() const;

 private:
  float lower_ = 0, upper_ = 0;
};

// A prismatic joint (sliders): the body slides without turning along its parent object's x axis
// (world x without a parent), as that axis lay when the joint was built. The translation is the
// object's distance along that axis from the parent's origin, world units (its local x at scale
// 1); limits keep it in [lowerTranslation, upperTranslation].
class SliderJoint2D : public Joint2D {
 public:
  const char* kindName() const override { return "SliderJoint2D"; }
  float lowerTranslation() const { return lower_; }
  void setLowerTranslation(float t);
  float upperTranslation() const { return upper_; }
  void setUpperTranslation(float t);
  // The current translation as above; 0 before the joint is built.
  float translation() const;

 private:
  float lower_ = 0, upper_ = 0;
};

// Normals within 0.001 of an axis are snapped onto it, so a wall gives x = +-1 and flat ground
// y = +-1 exactly. When all points of a report share such an axis normal and lie within 0.01 of
// each other along it, they get the same coordinate along it (their mean, bit-identical): the
// two points of a box resting on flat ground have equal y.
struct ContactPoint2D {
  Vec2 point;            // world position, midway between the two surfaces
  Vec2 normal;           // unit, pointing from the other object toward the receiving one
  float separation = 0;  // negative when overlapping, world units
};

// What a contact handler receives; "other" is the object that is not the receiver.
struct Collision2D {
  GameObject* gameObject = nullptr;      // the other object
  Collider2D* collider = nullptr;        // the other collider
  Collider2D* otherCollider = nullptr;   // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;      // the other body, if any
  std::vector<ContactPoint2D> contacts;  // in the physics engine's order
  bool enabled = true;                   // false when the contact was disabled (e.g. one-way)
  Vec2 relativeVelocity{};               // other body's velocity minus the receiver's
  // The other object's transform and tag.
  Transform& transform() const;
  const std::string& tag() const;
  int contactCount() const { return int(contacts.size()); }
};

// Result of a ray cast; empty (false) when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{}, normal{};  // world hit point and the surface normal there (toward the ray origin)
  float distance = 0;      // world units from the origin
  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;  // the hit collider's transform, nullptr when empty
};

class Physics2D {
 public:
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // No position, shape extent or offset may go further from the origin than this, world units:
  // past it float precision no longer holds a contact together and Box2D's sweeps overflow.
  static constexpr float kWorldBound = 1e5f;
  // The most colliders and bodies one scene file may hold: scene loads and `game --check` refuse
  // more. A world takes at most kMaxFixtures Box2D fixtures (a capsule is three, an edge chain one
  // per segment) and kMaxContacts touching pairs; past them it logs and leaves the rest out, so
  // a pile of overlapping shapes slows a level down instead of exhausting memory.
  static constexpr int kMaxSceneColliders = 4096;
  static constexpr int kMaxSceneBodies = 1024;
  static constexpr int kMaxFixtures = 16384;
  static constexpr int kMaxContacts = 16384;

  // First non-trigger collider along the ray from `origin` in `direction` (need not be unit) up to
  // `distance` world units (an unlimited ray ends where it leaves the world's bounds, kWorldBound),
  // among colliders whose object layer is in `layerMask`; a ray that starts inside a collider does
  // not hit that collider. Empty hit when nothing is hit, when the direction is zero or the input
  // is not finite (such a ray never reaches Box2D). Callable any time on the current world. It sees
  // every collider where its transform is now, also one moved or turned earlier in the frame, and
  // resized or new shapes at once; a kinematic body placed so for the ray is still moved by
  // velocity from where it was in the next step.
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              int layerMask = kDefaultRaycastLayers);
  // World units per second squared; (0, -9.81) by default. Process-wide, like the layer matrix.
  static Vec2 gravity();
  static void setGravity(Vec2 g);
  // Whether colliders on layers a and b (0-31) pass through each other; all collide by default.
  static void ignoreLayerCollision(int a, int b, bool ignore = true);
  static bool getIgnoreLayerCollision(int a, int b);
};

// Installs the physics system into a world (the runner does this for every world it makes); steps
// of Time::fixedDeltaTime() with 8 velocity and 3 position iterations. Installing twice is a no-op.
void installPhysics(World& w);

}  // namespace engine
