// Private to engine/physics: the Box2D world behind the physics components.
//
// Index
//  - PoseChain: cheap "has this transform moved?" test by comparing local placements.
//  - Rigidbody2D::Impl, StaticBody: a b2Body with the placement last applied to or from it.
//  - Collider2D::Impl: the fixtures of one collider and what it is attached to.
//  - PhysicsSystem: sync transforms -> bodies, step, write bodies -> transforms, report contacts.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {

// Local placements from a transform up to (not including) `stop`. While they are unchanged the
// transform's world placement relative to `stop` is unchanged, and nothing needs computing.
struct PoseChain {
  struct Link {
    const Transform* t = nullptr;
    const Transform* parent = nullptr;
    Vec3 pos{};
    float rot = 0;
    Vec3 scale{};
    bool matches(const Transform& x) const {
      return t == &x && parent == x.parent() && rot == x.localRotation() && pos == x.localPosition() &&
             scale == x.localScale();
    }
  };
  Link first;               // the transform itself (most objects sit at the root or one below)
  std::vector<Link> above;  // its parents up to the stop
  void take(const Transform& t, const Transform* stop);
  // `verified`, when given, is an ancestor found unchanged earlier in the same pass over records
  // that are all re-taken whenever they differ: reaching it ends the walk, and on success it
  // becomes this transform's parent (terrain pieces under one parent check that parent once).
  bool same(const Transform& t, const Transform* stop, const Transform** verified = nullptr) const {
    // Most records are of a root object: no call for those (every query after a move asks this of
    // each body and static).
    if (above.empty() && !t.parent()) return first.matches(t);
    return sameAbove(t, stop, verified);
  }
  void clear() {
    first = {};
    above.clear();
  }

 private:
  bool sameAbove(const Transform& t, const Transform* stop, const Transform** verified) const;
};

// A Box2D body with the world placement it last agreed on with its transform.
struct PlacedBody {
  b2Body* body = nullptr;
  const Transform* tf = nullptr;  // the object's transform
  int layer = 0;                  // the object's layer as last read
  PoseChain chain;
  Vec3 pos{};
  float rot = 0;
  Vec3 scale{1, 1, 1};
  bool badPoseLogged = false;
  std::vector<Collider2D*> colliders;
};

struct Rigidbody2D::Impl : PlacedBody {
  Rigidbody2D* owner = nullptr;
  b2Vec2 lastPos{0, 0};  // Box2D placement after the last sync or write-back
  // Placed at its transform for a ray cast between steps (a kinematic or carried body, which the
  // step must still move from lastPos): put back there before the next sync.
  bool queryPlaced = false;
  float lastAngle = 0;
  // During a step: a kinematic body driven to its transform (`target`), or (`carried`) a body
  // riding a driven one as its child; the velocity added for the step and the body's own.
  bool driven = false, carried = false;
  b2Vec2 target{0, 0};
  float targetAngle = 0;
  b2Vec2 driveVelocity{0, 0}, ownVelocity{0, 0}, leftover{0, 0};
  float driveSpin = 0, ownSpin = 0, leftoverTurn = 0;
};

// The shared static body of an object whose colliders have no rigid body above them.
struct StaticBody : PlacedBody {
  GameObject* object = nullptr;
};

struct Collider2D::Impl {
  bool live = false;   // between colliderOn and colliderOff
  bool dirty = false;  // fixtures must be rebuilt
  size_t liveIndex = 0;
  Rigidbody2D* rb = nullptr;  // attached body, or
  StaticBody* st = nullptr;   // the object's static body
  std::vector<b2Fixture*> fixtures;
  int layer = 0;       // effective layer, 0-31
  int layerSeen = 0;   // the object's layer when last read (may be out of range)
  bool child = false;  // on a child object of the body's object
  PoseChain chain;     // for child colliders: own object up to the body's object
  // Behaviours that hear this collider's reports; valid while the generation and the component
  // counts of the object (and of the body's object) are unchanged.
  std::vector<Behaviour*> receivers;
  uint64_t receiversGen = 0;
  size_t ownCount = 0, bodyCount = 0;
  const GameObject* receiversBody = nullptr;
};

struct Joint2D::Impl {
  bool live = false;  // between jointOn and jointOff
  b2Joint* joint = nullptr;
  bool missingLogged = false;  // "no body on the object" said once
};

