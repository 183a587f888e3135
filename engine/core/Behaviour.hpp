// Game behaviours and the lifecycle contract.
//
// The World calls these steps, in this order within a scene and a frame:
//  - awake()        once, when the behaviour's object is first active (for a loaded scene: all
//                   awake() calls of the scene run before any start()).
//  - onEnable()     after awake(), and each time the behaviour becomes active and enabled again.
//  - start()        once, at the beginning of the first frame after it was created or enabled;
//                   a behaviour created or enabled during a frame starts on the next one.
//  - fixedUpdate()  zero or more times a frame at the fixed physics rate, each followed by the
//                   physics step and then the contact and trigger handlers (never inside the solver,
//                   so handlers may move, disable, re-parent or destroy objects).
//  - update()       once a frame, after pointer events; no guaranteed order among behaviours.
//  - delayed calls and timed sequences that are due, after all update() calls.
//  - lateUpdate()   once a frame, after all update() calls.
//  - onDisable()    when it stops being active and enabled; onDestroy() before it is freed.
//  - onApplicationPause(true/false) when the app goes to the background and comes back.
// Destroyed objects go at the end of the frame; from Destroy on their behaviours get no more steps.
// The empty default update(), lateUpdate() and fixedUpdate() note that a class leaves them empty,
// and the World stops calling them for that behaviour; overrides never call these base versions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Value.hpp"

namespace engine {

struct Collision2D;
class Collider2D;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() { emptySteps_ |= kEmptyUpdate; }
  virtual void lateUpdate() { emptySteps_ |= kEmptyLateUpdate; }
  virtual void fixedUpdate() { emptySteps_ |= kEmptyFixedUpdate; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onCollisionStay2D(const Collision2D&) {}
  virtual void onCollisionExit2D(const Collision2D&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerStay2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}

  // Runs this behaviour's named operation after `seconds` of game time.
  void invoke(const std::string& operation, float seconds);
  // Drops pending delayed calls of this behaviour (all, or those of one operation).
  void cancelInvoke(const std::string& operation = {});
  bool isInvoking(const std::string& operation) const;
  // Starts a timed sequence owned by this behaviour.
  void startRoutine(Routine r);
  void stopAllRoutines();

  // Runs a declared operation by name now; false when this class has no such operation.
  bool call(const std::string& operation, const Value& arg = {});
  // Registered class name, or "" when the class is not registered.
  const std::string& className() const;

  bool started() const { return started_; }

  // A designer reference a step needs: its target, or null once the scene left it empty (or its
  // target is gone). The first time per behaviour and field the log says which field of which
  // object is empty and `fix` (how to mend the scene); the caller stops the step that needs it,
  // and the next frame tries again.
  template <class T>
  T* need(const Ref<T>& ref, std::string_view field, std::string_view fix = "set it in the scene") const {
    if (T* p = ref.get()) return p;
    reportMissing(field, fix);
    return nullptr;
  }
  // The log line of need(), once per behaviour and field.
  void reportMissing(std::string_view field, std::string_view fix) const;

 private:
  friend class World;
  static constexpr unsigned char kEmptyUpdate = 1, kEmptyLateUpdate = 2, kEmptyFixedUpdate = 4;
  unsigned char emptySteps_ = 0;  // steps found empty: a pass over 1,000 behaviours is not free
  bool awoken_ = false;
  bool started_ = false;
  long long startFrame_ = -1;  // first frame in which start() may run
};

}  // namespace engine
