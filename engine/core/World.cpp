/*
 * Owns a scene's objects and drives them: lifecycle callbacks, delayed calls, coroutine sequences
 * and scene loads. frame() advances the clock, runs due start() calls, then fixed steps, updates,
 * due calls and sequences, and late updates; only then does it free destroyed objects and carry
 * out a requested load. Activation goes through activeChanged(), which componentAdded() sets off
 * at once or, during a scene build, leaves to activatePending(). Destruction has two phases:
 * destroy() marks and queues, flushDestroyed() runs the callbacks and frees.
 */
#include "engine/core/World.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Assert.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {
World* currentWorld = nullptr;
}

World::World()
    : prefs_(std::make_unique<PrefsStore>([](const std::string& l) { log(l); })), previous_(currentWorld) {
  // Worlds nest: the newest becomes current and remembers the one before it in previous_.
  currentWorld = this;
  Input::reset();
}

World::~World() {
  // Free everything while this world is still current, so destructors may use the facades.
  World* keep = currentWorld;
  currentWorld = this;
  // Coroutine frames go first, while the components their locals may refer to still exist.
  for (auto& r : routines_) r.h.destroy();
  routines_.clear();
  delayed_.clear();
  std::vector<GameObject*> all = allObjects();
  for (auto* g : all) {
    for (auto& c : g->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_) {
        if (b->lastActive_) b->onDisable();
        b->onDestroy();
      }
      for (auto& s : systems_) s->componentFreed(*c);
    }
  }
  // A separate pass, so that every onDestroy() above could still reach the components of other
  // objects.
  for (auto* g : all) g->components_.clear();
  objects_.clear();
  systems_.clear();
  // If another world was current when this one died, that one stays current; otherwise the place
  // goes back to the world before.
  currentWorld = keep == this ? previous_ : keep;
}

World& World::current() {
  ENGINE_ASSERT(currentWorld, "World::current() called with no world alive; create a World first");
  return *currentWorld;
}
bool World::hasCurrent() {
  return currentWorld != nullptr;
}

// ---- objects ----------------------------------------------------------------------------------

GameObject& World::createObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& g = *objects_.back();
  // A new object starts as a root even when it gets a parent, because setParent() takes it out of
  // roots_ again. Passing false leaves the local placement as it is, now relative to the parent.
  roots_.push_back(&g);
  if (parent) g.transform().setParent(&parent->transform(), false);
  return g;
}

// Marks the whole subtree and frees nothing, so pointers held by running code last until the
// flush. The marks already hide the objects from the find functions and stop ready() for their
// behaviours. The components are not queued on their own, since they go with their object.
void World::destroy(GameObject& g) {
  if (g.destroyPending()) return;
  g.walk([this](GameObject& o) {
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    for (auto& c : o.components_) c->destroyPending_ = true;
    destroyQueue_.push_back(&o);
  });
}

void World::destroy(Component& c) {
  if (c.destroyPending()) return;
  c.destroyPending_ = true;
  destroyComponents_.push_back(&c);
}

void World::dontDestroyOnLoad(GameObject& g) {
  // The flag goes on the root because doLoad() looks only at roots; the whole tree around `g` is
  // therefore kept.
  g.transform().root()->gameObject().keepOnLoad_ = true;
}

// A name with a slash is a path from a root; a plain name matches an object at any depth, the
// first in objects_ order. Both forms give only active objects, whereas findPath() also gives
// inactive ones.
GameObject* World::find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    GameObject* g = findPath(name);
    return g && g->activeInHierarchy() ? g : nullptr;
  }
  for (auto& o : objects_)
    if (!o->destroyPending() && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyPending() && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyPending() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

GameObject* World::findPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // Several roots may share a name, so a root under which the rest of the path fails does not end
  // the search.
  for (GameObject* r : roots_) {
    if (r->destroyPending() || r->name() != head) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().find(path.substr(slash + 1)))
      if (!t->gameObject().destroyPending()) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> World::allObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_) out.push_back(o.get());
  return out;
}

