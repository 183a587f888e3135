// 2D physics behind the engine wall: rigid bodies, colliders, contacts, triggers and ray casts.
// Units: world units (metres), seconds, degrees. Bodies follow their transforms: a transform moved
// directly (or through its parent) moves its body before the next physics step, and after each
// step the bodies write their world placement back.
// Contact and trigger reports are delivered after the step, never from inside the solver, to the
// behaviours of both objects (Behaviour::onCollision*2D / onTrigger*2D).
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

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
// scale when the shape is built).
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
  // Rebuilds the physics shape after a size change (setters call it).
  void markDirty();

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
  float radius() const { return radius_; }
  void setRadius(float r);

 private:
  float radius_ = 0.5f;
};

// A vertical capsule: width is the diameter of the round ends, height the full height.
class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);

 private:
  Vec2 size_{0.5f, 1};
};

// A convex polygon of 3 to 8 points, counter-clockwise, in local units.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> p);

 private:
  std::vector<Vec2> points_;
};

// A chain of edges (terrain outlines), two-sided; `loop` closes it.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> p);
  bool loop() const { return loop_; }
  void setLoop(bool l);

 private:
  std::vector<Vec2> points_;
  bool loop_ = false;
};

struct ContactPoint2D {
  Vec2 point;   // world position
  Vec2 normal;  // unit, pointing from the other object toward the receiving one
  float separation = 0;
};

// What a contact handler receives; "other" is the object that is not the receiver.
struct Collision2D {
  GameObject* gameObject = nullptr;  // the other object
  Collider2D* collider = nullptr;    // the other collider
  Collider2D* otherCollider = nullptr;  // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;  // the other body, if any
  std::vector<ContactPoint2D> contacts;  // in the physics engine's order
  bool enabled = true;                   // false when the contact was disabled (e.g. one-way)
  Vec2 relativeVelocity{};
  Transform& transform() const;
  const std::string& tag() const;
  int contactCount() const { return int(contacts.size()); }
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{}, normal{};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
};

class Physics2D {
 public:
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // First non-trigger collider along the ray from `origin` in `direction` (need not be unit);
  // a ray that starts inside a collider does not hit that collider. Empty hit when nothing.
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              int layerMask = kDefaultRaycastLayers);
  // World units per second squared; (0, -9.81) by default.
  static Vec2 gravity();
  static void setGravity(Vec2 g);
};

// Installs the physics system into a world (the runner does this for every world it makes).
void installPhysics(World& w);

}  // namespace engine
