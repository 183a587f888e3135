#include "engine/physics/PhysicsSystem.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/ColliderShapes.hpp"

namespace engine {
namespace {

std::vector<PhysicsSystem*>& registry() {
  static std::vector<PhysicsSystem*> systems;
  return systems;
}

}  // namespace

// Layers decide which fixture pairs may touch (Box2D's own filter has only 16 category bits).
// New pairs past the contact limit are turned away: Box2D would allocate each of them.
class PhysicsSystem::PairFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = colliderOf(a);
    Collider2D* cb = colliderOf(b);
    if (ca && cb && ca->impl() && cb->impl() &&
        !((layerCollisionMask(ca->impl()->layer) >> cb->impl()->layer) & 1u))
      return false;
    if (a->GetBody()->GetWorld()->GetContactCount() < Physics2D::kMaxContacts) return true;
    if (!warned) {
      warned = true;
      log("Physics: more than " + std::to_string(Physics2D::kMaxContacts) +
          " pairs of colliders overlap; further pairs pass through each other (too many shapes piled up "
          "in one place?)");
    }
    return false;
  }
  bool warned = false;
};

// A body destroyed takes its joints with it: their components hear of it and wait to be rebuilt.
class PhysicsSystem::Goodbyes : public b2DestructionListener {
 public:
  explicit Goodbyes(PhysicsSystem& s) : sys(s) {}
  void SayGoodbye(b2Joint* joint) override {
    auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
    if (!j || !j->impl()) return;
    j->impl()->joint = nullptr;
    sys.markDirty(*j);
  }
  void SayGoodbye(b2Fixture*) override {}
  PhysicsSystem& sys;
};

namespace {

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Finite and inside the world bound (Box2D's sweeps overflow far out).
bool finitePose(Vec3 p, float r) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(r) &&
         std::fabs(p.x) <= Physics2D::kWorldBound && std::fabs(p.y) <= Physics2D::kWorldBound;
}

void logBadPose(const GameObject& g, Vec3 p, float r) {
  log("Physics: '" + g.path() + "' position " + formatVec(p.xy()) + " rotation " + std::to_string(r) +
      ": not finite numbers or past the world bound of " + std::to_string(int(Physics2D::kWorldBound)) +
      " units; its body keeps its last placement until the transform is valid again");
}

}  // namespace

// ---- PoseChain --------------------------------------------------------------------------------

void PoseChain::take(const Transform& t, const Transform* stop) {
  auto link = [](const Transform& x) {
    return Link{&x, x.parent(), x.localPosition(), x.localRotation(), x.localScale()};
  };
  first = link(t);
  above.clear();
  for (const Transform* cur = t.parent(); cur && cur != stop; cur = cur->parent())
    above.push_back(link(*cur));
}

bool PoseChain::sameAbove(const Transform& t, const Transform* stop, const Transform** verified) const {
  if (!first.matches(t)) return false;
  size_t i = 0;
  for (const Transform* cur = t.parent(); cur && cur != stop; cur = cur->parent(), ++i) {
    if (i >= above.size()) return false;
    if (verified && cur == *verified && above[i].t == cur) return true;
    if (!above[i].matches(*cur)) return false;
  }
  if (i != above.size()) return false;
  if (verified && !above.empty()) *verified = above[0].t;
  return true;
}

// ---- system -----------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem(World& w)
    : owner_(w),
      world_(b2Vec2(configuredGravity().x, configuredGravity().y)),
      filter_(std::make_unique<PairFilter>()),
      goodbyes_(std::make_unique<Goodbyes>(*this)) {
  world_.SetContactFilter(filter_.get());
  world_.SetDestructionListener(goodbyes_.get());
  registry().push_back(this);
}

PhysicsSystem::~PhysicsSystem() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

PhysicsSystem* PhysicsSystem::of(const World& w) {
  for (PhysicsSystem* s : registry())
    if (&s->owner_ == &w) return s;
  return nullptr;
}

const std::vector<PhysicsSystem*>& PhysicsSystem::all() {
  return registry();
}

void PhysicsSystem::beforeFixed() {
  sync(true);
}

namespace {
bool timedSteps = false;
}

void PhysicsSystem::timeSteps(bool on) {
  timedSteps = on;
}