// ---- lifecycle --------------------------------------------------------------------------------

void World::componentAdded(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    behaviours_.push_back(b);
    stepListsDirty_ = true;
  }
  // During a scene build components only queue up, so that no awake() runs before the builder has
  // made the whole scene.
  if (building_) {
    pendingAwake_.push_back(&c);
    return;
  }
  c.registered_ = true;
  c.refreshActive();
}

void World::activatePending() {
  // The list is moved out first because awake() may add components. building_ is off by then, so
  // those activate directly and do not join this list.
  auto list = std::move(pendingAwake_);
  pendingAwake_.clear();
  // Two loops, so that every component of the scene counts as registered before the first awake()
  // runs.
  for (Component* c : list) c->registered_ = true;
  for (Component* c : list) c->refreshActive();
}

// awake() depends on the object being active, not on the component being enabled: a disabled
// behaviour on an active object gets awake() but no onEnable(). The awoken_ flag is set before the
// call so that a nested activation cannot run it twice.
void World::activeChanged(Component& c, bool objectActive, bool nowActive) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (b && objectActive && !b->awoken_) {
    b->awoken_ = true;
    b->awake();
    if (c.destroyPending()) return;
    // awake() may have switched things; take the state as it is now.
    objectActive = c.gameObject().activeInHierarchy();
    nowActive = objectActive && c.enabled();
  }
  // Comparing with the last reported state makes onEnable() and onDisable() alternate. It also
  // stops a repeat when a nested call during awake() has already reported the change.
  if (nowActive == c.lastActive_) return;
  c.lastActive_ = nowActive;
  if (b) {
    if (nowActive) {
      b->onEnable();
      if (!b->started_) {
        // Enabled during frame 5, a behaviour gets start() in runStarts() of frame 6, ahead of its
        // first fixedUpdate() or update(), as both passes require started_.
        b->startFrame_ = frame_ + 1;
        startsPending_ = true;
      }
    } else {
      b->onDisable();
      // Disabling just the behaviour leaves its sequences running; they stop here only when the
      // object itself goes inactive.
      if (!objectActive) stopRoutines(*b);
    }
  }
  c.onActiveChanged(nowActive);
}

// Accepts null because behaviours_ has null entries between a removal and the compaction in
// flushDestroyed().
bool World::ready(const Behaviour* b) const {
  return b && b->lastActive_ && !b->destroyPending();
}

// Most behaviours leave fixedUpdate() and lateUpdate() empty; those passes walk only the behaviours
// not known to be empty, because touching every behaviour costs as much as calling it. The lists
// are rebuilt only between passes, so a pass never sees them change under it.
void World::refreshStepLists() {
  if (!stepListsDirty_) return;
  stepListsDirty_ = false;
  fixedList_.clear();
  lateList_.clear();
  for (Behaviour* b : behaviours_) {
    if (!b) continue;
    if (!(b->emptySteps_ & Behaviour::kEmptyFixedUpdate)) fixedList_.push_back(b);
    if (!(b->emptySteps_ & Behaviour::kEmptyLateUpdate)) lateList_.push_back(b);
  }
}

void World::step(Behaviour* b, void (Behaviour::*fn)(), unsigned char emptyBit) {
  if (!ready(b) || !b->started_) return;
  (b->*fn)();
  // A bit set in emptySteps_ after the call means the behaviour can leave that pass; the lists are
  // rebuilt without it before a later pass, not during this one.
  if (b->emptySteps_ & emptyBit) stepListsDirty_ = true;
}

void World::runStarts() {
  // A pass over every behaviour costs about as much as the update pass itself, so it only runs
  // while some behaviour has been enabled and not started yet.
  if (!startsPending_) return;
  startsPending_ = false;  // start() calls that enable others set it again
  bool waiting = false;
  // The size is fixed up front and entries are reached by index, because start() may add
  // behaviours and make the vector reallocate. The added ones are not visited in this pass.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!ready(b) || b->started_) continue;
    if (b->startFrame_ <= frame_) {
      b->started_ = true;
      b->start();
    } else {
      // Enabled in this same frame, so its turn comes in the next one; the flag has to be raised
      // again or the next pass would be skipped.
      waiting = true;
    }
  }
  if (waiting) startsPending_ = true;
}

