#include "engine/physics/ContactTracker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsSystem.hpp"

namespace engine {
namespace {

// Normals this close to an axis are put on it (walls report x = +-1 exactly).
constexpr float kAxisSnap = 1e-3f;
// Points of one collider pair closer than this are one point: a capsule's core box and end circles
// touch a flat face about two polygon skins (0.02) apart, neighbouring edges meet at their joint.
constexpr float kSamePoint = 0.05f;
// Normals at least this aligned (cosine) belong to the same face.
constexpr float kSameNormal = 0.999f;
// Points of a flat contact closer than this along the normal get the same coordinate.
constexpr float kFlatSpread = 0.01f;

Vec2 snapNormal(b2Vec2 n) {
  if (std::fabs(n.x) < kAxisSnap) return {0.f, n.y < 0 ? -1.f : 1.f};
  if (std::fabs(n.y) < kAxisSnap) return {n.x < 0 ? -1.f : 1.f, 0.f};
  return {n.x, n.y};
}

bool ready(const Behaviour& b) {
  return !b.destroyPending() && b.isActiveAndEnabled();
}

void collectBehaviours(GameObject& g, std::vector<Behaviour*>& out) {
  for (auto& c : g.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
}

// A capsule is a core box between two end circles, and the box's job is only its flat sides: where
// it touches with another normal it touches at a top or bottom corner, which lies inside an end
// circle that reports the same touch. Left in, that corner adds a second point at another height to
// what is one round touch (a character walking into a ball would read it as a wall).
bool capsuleCornerPoint(b2Fixture* f, b2Vec2 normal) {
  if (f->GetType() != b2Shape::e_polygon || !dynamic_cast<const CapsuleCollider2D*>(colliderOf(f)))
    return false;
  const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
  b2Vec2 side = b2Mul(f->GetBody()->GetTransform().q, box->m_normals[1]);  // the box's +x face
  return std::fabs(b2Cross(normal, side)) > kAxisSnap;
}

bool alive(const Collider2D* c) {
  return c->impl() && c->impl()->live && !c->destroyPending();
}

}  // namespace

uint32_t ContactTracker::newSlot(const Pair& p) {
  uint32_t i;
  if (!freeSlots_.empty()) {
    i = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    i = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  slots_[i] = {p};
  index_.emplace(Key{p.ka, p.kb, p.trigger}, i);
  return i;
}

void ContactTracker::freeSlot(uint32_t i) {
  const Pair& p = slots_[i].pair;
  index_.erase(Key{p.ka, p.kb, p.trigger});
  freeSlots_.push_back(i);
}

void ContactTracker::afterStep(b2World& world) {
  // Each touching contact to its pair's list; pairs not seen before are born.
  touches_.clear();
  born_.clear();
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    Collider2D* ca = colliderOf(fa);
    Collider2D* cb = colliderOf(fb);
    if (!ca || !cb || ca == cb) continue;
    bool flip = ca->id() > cb->id();
    if (flip) std::swap(ca, cb);
    bool trigger = fa->IsSensor() || fb->IsSensor();
    uint32_t slot;
    auto it = index_.find(Key{ca->id(), cb->id(), trigger});
    if (it != index_.end()) {
      slot = it->second;
    } else {
      slot = newSlot({ca, cb, ca->id(), cb->id(), trigger});
      born_.push_back(slot);
    }
    uint32_t t = uint32_t(touches_.size());
    touches_.push_back({c, kNone, flip});
    Slot& s = slots_[slot];
    if (s.tail == kNone)
      s.head = t;
    else
      touches_[s.tail].next = t;
    s.tail = t;
  }
  // Only the new pairs are sorted; merged with the kept order, every pair comes out in key order:
  // a pair with contacts enters or stays, one without ends.
  std::sort(born_.begin(), born_.end(),
            [this](uint32_t x, uint32_t y) { return slots_[x].pair < slots_[y].pair; });
  events_.clear();
  points_.clear();
  merged_.clear();
  size_t i = 0, j = 0;
  while (i < order_.size() || j < born_.size()) {
    bool fromBorn =
        i == order_.size() || (j < born_.size() && slots_[born_[j]].pair < slots_[order_[i]].pair);
    uint32_t slot = fromBorn ? born_[j++] : order_[i++];
    Slot& s = slots_[slot];
    if (s.head == kNone) {
      exits_.push_back(s.pair);
      freeSlot(slot);
      continue;
    }
    step(slot, fromBorn);
    s.head = s.tail = kNone;
    merged_.push_back(slot);
  }
  order_.swap(merged_);

  delivering_ = true;
  for (const Event& e : events_) deliver(e);
  delivering_ = false;
  drainExits();
}

// The Enter or Stay of one touching pair, with its points when someone will read them.
void ContactTracker::step(uint32_t slot, bool fresh) {
  const Slot& s = slots_[slot];
  const Pair& p = s.pair;
  Event e{p, fresh ? Kind::Enter : Kind::Stay};
  e.first = uint32_t(points_.size());
  e.heard = !receiversOf(*p.a).empty() || !receiversOf(*p.b).empty();
  if (e.heard && !p.trigger) {
    const Touch& t = touches_[s.head];
    b2Contact* c = t.contact;
    b2Body* ba = (t.flip ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
    b2Body* bb = (t.flip ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
    e.velocityA = {ba->GetLinearVelocity().x, ba->GetLinearVelocity().y};
    e.velocityB = {bb->GetLinearVelocity().x, bb->GetLinearVelocity().y};
  }
  for (uint32_t k = s.head; k != kNone; k = touches_[k].next) {
    if (!touches_[k].contact->IsEnabled()) e.enabled = false;
    if (!p.trigger && e.heard) addPoints(e, touches_[k]);
  }
  finishPoints(e);
  if (e.heard) events_.push_back(e);
}

void ContactTracker::addPoints(Event& e, const Touch& t) {
  b2Contact* c = t.contact;
  int n = c->GetManifold()->pointCount;
  if (n == 0) return;
  b2WorldManifold wm;
  c->GetWorldManifold(&wm);
  b2Vec2 nrm = t.flip ? -wm.normal : wm.normal;  // from pair.a toward pair.b
  Vec2 normal = snapNormal(nrm);
  // Only points from other fixture pairs of the collider pair can be the same point.
  uint32_t earlier = e.first + e.count;
  if (capsuleCornerPoint(c->GetFixtureA(), wm.normal) || capsuleCornerPoint(c->GetFixtureB(), wm.normal))
    return;
  for (int i = 0; i < n; ++i) {
    Vec2 p{wm.points[i].x, wm.points[i].y};
    float sep = wm.separations[i];
    uint32_t q = e.first;
    for (; q < earlier; ++q) {
      const ContactPoint2D& o = points_[q];
      if (o.normal.x * normal.x + o.normal.y * normal.y >= kSameNormal && (o.point - p).length() < kSamePoint)
        break;
    }
    if (q < earlier) {
      // One point where the fixtures meet the face: halfway, as deep as the deeper of the two.
      ContactPoint2D& o = points_[q];
      o.point = (o.point + p) * 0.5f;
      o.separation = std::min(o.separation, sep);
      continue;
    }
    points_.push_back({p, normal, sep});
    ++e.count;
  }
}

void ContactTracker::finishPoints(Event& e) {
  if (e.count < 2) return;
  ContactPoint2D* pts = &points_[e.first];
  Vec2 n = pts[0].normal;
  bool vertical = n.x == 0, horizontal = n.y == 0;
  if (!vertical && !horizontal) return;
  for (uint32_t i = 1; i < e.count; ++i)
    if (!(pts[i].normal == n)) return;
  // Coordinate along the normal: equal for all points when they are a flat contact.
  auto along = [vertical](ContactPoint2D& p) -> float& { return vertical ? p.point.y : p.point.x; };
  float lo = along(pts[0]), hi = lo, sum = 0;
  for (uint32_t i = 0; i < e.count; ++i) {
    float v = along(pts[i]);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
  }
  if (hi - lo > kFlatSpread) return;
  float mean = sum / float(e.count);
  for (uint32_t i = 0; i < e.count; ++i) along(pts[i]) = mean;
}

void ContactTracker::deliver(const Event& e) {
  // A handler earlier in this step may have disabled or destroyed either side; its Exit is queued.
  if (!alive(e.pair.a) || !alive(e.pair.b)) return;
  deliverSide(e, *e.pair.a, *e.pair.b, true);
  if (!alive(e.pair.a) || !alive(e.pair.b)) return;
  deliverSide(e, *e.pair.b, *e.pair.a, false);
}

const std::vector<Behaviour*>& ContactTracker::receiversOf(Collider2D& c) {
  Collider2D::Impl& im = *c.impl();
  GameObject& self = c.gameObject();
  GameObject* bodyObject = im.rb && &im.rb->gameObject() != &self ? &im.rb->gameObject() : nullptr;
  size_t own = self.components().size(), body = bodyObject ? bodyObject->components().size() : 0;
  if (im.receiversGen != generation_ || im.ownCount != own || im.bodyCount != body ||
      im.receiversBody != bodyObject) {
    im.receivers.clear();
    collectBehaviours(self, im.receivers);
    if (bodyObject) collectBehaviours(*bodyObject, im.receivers);
    im.receiversGen = generation_;
    im.ownCount = own;
    im.bodyCount = body;
    im.receiversBody = bodyObject;
  }
  return im.receivers;
}

void ContactTracker::deliverSide(const Event& e, Collider2D& receiver, Collider2D& other, bool receiverIsA) {
  if (receiver.gameObject().destroyPending()) return;
  // Stays valid through the handlers: it is refreshed only at the next delivery, and nothing is
  // freed before the end of the frame.
  const std::vector<Behaviour*>& list = receiversOf(receiver);
  if (list.empty()) return;

  if (e.pair.trigger) {
    for (Behaviour* b : list) {
      if (!ready(*b)) continue;
      switch (e.kind) {
        case Kind::Enter:
          b->onTriggerEnter2D(other);
          break;
        case Kind::Stay:
          b->onTriggerStay2D(other);
          break;
        case Kind::Exit:
          b->onTriggerExit2D(other);
          break;
      }
    }
    return;
  }

  Collision2D& r = report_;
  r.gameObject = &other.gameObject();
  r.collider = &other;
  r.otherCollider = &receiver;
  r.rigidbody = other.impl() ? other.impl()->rb : nullptr;
  r.enabled = e.enabled;
  r.relativeVelocity = receiverIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  r.contacts.clear();
  for (uint32_t i = 0; i < e.count; ++i) {
    ContactPoint2D p = points_[e.first + i];
    // Stored from a toward b; the receiver wants it from the other toward itself.
    if (receiverIsA) p.normal = -p.normal;
    r.contacts.push_back(p);
  }
  for (Behaviour* b : list) {
    if (!ready(*b)) continue;
    switch (e.kind) {
      case Kind::Enter:
        b->onCollisionEnter2D(r);
        break;
      case Kind::Stay:
        b->onCollisionStay2D(r);
        break;
      case Kind::Exit:
        b->onCollisionExit2D(r);
        break;
    }
  }
}

void ContactTracker::retire(const Collider2D& c) {
  size_t kept = 0;
  for (uint32_t slot : order_) {
    const Pair& p = slots_[slot].pair;
    if (p.a == &c || p.b == &c) {
      exits_.push_back(p);
      freeSlot(slot);
    } else {
      order_[kept++] = slot;
    }
  }
  order_.resize(kept);
}

void ContactTracker::forget(const Collider2D& c) {
  exits_.erase(
      std::remove_if(exits_.begin(), exits_.end(), [&c](const Pair& p) { return p.a == &c || p.b == &c; }),
      exits_.end());
}

void ContactTracker::drainExits() {
  if (delivering_) return;
  delivering_ = true;
  // Exit handlers may end more contacts; a bound keeps a handler that toggles colliders from looping.
  for (size_t i = 0; i < exits_.size() && i < 100000; ++i) {
    Event e{exits_[i], Kind::Exit};
    Collider2D* a = e.pair.a;
    Collider2D* b = e.pair.b;
    deliverSide(e, *a, *b, true);
    deliverSide(e, *b, *a, false);
  }
  exits_.clear();
  delivering_ = false;
}

}  // namespace engine