void PhysicsSystem::fixedStep(float dt) {
  // fixedUpdate() ran since beforeFixed(): pick up what it moved.
  stepDt_ = dt;
  // Game time the frames since the last step covered: the logic moved things over that time.
  double updated = owner_.clock.time - owner_.clock.dt;
  moveTime_ = stepsSeen_ ? float(updated - lastStepUpdate_) : 0.f;
  lastStepUpdate_ = updated;
  stepsSeen_ = true;
  sync(false);
  ++steps_;
  if (timedSteps) {
    auto t0 = std::chrono::steady_clock::now();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  } else {
    world_.Step(dt, kVelocityIterations, kPositionIterations);
  }
  settleDriven();
  writeBack();
  contacts_.afterStep(world_);
}

// ---- driven and carried bodies ------------------------------------------------------------------

Rigidbody2D::Impl* PhysicsSystem::carrierOf(const Rigidbody2D::Impl& rb) const {
  const Transform* parent = rb.tf->parent();
  if (!parent) return nullptr;
  Rigidbody2D* above = parent->gameObject().getComponentInParent<Rigidbody2D>();
  Rigidbody2D::Impl* im = above ? above->impl() : nullptr;
  return im && im->body->IsEnabled() && im->body->GetType() == b2_kinematicBody ? im : nullptr;
}

// The transform's pose becomes the body's recorded one, and its own velocity is kept aside while
// the drive or the carry moves it in the coming step.
void PhysicsSystem::takeDrivenPose(Rigidbody2D::Impl& rb, const Transform& t, Vec3 p, float r) {
  Vec3 s = t.lossyScale();
  if (!(s == rb.scale)) {
    rb.scale = s;
    for (Collider2D* c : rb.colliders) markDirty(*c);
  }
  rb.chain.take(t, nullptr);
  rb.pos = p;
  rb.rot = r;
  rb.driven = true;
  rb.ownVelocity = rb.body->GetLinearVelocity();
  rb.ownSpin = rb.body->GetAngularVelocity();
}

bool PhysicsSystem::drive(Rigidbody2D::Impl& rb) {
  const Transform& t = *rb.tf;
  Vec3 p = t.position();
  float r = t.rotation();
  if (!finitePose(p, r) || !(stepDt_ > 0)) return false;
  b2Body* b = rb.body;
  b2Vec2 move = b2Vec2(p.x, p.y) - b->GetPosition();
  float turn = wrapAngle(r - b->GetAngle() * kRadToDeg);
  // Placed far away (a level set-up, a respawn): that is a jump, not a motion.
  if (move.Length() > kMaxDrive || std::fabs(turn) > kMaxDriveTurn) return false;
  takeDrivenPose(rb, t, p, r);
  rb.target = {p.x, p.y};
  rb.targetAngle = r * kDegToRad;
  // At the pace the logic moved it (frames and steps do not line up: a step may follow one frame
  // or two), so what it carries sees an even speed; what that leaves over is put right after the
  // step. A motion that cannot be paced so (moved within a step, or fast) is covered in the step.
  float spin = turn * kDegToRad;
  rb.driveVelocity = (1.f / stepDt_) * move;
  rb.driveSpin = spin / stepDt_;
  if (moveTime_ > 0) {
    b2Vec2 paced = (1.f / moveTime_) * move;
    float pacedSpin = spin / moveTime_;
    if ((move - stepDt_ * paced).Length() <= kMaxPaceError &&
        std::fabs(spin - stepDt_ * pacedSpin) <= kMaxPaceError) {
      rb.driveVelocity = paced;
      rb.driveSpin = pacedSpin;
    }
  }
  b->SetLinearVelocity(rb.driveVelocity);
  b->SetAngularVelocity(rb.driveSpin);
  b->SetAwake(true);
  wakeTouching(b);
  driven_.push_back(&rb);
  return true;
}