class PhysicsSystem : public System {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // A kinematic body's transform moved further than this in one step jumps there instead of being
  // driven (world units, degrees).
  static constexpr float kMaxDrive = 1.0f;
  static constexpr float kMaxDriveTurn = 45.f;
  // The most a paced drive may leave to be put right after the step (world units, radians).
  static constexpr float kMaxPaceError = 0.05f;

  explicit PhysicsSystem(World& w);
  ~PhysicsSystem() override;

  // The system installed in `w`, or nullptr.
  static PhysicsSystem* of(const World& w);
  static const std::vector<PhysicsSystem*>& all();

  void beforeFixed() override;
  void fixedStep(float dt) override;
  void componentFreed(Component& c) override;
  // The objects of enabled non-static bodies.
  void addStepMovers(std::vector<const Transform*>& out) const override;

  // Called by the components.
  void colliderOn(Collider2D& c);
  void colliderOff(Collider2D& c);
  void markDirty(Collider2D& c);
  void bodyOn(Rigidbody2D& rb);
  void bodyOff(Rigidbody2D& rb);
  void applyMass(Rigidbody2D& rb);
  Rigidbody2D::Impl* ensureBody(Rigidbody2D& rb);
  void jointOn(Joint2D& j);
  void jointOff(Joint2D& j);
  void markDirty(Joint2D& j);

  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);
  void refilterAll();
  b2World& world() { return world_; }
  World& owner() { return owner_; }
  // Steps taken; with timeSteps(true) (benchmarks) also the seconds spent in Box2D's own step.
  long long stepCount() const { return steps_; }
  double stepSeconds() const { return stepSeconds_; }
  static void timeSteps(bool on);

  // Moves bodies whose transforms moved and rebuilds changed shapes. `early` (before
  // fixedUpdate()) also re-reads the objects' layers; otherwise (right before the step) it also
  // moves static colliders whose objects moved.
  void sync(bool early);
  // Brings static colliders and bodies to where their transforms are now, for a query between
  // steps; driven and carried bodies only for the query (they go back before the step).
  void syncForQuery();
  uint64_t queriedChanges_ = ~uint64_t(0);

 private:
  void syncPlaced(PlacedBody& rec, const Transform& t, bool isStatic);
  void applyLayer(Collider2D& c, int layer);
  void checkLayers(PlacedBody& rec);
  void writeBack();
  void rebuildDirty();
  void rebuild(Collider2D& c);
  bool refit(Collider2D& c);
  void detach(Collider2D& c);
  void dropFixtures(Collider2D& c);
  void unlink(Collider2D& c);
  StaticBody& staticBodyOf(GameObject& g);
  void releaseBody(Rigidbody2D& rb);
  void wakeTouching(b2Body* b);
  Rigidbody2D::Impl* carrierOf(const Rigidbody2D::Impl& rb) const;
  bool drive(Rigidbody2D::Impl& rb);
  void takeDrivenPose(Rigidbody2D::Impl& rb, const Transform& t, Vec3 p, float r);
  bool carry(Rigidbody2D::Impl& rb, Rigidbody2D::Impl& carrier);
  void settleDriven();
  void buildJoints();
  bool buildJoint(Joint2D& j);
  void dropJoint(Joint2D& j);

  class PairFilter;
  class Goodbyes;
  World& owner_;
  b2World world_;
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<Goodbyes> goodbyes_;
  b2Body* ground_ = nullptr;                // the world end of joints without a connected body
  std::vector<Rigidbody2D::Impl*> driven_;  // driven or carried in the current step
  float stepDt_ = 0;
  float moveTime_ = 0;  // game time the frames since the last step covered
  double lastStepUpdate_ = 0;
  bool stepsSeen_ = false;
  std::vector<Joint2D*> joints_;   // live joints
  std::vector<Joint2D*> unbuilt_;  // live joints waiting for their bodies
  bool fixturesWarned_ = false;
  ContactTracker contacts_;
  long long steps_ = 0;
  double stepSeconds_ = 0;
  std::vector<Collider2D*> live_;
  std::vector<Collider2D*> children_;  // live colliders on child objects of their body's object
  std::vector<Collider2D*> dirty_;
  std::vector<Rigidbody2D::Impl*> bodies_;
  std::unordered_map<const GameObject*, std::unique_ptr<StaticBody>> statics_;
  std::vector<StaticBody*> staticList_;
  bool newStatics_ = false;  // a static body was made since the last sync
};

// Process-wide settings behind Physics2D: the layers that layer `layer` collides with (bit per
// layer), and gravity.
uint32_t layerCollisionMask(int layer);
Vec2 configuredGravity();

inline Collider2D* colliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

}  // namespace engine
