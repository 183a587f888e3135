// Private to engine/physics: turns the touching contacts of the Box2D world into Enter/Stay/Exit
// reports per pair of colliders, delivered after the step.
//
// Each step the world's contact list is read (so resting and sleeping pairs report Stay) and each
// touching contact is found in a hashed table of the collider pairs touching after the last step
// (a capsule's three fixtures report as one collider). The pairs are kept in key order from step
// to step; only the pairs that began are sorted and merged in, so a step costs work linear in the
// touching contacts. Reports go out in key order. Everything a report needs is copied out before
// the first handler runs: handlers may destroy contacts (a body made kinematic, a collider
// disabled) without harm.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Physics.hpp"

namespace engine {

class Behaviour;

class ContactTracker {
 public:
  // Reads the contacts after World::Step and delivers this step's reports, then queued exits.
  void afterStep(b2World& world);
  // The collider leaves the physics world: its pairs end and exits are queued for both sides.
  void retire(const Collider2D& c);
  // Delivers queued exits now (not while reports are being delivered).
  void drainExits();
  // Forgets queued exits that involve `c` (the world is being torn down).
  void forget(const Collider2D& c);
  // A component was freed: cached receiver lists may hold it.
  void invalidateReceivers() { ++generation_; }

 private:
  struct Pair {
    Collider2D* a;
    Collider2D* b;
    uint64_t ka, kb;  // ids of a and b, ka < kb
    bool trigger;
    bool operator<(const Pair& o) const {
      if (ka != o.ka) return ka < o.ka;
      if (kb != o.kb) return kb < o.kb;
      return trigger < o.trigger;
    }
    bool sameAs(const Pair& o) const { return ka == o.ka && kb == o.kb && trigger == o.trigger; }
  };
  struct Key {
    uint64_t ka, kb;
    bool trigger;
    bool operator==(const Key& o) const { return ka == o.ka && kb == o.kb && trigger == o.trigger; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = k.ka * 0x9E3779B97F4A7C15ull ^ (k.kb + 0x632BE59BD9B4E019ull + (k.ka << 6) + (k.ka >> 2));
      return size_t(h ^ (h >> 29) ^ uint64_t(k.trigger));
    }
  };
  static constexpr uint32_t kNone = ~0u;
  // A pair touching after the last step (or beginning in this one), and its contacts this step as
  // a list through touches_, in the world's order.
  struct Slot {
    Pair pair;
    uint32_t head = kNone, tail = kNone;
  };
  struct Touch {
    b2Contact* contact;
    uint32_t next;
    bool flip;  // fixture A of the contact belongs to pair.b
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Pair pair;
    Kind kind;
    uint32_t first = 0, count = 0;  // range in points_, normals point from a toward b
    bool enabled = true;
    bool heard = true;  // either side has behaviours
    Vec2 velocityA{}, velocityB{};
  };

  void addPoints(Event& e, const Touch& t);
  void finishPoints(Event& e);
  void deliver(const Event& e);
  void deliverSide(const Event& e, Collider2D& receiver, Collider2D& other, bool receiverIsA);

  uint32_t newSlot(const Pair& p);
  void freeSlot(uint32_t i);
  void step(uint32_t slot, bool fresh);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::unordered_map<Key, uint32_t, KeyHash> index_;  // pair -> slot
  std::vector<uint32_t> order_;                       // slots touching after the last step, sorted
  std::vector<uint32_t> born_;                        // slots that began touching in this step
  std::vector<uint32_t> merged_;
  std::vector<Touch> touches_;
  std::vector<Event> events_;
  std::vector<ContactPoint2D> points_;
  std::vector<Pair> exits_;
  const std::vector<Behaviour*>& receiversOf(Collider2D& c);
  uint64_t generation_ = 1;
  Collision2D report_;
  bool delivering_ = false;
};

}  // namespace engine