bool PhysicsSystem::carry(Rigidbody2D::Impl& rb, Rigidbody2D::Impl& carrier) {
  if (!carrier.driven) return false;
  const Transform& t = *rb.tf;
  Vec3 p = t.position();
  float r = t.rotation();
  if (!finitePose(p, r)) return false;
  b2Body* b = rb.body;
  b2Body* k = carrier.body;
  // Where the carrier's motion takes the body (the carrier is still where the last step left it).
  b2Vec2 rel = b2MulT(k->GetTransform().q, b->GetPosition() - k->GetPosition());
  b2Vec2 carried = carrier.target + b2Mul(b2Rot(carrier.targetAngle), rel);
  float turn = carrier.targetAngle - k->GetAngle();
  // What the transform moved beyond that (a character running on a platform) is a jump as usual.
  b2Vec2 jump = b2Vec2(p.x, p.y) - carried;
  float target = r * kDegToRad;
  bool spin = !b->IsFixedRotation();
  float angleNow = spin ? target - turn : target;
  if (jump.Length() > 1e-5f || std::fabs(angleNow - b->GetAngle()) > 1e-6f) {
    b->SetTransform(b->GetPosition() + jump, angleNow);
    wakeTouching(b);
  }
  takeDrivenPose(rb, t, p, r);
  // Moving with the carrier's surface in the step, it slips on nothing; the carrier's own
  // leftover is put right afterwards here too.
  b2Vec2 arm = b->GetPosition() - k->GetPosition();
  rb.driveVelocity = carrier.driveVelocity + b2Cross(carrier.driveSpin, arm);
  rb.driveSpin = spin ? carrier.driveSpin : 0.f;
  rb.leftover = carried + jump - b->GetPosition() - stepDt_ * rb.driveVelocity;
  rb.leftoverTurn = spin ? turn - stepDt_ * rb.driveSpin : 0.f;
  rb.carried = true;
  b->SetLinearVelocity(rb.ownVelocity + rb.driveVelocity);
  b->SetAngularVelocity(rb.ownSpin + rb.driveSpin);
  b->SetAwake(true);
  rb.lastPos = b->GetPosition();
  rb.lastAngle = b->GetAngle();
  driven_.push_back(&rb);
  return true;
}

void PhysicsSystem::settleDriven() {
  for (Rigidbody2D::Impl* rb : driven_) {
    b2Body* b = rb->body;
    if (rb->carried) {
      // A rider keeps its velocity in its carrier's frame: what the step added comes off again.
      b->SetLinearVelocity(b->GetLinearVelocity() - rb->driveVelocity);
      b->SetAngularVelocity(b->GetAngularVelocity() - rb->driveSpin);
      if (rb->leftover.LengthSquared() > 1e-12f || rb->leftoverTurn != 0)
        b->SetTransform(b->GetPosition() + rb->leftover, b->GetAngle() + rb->leftoverTurn);
    } else {
      // A driven body ends exactly where its transform is, with the velocity it had of its own.
      b->SetTransform(rb->target, rb->targetAngle);
      b->SetLinearVelocity(rb->ownVelocity);
      b->SetAngularVelocity(rb->ownSpin);
      rb->lastPos = b->GetPosition();
      rb->lastAngle = b->GetAngle();
    }
    rb->driven = rb->carried = false;
  }
  driven_.clear();
}

void PhysicsSystem::addStepMovers(std::vector<const Transform*>& out) const {
  for (const Rigidbody2D::Impl* rb : bodies_)
    if (rb->body->IsEnabled() && rb->body->GetType() != b2_staticBody) out.push_back(rb->tf);
}

void PhysicsSystem::sync(bool early) {
  // Attachments first: a body added since the last sync takes over its colliders' static bodies.
  rebuildDirty();
  // (Colliders of destroyed objects stay until they are freed at the end of the frame; their
  // reports are dropped at delivery and their Exits go out when they are freed.)
  // Kinematic bodies moved by logic are driven there by velocity in the step (so what they meet
  // is pushed or carried, not overlapped), and the bodies riding them as their children are carried
  // by the same motion: both wait for the pass right before the step, and kinematic ones go first.
  for (Rigidbody2D::Impl* rb : bodies_)
    if (rb->queryPlaced) {
      rb->body->SetTransform(rb->lastPos, rb->lastAngle);
      rb->queryPlaced = false;
    }
  for (int pass = 0; pass < 2; ++pass) {
    for (Rigidbody2D::Impl* rb : bodies_) {
      if (!rb->body->IsEnabled() && !rb->badPoseLogged) continue;
      bool kinematic = rb->body->GetType() == b2_kinematicBody;
      if (kinematic != (pass == 0)) continue;
      if (early) checkLayers(*rb);  // layers change rarely: read once a step, before fixedUpdate()
      if (rb->chain.same(*rb->tf, nullptr)) continue;
      Rigidbody2D::Impl* carrier = carrierOf(*rb);
      if (early && (kinematic || carrier)) continue;
      if (!early && !rb->badPoseLogged && (kinematic ? drive(*rb) : carrier && carry(*rb, *carrier)))
        continue;
      syncPlaced(*rb, *rb->tf, false);
      rb->lastPos = rb->body->GetPosition();
      rb->lastAngle = rb->body->GetAngle();
    }
  }
  if (early) {
    // Static objects are moved right before the step (which catches what update() and
    // fixedUpdate() moved); ray casts until then see them where the last step had them.
    for (StaticBody* st : staticList_) checkLayers(*st);
  } else {
    // The shared-ancestor shortcut needs every record taken at the last pass; a static body
    // made since then may have seen its ancestors elsewhere.
    const Transform* verified = nullptr;
    const Transform** memo = newStatics_ ? nullptr : &verified;
    newStatics_ = false;
    for (StaticBody* st : staticList_) {
      if (st->chain.same(*st->tf, nullptr, memo)) continue;
      syncPlaced(*st, *st->tf, true);
      // Re-parented under a body object: the colliders move over to that body.
      if (st->object->getComponentInParent<Rigidbody2D>())
        for (Collider2D* c : st->colliders) markDirty(*c);
    }
  }
  for (Collider2D* c : children_) {
    Collider2D::Impl& im = *c->impl();
    if (!im.chain.same(c->transform(), im.rb->impl()->tf)) markDirty(*c);
    if (early && c->gameObject().layer() != im.layerSeen) applyLayer(*c, c->gameObject().layer());
  }
  rebuildDirty();
  if (!unbuilt_.empty()) buildJoints();
}