void World::frame(float dt) {
  inFrame_ = true;
  ++frame_;
  if (!(dt >= 0)) dt = 0;  // also catches NaN
  dt = std::min(dt, Time::kMaxFrame);
  clock.unscaledDt = dt;
  clock.dt = dt * clock.timeScale;
  clock.unscaledTime += dt;
  clock.time += clock.dt;
  // Moves the average a tenth of the way to the new value: from 0.02, a frame of 0.03 gives 0.021.
  clock.smoothDt += (dt - clock.smoothDt) * 0.1f;

  runStarts();

  // Scaled time is saved up and spent in whole steps. With steps of 0.02 and nothing left over, a
  // frame of 0.05 runs two steps and keeps 0.01 for the next. At time scale 0 nothing is added, so
  // physics stands still.
  clock.fixedAccumulator += clock.dt;
  // A little slack so that 0.02 s steps driven by exact 1/50 s frames do not lose steps to rounding.
  while (clock.fixedAccumulator + 1e-7 >= clock.fixedDt && clock.fixedDt > 0) {
    // The loop ends only because this shrinks the accumulator, hence the test for a positive
    // fixedDt in its condition.
    clock.fixedAccumulator -= clock.fixedDt;
    clock.inFixed = true;
    for (auto& s : systems_) s->beforeFixed();
    refreshStepLists();
    for (size_t i = 0, n = fixedList_.size(); i < n; ++i)
      step(fixedList_[i], &Behaviour::fixedUpdate, Behaviour::kEmptyFixedUpdate);
    // Systems step after all fixedUpdate() calls, so they work with what those calls have just
    // set.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(clock.fixedDt);
    clock.inFixed = false;
    if (keepMotion_) recordMotion();
  }
  // The slack can let a step run slightly early and leave a tiny negative remainder.
  if (clock.fixedAccumulator < 0) clock.fixedAccumulator = 0;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeUpdate();
  {
    // Behaviours added by an update() lie beyond `n` and wait for a later frame.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (ready(b) && b->started_ && !(b->emptySteps_ & Behaviour::kEmptyUpdate)) b->update();
    }
  }
  runDue();
  refreshStepLists();
  for (size_t i = 0, n = lateList_.size(); i < n; ++i)
    step(lateList_[i], &Behaviour::lateUpdate, Behaviour::kEmptyLateUpdate);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterLateUpdate();
  Input::endFrame();
  // Freed here, after this frame's passes over the behaviours have ended.
  flushDestroyed();
  if (pendingLoad_) {
    int idx = *pendingLoad_;
    // Cleared before the load, so a request made by an awake() in the new scene is kept and served
    // at the end of the next frame.
    pendingLoad_.reset();
    doLoad(idx);
  }
  inFrame_ = false;
}

void World::setKeepStepMotion(bool on) {
  keepMotion_ = on;
  motion_.clear();
}

// How far the clock stands between two fixed steps: 0.01 saved up with steps of 0.02 gives 0.5.
// Without a positive step length the answer is 1.
float World::stepFraction() const {
  if (!(clock.fixedDt > 0)) return 1;
  return std::clamp(float(clock.fixedAccumulator / clock.fixedDt), 0.f, 1.f);
}

// Called after each fixed step. Gathers the transforms of behaviours that take part in
// fixedUpdate(), then lets the systems add theirs, and records them together.
void World::recordMotion() {
  movers_.clear();
  for (Behaviour* b : fixedList_)
    if (ready(b) && b->started_) movers_.push_back(&b->transform());
  for (auto& s : systems_) s->addStepMovers(movers_);
  motion_.record(movers_);
}