void PhysicsSystem::syncForQuery() {
  // When only a few leaf transforms changed since the last query (a gate stepped), only their
  // records can differ: the others are passed over without reading their transforms. Records
  // stay in their usual order either way (Box2D's contact order follows the order bodies move).
  const Transform* moved[Transform::kChangeLog];
  int movedCount = 0;
  const bool few = Transform::changedSince(queriedChanges_, moved, movedCount);
  auto mayHaveMoved = [&](const Transform* t) {
    if (!few) return true;
    for (int i = 0; i < movedCount; ++i)
      if (moved[i] == t) return true;
    return false;
  };
  queriedChanges_ = Transform::changes();
  rebuildDirty();
  for (Rigidbody2D::Impl* rb : bodies_) {
    if (!mayHaveMoved(rb->tf)) continue;
    // The record's own test first: it rarely reaches the Box2D body for one that stood still.
    if (rb->badPoseLogged || rb->chain.same(*rb->tf, nullptr) || !rb->body->IsEnabled()) continue;
    bool kinematic = rb->body->GetType() == b2_kinematicBody;
    if (kinematic || carrierOf(*rb)) {
      Vec3 p = rb->tf->position();
      float r = rb->tf->rotation();
      if (!finitePose(p, r)) continue;
      rb->body->SetTransform({p.x, p.y}, r * kDegToRad);
      rb->queryPlaced = true;
      continue;
    }
    syncPlaced(*rb, *rb->tf, false);
    rb->lastPos = rb->body->GetPosition();
    rb->lastAngle = rb->body->GetAngle();
  }
  // Terrain pieces under one parent check that parent once (as the step's own sync does).
  const Transform* verified = nullptr;
  const Transform** memo = newStatics_ || few ? nullptr : &verified;
  for (StaticBody* st : staticList_) {
    if (!mayHaveMoved(st->tf) || st->chain.same(*st->tf, nullptr, memo)) continue;
    syncPlaced(*st, *st->tf, true);
    if (st->object->getComponentInParent<Rigidbody2D>())
      for (Collider2D* c : st->colliders) markDirty(*c);
  }
  rebuildDirty();
  // What this sync wrote back counts as a change; nothing has moved since.
  queriedChanges_ = Transform::changes();
}

void PhysicsSystem::checkLayers(PlacedBody& rec) {
  int layer = rec.tf->gameObject().layer();
  if (layer == rec.layer) return;
  rec.layer = layer;
  for (Collider2D* c : rec.colliders)
    if (!c->impl()->child) applyLayer(*c, layer);
}

void PhysicsSystem::applyLayer(Collider2D& c, int layer) {
  Collider2D::Impl& im = *c.impl();
  im.layerSeen = layer;
  if (layer < 0 || layer > 31) {
    logBadField(c.gameObject(), "layer", std::to_string(layer),
                "layers are 0 to 31; the collider uses layer 0");
    layer = 0;
  }
  if (layer == im.layer) return;
  im.layer = layer;
  for (b2Fixture* f : im.fixtures) f->Refilter();
}