void World::flushDestroyed() {
  if (destroyQueue_.empty() && destroyComponents_.empty()) return;
  // Components first (their owners may survive).
  auto comps = std::move(destroyComponents_);
  // The queue is moved out because onDisable() and onDestroy() may destroy more components; those
  // wait for the next flush.
  destroyComponents_.clear();
  for (Component* c : comps) {
    GameObject& g = c->gameObject();
    if (g.destroyPending()) continue;  // goes with its object below
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      if (b->awoken_) {
        if (b->lastActive_) b->onDisable();
        b->onDestroy();
      }
      // Replaced by null, not erased, so that the indexes of other entries stay put until the
      // compaction at the end.
      std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
      stepListsDirty_ = true;
    }
    for (auto& s : systems_) s->componentFreed(*c);
    auto& v = g.components_;
    v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
  }
  // onDestroy() may queue further objects, so this repeats until none are left. Within a batch all
  // callbacks run before anything is freed, which lets dying objects still see each other.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* g : queue) {
      for (auto& c : g->components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
          if (b->awoken_) {
            if (b->lastActive_) b->onDisable();
            b->onDestroy();
          }
        }
      }
    }
    freeObjects(queue);
  }
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o == nullptr; }),
                 objects_.end());
  // Drop waits whose owner has gone.
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [](const Delayed& d) { return Object::byId(d.owner) == nullptr; }),
                 delayed_.end());
  // Sequences hold their owner by id, so those of freed behaviours are found when the id no longer
  // resolves. Their coroutine frames must be destroyed by hand, as a handle does not own its
  // frame.
  for (auto& r : routines_)
    if (r.h && Object::byId(r.owner) == nullptr) {
      r.h.destroy();
      r.h = {};
    }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.h; }),
                  routines_.end());
}

// Unlinks and frees a batch in a few passes over the lists, using sets in place of a search per
// object. The batch must hold whole subtrees, because children are cut loose without being freed
// here. Emptied slots in objects_ and behaviours_ stay null until flushDestroyed() compacts them.
void World::freeObjects(const std::vector<GameObject*>& batch) {
  if (batch.empty()) return;
  std::unordered_set<const GameObject*> dying(batch.begin(), batch.end());
  std::unordered_set<Transform*> parents;  // surviving parents that lose children
  std::unordered_set<const Behaviour*> behaviours;
  bool anyRoot = false;
  for (GameObject* g : batch) {
    // Unlink from the hierarchy (its parent may stay).
    Transform& t = g->transform();
    if (t.parent_) {
      if (!dying.contains(&t.parent_->gameObject())) parents.insert(t.parent_);
      t.parent_ = nullptr;
    } else {
      // Also reached by a child whose dying parent came earlier in the batch and cleared the link;
      // that costs no more than an extra pass over roots_.
      anyRoot = true;
    }
    for (Transform* ch : t.children_) ch->parent_ = nullptr;  // children are in the same queue
    t.children_.clear();
    motion_.forget(t);
    for (auto& c : g->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        behaviours.insert(b);
        stepListsDirty_ = true;
      }
      for (auto& s : systems_) s->componentFreed(*c);
    }
  }
  for (Transform* p : parents) {
    auto& c = p->children_;
    c.erase(
        std::remove_if(c.begin(), c.end(), [&](Transform* ch) { return dying.contains(&ch->gameObject()); }),
        c.end());
  }
  if (anyRoot)
    roots_.erase(
        std::remove_if(roots_.begin(), roots_.end(), [&](GameObject* r) { return dying.contains(r); }),
        roots_.end());
  if (!behaviours.empty())
    for (Behaviour*& b : behaviours_)
      if (b && behaviours.contains(b)) b = nullptr;
  // Components of the whole batch go before any of its objects, so their destructors can still
  // reach the owners.
  for (GameObject* g : batch) g->components_.clear();
  for (auto& o : objects_)
    if (o && dying.contains(o.get())) o.reset();
}

// ---- scenes -----------------------------------------------------------------------------------