void PhysicsSystem::syncPlaced(PlacedBody& rec, const Transform& t, bool isStatic) {
  Vec3 p = t.position();
  float r = t.rotation();
  Vec3 s = t.lossyScale();
  rec.chain.take(t, nullptr);
  if (!(s == rec.scale)) {
    rec.scale = s;
    for (Collider2D* c : rec.colliders) markDirty(*c);
  }
  if (p.x == rec.pos.x && p.y == rec.pos.y && r == rec.rot) {
    rec.pos.z = p.z;
    return;
  }
  if (!finitePose(p, r)) {
    if (!rec.badPoseLogged) logBadPose(t.gameObject(), p, r);
    rec.badPoseLogged = true;
    rec.body->SetEnabled(false);
    return;
  }
  if (rec.badPoseLogged) {
    rec.badPoseLogged = false;
    auto* rb = isStatic ? nullptr : t.gameObject().getComponent<Rigidbody2D>();
    rec.body->SetEnabled(isStatic || (rb && rb->isActiveAndEnabled()));
    for (Collider2D* c : rec.colliders) markDirty(*c);  // left out while the pose was bad
  }
  rec.pos = p;
  rec.rot = r;
  rec.body->SetTransform({p.x, p.y}, r * kDegToRad);
  rec.body->SetAwake(true);
  wakeTouching(rec.body);
}