bool World::requestLoad(int index) {
  if (index < 0 || index >= int(build_.size()) || build_[size_t(index)].name.empty()) {
    log("Scene with build index " + std::to_string(index) +
        " couldn't be loaded because it is not in the build list");
    return false;
  }
  // Within a frame the load waits for the end of it, and a later request replaces an earlier one.
  // Outside a frame it happens at once. True means that the index was accepted, not that the
  // builder succeeded; loadNow() reports that.
  pendingLoad_ = index;
  if (!inFrame_) {
    pendingLoad_.reset();
    doLoad(index);
  }
  return true;
}

bool World::requestLoad(const std::string& name) {
  for (size_t i = 0; i < build_.size(); ++i)
    if (!name.empty() && build_[i].name == name) return requestLoad(int(i));
  log("Scene '" + name + "' couldn't be loaded because it is not in the build list");
  return false;
}

// Loads without waiting for the end of the frame. A bad index is handed to requestLoad() for its
// log message and its false.
bool World::loadNow(int index) {
  if (index < 0 || index >= int(build_.size()) || build_[size_t(index)].name.empty())
    return requestLoad(index);
  return doLoad(index);
}

bool World::doLoad(int index) {
  // Everything not kept goes, with its delayed calls and sequences.
  for (GameObject* r : std::vector<GameObject*>(roots_))
    if (!r->keepOnLoad_) destroy(*r);
  flushDestroyed();
  activeIndex_ = index;
  activeName_ = build_[size_t(index)].name;
  if (!builder_) return true;
  // The flush has just compacted objects_ and new objects are appended, so everything from this
  // index on was made by the builder.
  size_t before = objects_.size();
  building_ = true;
  bool ok = builder_(*this, build_[size_t(index)]);
  building_ = false;
  if (!ok) {
    // Never start a half-built scene: drop what the builder made.
    pendingAwake_.clear();
    // The waiting list had to be emptied first, since it points at components that are freed here.
    // Behaviours that were never awoken get no onDestroy().
    for (size_t i = before; i < objects_.size(); ++i)
      if (objects_[i]) destroy(*objects_[i]);
    flushDestroyed();
    if (logFailedLoads_) log("Scene '" + activeName_ + "' failed to load; nothing of it was started");
    return false;
  }
  activatePending();
  return true;
}

// ---- delayed calls and sequences --------------------------------------------------------------

void World::invoke(Behaviour& b, const std::string& operation, float seconds) {
  // Keeps the id, not a pointer, so a call whose owner has gone can be recognised and dropped. The
  // due time is in scaled time, which holds the call back while the time scale is 0; a negative
  // delay counts as 0.
  delayed_.push_back({b.id(), operation, clock.time + std::max(0.f, seconds)});
}

// An empty operation cancels all waiting calls of this behaviour. Calls that runDue() has already
// taken out for this frame are beyond its reach.
void World::cancelInvoke(Behaviour& b, const std::string& operation) {
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [&](const Delayed& d) {
                                  return d.owner == b.id() && (operation.empty() || d.op == operation);
                                }),
                 delayed_.end());
}

bool World::isInvoking(const Behaviour& b, const std::string& operation) const {
  for (auto& d : delayed_)
    if (d.owner == b.id() && (operation.empty() || d.op == operation)) return true;
  return false;
}

// Notes when the sequence may go on and in which frame it stopped; runDue() checks both. Waiting
// 0.5 at game time 3 sets `until` to 3.5.
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = Wait::Game;
  until = World::current().clock.time + w.seconds;
  frame = World::current().frameCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = Wait::Real;
  until = World::current().clock.unscaledTime + w.seconds;
  frame = World::current().frameCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  frame = World::current().frameCount();
  return {};
}

void World::startRoutine(Behaviour& b, Routine r) {
  // From here the world owns the coroutine frame and must destroy it, either at once if it has
  // finished or later through routines_.
  Routine::Handle h = r.release();
  if (!h) return;
  h.resume();  // runs to its first wait, as a sequence starts at once
  if (h.done()) {
    h.destroy();
    return;
  }
  routines_.push_back({b.id(), h});
}