void PhysicsSystem::wakeTouching(b2Body* b) {
  // Box2D does not wake what rests on a body moved by SetTransform.
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void PhysicsSystem::writeBack() {
  for (Rigidbody2D::Impl* rb : bodies_) {
    b2Body* b = rb->body;
    if (b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) continue;
    b2Vec2 p = b->GetPosition();
    float a = b->GetAngle();
    if (p == rb->lastPos && a == rb->lastAngle) continue;
    Transform& t = rb->owner->transform();
    t.setPosition({p.x, p.y, rb->pos.z});
    if (a != rb->lastAngle) t.setRotation(a * kRadToDeg);
    rb->lastPos = p;
    rb->lastAngle = a;
    rb->pos = t.position();
    rb->rot = t.rotation();
    rb->chain.take(t, nullptr);
  }
}

// ---- colliders --------------------------------------------------------------------------------

void PhysicsSystem::colliderOn(Collider2D& c) {
  if (!c.impl_) c.impl_ = std::make_unique<Collider2D::Impl>();
  Collider2D::Impl& im = *c.impl_;
  if (im.live || c.destroyPending()) return;
  im.live = true;
  im.liveIndex = live_.size();
  live_.push_back(&c);
  // Built now, so a ray cast right after creation sees it.
  rebuild(c);
}

void PhysicsSystem::colliderOff(Collider2D& c) {
  Collider2D::Impl* im = c.impl();
  if (!im || !im->live) return;
  im->live = false;
  im->dirty = false;
  Collider2D* last = live_.back();
  live_[im->liveIndex] = last;
  last->impl()->liveIndex = im->liveIndex;
  live_.pop_back();
  contacts_.retire(c);
  detach(c);
}

void PhysicsSystem::markDirty(Collider2D& c) {
  Collider2D::Impl* im = c.impl();
  if (!im || !im->live || im->dirty) return;
  im->dirty = true;
  dirty_.push_back(&c);
}

void PhysicsSystem::rebuildDirty() {
  // rebuild() may add to the list (a new body claims the colliders below it).
  for (size_t i = 0; i < dirty_.size(); ++i) {
    Collider2D* c = dirty_[i];
    if (c->impl()->live && c->impl()->dirty) rebuild(*c);
  }
  dirty_.clear();
}

void PhysicsSystem::dropFixtures(Collider2D& c) {
  Collider2D::Impl& im = *c.impl();
  for (b2Fixture* f : im.fixtures) f->GetBody()->DestroyFixture(f);
  im.fixtures.clear();
}

void PhysicsSystem::unlink(Collider2D& c) {
  Collider2D::Impl& im = *c.impl();
  auto drop = [&c](std::vector<Collider2D*>& v) { v.erase(std::remove(v.begin(), v.end(), &c), v.end()); };
  if (im.rb) {
    if (Rigidbody2D::Impl* bi = im.rb->impl()) {
      drop(bi->colliders);
      applyMass(*im.rb);
    }
    im.rb = nullptr;
  }
  if (StaticBody* st = im.st) {
    drop(st->colliders);
    im.st = nullptr;
    if (st->colliders.empty()) {
      world_.DestroyBody(st->body);
      staticList_.erase(std::remove(staticList_.begin(), staticList_.end(), st), staticList_.end());
      statics_.erase(st->object);
    }
  }
  if (im.child) children_.erase(std::remove(children_.begin(), children_.end(), &c), children_.end());
  im.child = false;
  im.chain.clear();
}

void PhysicsSystem::detach(Collider2D& c) {
  dropFixtures(c);
  unlink(c);
}

StaticBody& PhysicsSystem::staticBodyOf(GameObject& g) {
  auto& slot = statics_[&g];
  if (!slot) {
    slot = std::make_unique<StaticBody>();
    slot->object = &g;
    slot->tf = &g.transform();
    slot->layer = g.layer();
    b2BodyDef d;
    d.type = b2_staticBody;
    slot->body = world_.CreateBody(&d);
    slot->pos = {std::nanf(""), 0, 0};  // forces the placement below
    slot->scale = g.transform().lossyScale();
    syncPlaced(*slot, g.transform(), true);
    staticList_.push_back(slot.get());
    newStatics_ = true;
  }
  return *slot;
}

// A resized collider that stays where it was (same body, layer and place on it) keeps its fixtures
// and takes the new geometry in place: its contacts go on, warm-started, with no Exit or Enter, and
// a body on the end that grows is pushed out by the solver.
bool PhysicsSystem::refit(Collider2D& c) {
  Collider2D::Impl& im = *c.impl();
  GameObject& g = c.gameObject();
  if (im.fixtures.empty() || im.child || g.layer() != im.layerSeen) return false;
  Rigidbody2D* rb = g.getComponentInParent<Rigidbody2D>();
  if (rb ? (im.rb != rb || &rb->gameObject() != &g) : (!im.st || im.st->object != &g)) return false;
  PlacedBody* placed = rb ? static_cast<PlacedBody*>(rb->impl()) : im.st;
  if (!placed || placed->badPoseLogged) return false;
  ShapeFrame frame;
  frame.scale = g.transform().lossyScale().xy();
  if (!refitFixtures(c, frame, im.fixtures)) return false;
  b2Body* b = placed->body;
  if (rb) applyMass(*rb);
  b->SetTransform(b->GetPosition(), b->GetAngle());  // the proxies take the new bounds
  b->SetAwake(true);
  wakeTouching(b);
  im.dirty = false;
  return true;
}

void PhysicsSystem::rebuild(Collider2D& c) {
  Collider2D::Impl& im = *c.impl();
  if (refit(c)) return;
  im.dirty = true;  // keeps ensureBody's claim from queueing this one again
  dropFixtures(c);
  GameObject& g = c.gameObject();
  Transform& t = g.transform();
  im.layer = -1;
  applyLayer(c, g.layer());

  // Attach to the nearest body above (or on) the object, else to the object's static body.
  Rigidbody2D* rb = g.getComponentInParent<Rigidbody2D>();
  bool relink = rb ? im.rb != rb : (!im.st || im.st->object != &g);
  if (relink) {
    unlink(c);
    if (rb) {
      im.rb = rb;
      ensureBody(*rb)->colliders.push_back(&c);
    } else {
      im.st = &staticBodyOf(g);
      im.st->colliders.push_back(&c);
    }
  }
  PlacedBody* placed = rb ? static_cast<PlacedBody*>(rb->impl()) : im.st;
  ShapeFrame frame;
  frame.scale = t.lossyScale().xy();
  bool child = rb && &rb->gameObject() != &g;
  if (child != im.child) {
    if (child)
      children_.push_back(&c);
    else
      children_.erase(std::remove(children_.begin(), children_.end(), &c), children_.end());
  }
  im.child = child;
  im.chain.clear();
  if (im.child) {
    const Transform& bt = rb->transform();
    Vec3 bp = bt.position(), cp = t.position();
    Vec2 d = rotate({cp.x - bp.x, cp.y - bp.y}, -bt.rotation());
    frame.pos = {d.x, d.y};
    frame.angle = (t.rotation() - bt.rotation()) * kDegToRad;
    im.chain.take(t, &bt);
  }
  im.dirty = false;
  if (placed->badPoseLogged) return;  // built once the transform is valid again
  if (world_.GetProxyCount() >= Physics2D::kMaxFixtures) {
    if (!fixturesWarned_)
      log("Physics: '" + g.path() + "' " + c.kindName() + ": the world already holds " +
          std::to_string(world_.GetProxyCount()) + " fixtures (at most " +
          std::to_string(Physics2D::kMaxFixtures) + "); this collider and later ones are left out");
    fixturesWarned_ = true;
    return;
  }
  if (buildFixtures(c, *placed->body, frame, im.fixtures)) placed->body->SetAwake(true);
  if (rb) applyMass(*rb);
}

// ---- bodies -----------------------------------------------------------------------------------

Rigidbody2D::Impl* PhysicsSystem::ensureBody(Rigidbody2D& rb) {
  if (rb.impl_) return rb.impl_.get();
  auto im = std::make_unique<Rigidbody2D::Impl>();
  im->owner = &rb;
  Transform& t = rb.transform();
  im->tf = &t;
  im->layer = rb.gameObject().layer();
  Vec3 p = t.position();
  float r = t.rotation();
  b2BodyDef d;
  d.type = toB2(rb.type_);
  d.gravityScale = rb.gravityScale_;
  d.fixedRotation = rb.fixedRotation_;
  d.linearDamping = rb.damping_;
  d.allowSleep = rb.allowSleep_;
  d.linearVelocity = {rb.pendingVelocity_.x, rb.pendingVelocity_.y};
  if (finitePose(p, r)) {
    d.position = {p.x, p.y};
    d.angle = r * kDegToRad;
    d.enabled = rb.isActiveAndEnabled();
  } else {
    logBadPose(rb.gameObject(), p, r);
    im->badPoseLogged = true;
    d.enabled = false;
  }
  im->body = world_.CreateBody(&d);
  im->pos = p;
  im->rot = r;
  im->scale = t.lossyScale();
  im->chain.take(t, nullptr);
  im->lastPos = im->body->GetPosition();
  im->lastAngle = im->body->GetAngle();
  bodies_.push_back(im.get());
  rb.impl_ = std::move(im);
  // Colliders below that were static (or on a body further up) now belong to this body.
  rb.gameObject().walk([this, &rb](GameObject& o) {
    for (auto& comp : o.components())
      if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->impl() && c->impl()->rb != &rb)
        markDirty(*c);
  });
  return rb.impl_.get();
}

void PhysicsSystem::bodyOn(Rigidbody2D& rb) {
  Rigidbody2D::Impl* im = ensureBody(rb);
  if (im->badPoseLogged) return;
  im->body->SetEnabled(true);
  syncPlaced(*im, rb.transform(), false);
  im->lastPos = im->body->GetPosition();
  im->lastAngle = im->body->GetAngle();
}

void PhysicsSystem::bodyOff(Rigidbody2D& rb) {
  if (Rigidbody2D::Impl* im = rb.impl()) im->body->SetEnabled(false);
}

void PhysicsSystem::applyMass(Rigidbody2D& rb) {
  Rigidbody2D::Impl* im = rb.impl();
  if (!im) return;
  b2Body* b = im->body;
  b->ResetMassData();
  if (rb.mass_ <= 0 || b->GetType() != b2_dynamicBody) return;
  b2MassData md;
  b->GetMassData(&md);
  if (md.mass <= 0) return;
  md.I *= rb.mass_ / md.mass;
  md.mass = rb.mass_;
  b->SetMassData(&md);
}

void PhysicsSystem::releaseBody(Rigidbody2D& rb) {
  Rigidbody2D::Impl* im = rb.impl();
  if (!im) return;
  for (Collider2D* c : std::vector<Collider2D*>(im->colliders)) {
    detach(*c);
    markDirty(*c);  // re-attached at the next sync (to a body further up, or static)
  }
  world_.DestroyBody(im->body);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), im), bodies_.end());
  rb.impl_.reset();
}

void PhysicsSystem::componentFreed(Component& comp) {
  contacts_.invalidateReceivers();
  if (auto* c = dynamic_cast<Collider2D*>(&comp)) {
    colliderOff(*c);
    dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), c), dirty_.end());
    if (comp.destroyPending()) {
      // Freed at the end of a frame: the other sides hear of it while both still exist.
      contacts_.drainExits();
    } else {
      contacts_.forget(*c);  // the world is going away
    }
  } else if (auto* rb = dynamic_cast<Rigidbody2D*>(&comp)) {
    releaseBody(*rb);
  } else if (auto* j = dynamic_cast<Joint2D*>(&comp)) {
    jointOff(*j);
  }
}

// ---- joints -----------------------------------------------------------------------------------

void PhysicsSystem::jointOn(Joint2D& j) {
  if (!j.impl_) j.impl_ = std::make_unique<Joint2D::Impl>();
  if (j.impl_->live || j.destroyPending()) return;
  j.impl_->live = true;
  joints_.push_back(&j);
  unbuilt_.push_back(&j);
}

void PhysicsSystem::jointOff(Joint2D& j) {
  Joint2D::Impl* im = j.impl();
  if (!im || !im->live) return;
  im->live = false;
  dropJoint(j);
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
  unbuilt_.erase(std::remove(unbuilt_.begin(), unbuilt_.end(), &j), unbuilt_.end());
}

void PhysicsSystem::markDirty(Joint2D& j) {
  Joint2D::Impl* im = j.impl();
  if (!im || !im->live) return;
  dropJoint(j);
  if (std::find(unbuilt_.begin(), unbuilt_.end(), &j) == unbuilt_.end()) unbuilt_.push_back(&j);
}