// Handles are emptied but the entries stay, because runDue() may be walking the vector by index;
// it removes them after its loop.
void World::stopRoutines(Behaviour& b) {
  for (auto& r : routines_)
    if (r.owner == b.id() && r.h) {
      r.h.destroy();
      r.h = {};
    }
}

void World::runDue() {
  if (!delayed_.empty()) {
    std::vector<Delayed> due;
    // Due calls are moved out of delayed_ before any of them runs, so an operation may invoke or
    // cancel freely. One that schedules itself again with no delay runs in the next frame, not in
    // an endless loop here.
    auto it = std::stable_partition(delayed_.begin(), delayed_.end(),
                                    [&](const Delayed& d) { return d.due > clock.time + 1e-6; });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(delayed_.end()));
    delayed_.erase(it, delayed_.end());
    // Calls due at 1.01 run before those due at 1.02 even when one frame covers both; equal times
    // keep the order in which they were asked for.
    std::stable_sort(due.begin(), due.end(),
                     [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
    for (auto& d : due) {
      // Looked up afresh for each call, as an earlier one may have destroyed this owner.
      auto* b = dynamic_cast<Behaviour*>(Object::byId(d.owner));
      if (!b || b->destroyPending()) continue;
      if (!b->call(d.op, {})) log("Trying to invoke " + b->className() + "." + d.op + " couldn't be called.");
    }
  }
  if (!routines_.empty()) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
      // A copy, because resuming may start another sequence and reallocate routines_. Sequences
      // started that way lie beyond `n` and are not looked at until the next frame.
      Running r = routines_[i];
      if (!r.h) continue;
      auto& p = r.h.promise();
      bool go = false;
      // Every wait lasts into a later frame: a zero wait resumes on the next one, paused or not.
      switch (p.wait) {
        case Routine::promise_type::Wait::Game:
          go = frame_ > p.frame && clock.time + 1e-6 >= p.until;
          break;
        case Routine::promise_type::Wait::Real:
          go = frame_ > p.frame && clock.unscaledTime + 1e-6 >= p.until;
          break;
        case Routine::promise_type::Wait::Frame:
          go = frame_ > p.frame;
          break;
        case Routine::promise_type::Wait::None:
          go = true;
          break;
      }
      auto* owner = dynamic_cast<Behaviour*>(Object::byId(r.owner));
      if (!owner || owner->destroyPending()) continue;
      if (go) {
        r.h.resume();
        // The routine may have stopped itself; find it again by handle.
        for (auto& q : routines_)
          if (q.h == r.h && r.h.done()) {
            r.h.destroy();
            q.h = {};
          }
      }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.h; }),
                    routines_.end());
  }
}

// ---- services ---------------------------------------------------------------------------------

void World::addSystem(std::unique_ptr<System> s) {
  // Systems are called in the order they were added.
  systems_.push_back(std::move(s));
}

PrefsStore& World::prefs() {
  return *prefs_;
}
void World::setPrefs(std::unique_ptr<PrefsStore> p) {
  prefs_ = std::move(p);
}

void World::quit() {
  // Only the first call flushes the preferences; repeats do nothing.
  if (quit_) return;
  quit_ = true;
  prefs_->flush();
}

void World::applicationPause(bool paused) {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (ready(b)) b->onApplicationPause(paused);
  }
  for (auto& s : systems_) s->applicationPause(paused);
}

void World::seed(unsigned s) {
  // The xorshift in random() would stay at 0 for ever from a zero state, so zero is swapped for a
  // fixed non-zero value. The same seed gives the same sequence.
  rng_ = s ? s : 0x9e3779b9u;
}

unsigned World::random() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return rng_;
}

float World::randomRange(float lo, float hi) {
  // The fraction has a million steps from 0 to 0.999999: with lo = 0 and hi = 10, a remainder of
  // 250000 gives 2.5.
  return lo + (hi - lo) * float(random() % 1000000u) / 1000000.f;
}

}  // namespace engine