void PhysicsSystem::dropJoint(Joint2D& j) {
  Joint2D::Impl* im = j.impl();
  if (!im || !im->joint) return;
  b2Joint* joint = im->joint;
  im->joint = nullptr;
  b2Body* a = joint->GetBodyA();
  b2Body* b = joint->GetBodyB();
  world_.DestroyJoint(joint);
  a->SetAwake(true);
  b->SetAwake(true);
}

void PhysicsSystem::buildJoints() {
  // Joints that cannot be built yet (a body still missing) wait for a later step.
  std::vector<Joint2D*> waiting;
  for (Joint2D* j : unbuilt_)
    if (!buildJoint(*j)) waiting.push_back(j);
  unbuilt_ = std::move(waiting);
}

bool PhysicsSystem::buildJoint(Joint2D& j) {
  Joint2D::Impl& im = *j.impl();
  GameObject& g = j.gameObject();
  Rigidbody2D* own = g.getComponent<Rigidbody2D>();
  if (!own || !own->impl()) {
    if (!im.missingLogged)
      log("Physics: '" + g.path() + "' " + j.kindName() +
          ": the object has no Rigidbody2D; the joint holds nothing");
    im.missingLogged = true;
    return false;
  }
  Rigidbody2D* other = j.connected_.get();
  if (j.connectedSet_ && !other) return true;  // its connected body is gone: it stays unbuilt
  if (other == own) {
    if (!im.missingLogged)
      log("Physics: '" + g.path() + "' " + j.kindName() +
          ".connectedBody: the object's own body; the joint holds nothing");
    im.missingLogged = true;
    return true;
  }
  if (other && !other->impl()) return false;
  b2Body* b = own->impl()->body;
  b2Body* a = other ? other->impl()->body : nullptr;
  if (!a) {
    if (!ground_) {
      b2BodyDef d;
      d.type = b2_staticBody;
      ground_ = world_.CreateBody(&d);
    }
    a = ground_;
  }
  const Transform& t = j.transform();
  Vec3 pw = t.transformPoint({j.anchor_.x, j.anchor_.y, 0});
  b2Vec2 anchor{pw.x, pw.y};
  b2Joint* made = nullptr;
  if (auto* h = dynamic_cast<HingeJoint2D*>(&j)) {
    b2RevoluteJointDef d;
    d.Initialize(a, b, anchor);
    // Angles read wrapped from the start, whatever turns the bodies were placed with.
    float rel = (b->GetAngle() - a->GetAngle()) * kRadToDeg;
    d.referenceAngle = (rel - wrapAngle(rel)) * kDegToRad;
    d.enableLimit = j.useLimits_;
    d.lowerAngle = std::min(h->lowerAngle(), h->upperAngle()) * kDegToRad;
    d.upperAngle = std::max(h->lowerAngle(), h->upperAngle()) * kDegToRad;
    d.collideConnected = j.enableCollision_;
    made = world_.CreateJoint(&d);
  } else if (auto* s = dynamic_cast<SliderJoint2D*>(&j)) {
    const Transform* parent = t.parent();
    Vec2 axis = parent ? parent->right() : Vec2{1, 0};
    Vec2 origin = parent ? parent->position().xy() : Vec2{};
    // Box2D holds the anchor on the line through body A's anchor along the axis: put that anchor
    // beside the parent's origin, so the translation counts from there.
    Vec2 perp{-axis.y, axis.x};
    Vec2 onLine = origin + perp * (Vec2{pw.x, pw.y} - origin).dot(perp);
    b2PrismaticJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint({onLine.x, onLine.y});
    d.localAnchorB = b->GetLocalPoint(anchor);
    d.localAxisA = a->GetLocalVector({axis.x, axis.y});
    d.localAxisA.Normalize();
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    d.enableLimit = j.useLimits_;
    d.lowerTranslation = std::min(s->lowerTranslation(), s->upperTranslation());
    d.upperTranslation = std::max(s->lowerTranslation(), s->upperTranslation());
    d.collideConnected = j.enableCollision_;
    made = world_.CreateJoint(&d);
  }
  if (!made) return true;
  made->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
  im.joint = made;
  im.missingLogged = false;
  a->SetAwake(true);
  b->SetAwake(true);
  return true;
}

void PhysicsSystem::refilterAll() {
  for (Collider2D* c : live_)
    for (b2Fixture* f : c->impl()->fixtures) f->Refilter();
}

}  // namespace engine
