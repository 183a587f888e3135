// What the level mechanisms need from a scene, checked when the scene is read (ClassBuilder::check),
// so `game --check` names the object and the field instead of a gate that never moves.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace mech {

// Collects the first problem of one component: `field` is "Class.field", `error` says how to mend.
class SceneRules {
 public:
  SceneRules(const char* cls, std::string& field, std::string& error)
      : cls_(cls), field_(field), error_(error) {}

  // A designer reference the mechanism cannot do without.
  template <class T>
  SceneRules& need(const engine::Ref<T>& ref, const char* name, const char* what) {
    if (ok() && !ref.get()) fail(name, std::string("is empty: set ") + what);
    return *this;
  }
  // The gate, the plate and their four points that every pressure switch moves.
  template <class Switch>
  SceneRules& switchParts(const Switch& c) {
    return need(c.Rope, "Rope", "the gate the switch moves")
        .need(c.pos1, "pos1", "the point where the gate rests")
        .need(c.pos2, "pos2", "the point the gate opens to")
        .need(c.pos1nut, "pos1nut", "the point where the plate rests")
        .need(c.pos2nut, "pos2nut", "the point the plate sinks to")
        .need(c.nutbam, "nutbam", "the switch's plate");
  }
  SceneRules& finite(float v, const char* name) {
    if (ok() && !std::isfinite(v)) fail(name, "must be a finite number");
    return *this;
  }
  SceneRules& notNegative(float v, const char* name) {
    if (ok() && !(v >= 0)) fail(name, "must be zero or a positive number of seconds");
    return *this;
  }
  // The object's own trigger area, where the reports about what stands on it arrive.
  SceneRules& triggerArea(const engine::GameObject& g);
  // A solid (non-trigger) collider on the object itself, on a layer rays see: what a beam meets.
  SceneRules& raySolid(const engine::GameObject& g);
  // A freezing or melting sheet: present, not inside the pool or patch, with a positive full width.
  SceneRules& sheet(const engine::Ref<engine::GameObject>& sheet, const char* name, float scaleMax,
                    const engine::GameObject& owner);
  // A LineRenderer on the object itself: the line a beam draws.
  SceneRules& line(const engine::GameObject& g);
  // Two points a ray runs between (start, aim) must not coincide: the ray would have no direction.
  SceneRules& apart(const engine::Ref<engine::GameObject>& aim, const engine::Ref<engine::GameObject>& from,
                    const char* aimName, const char* fromName);
  // Any rule of the caller's own.
  SceneRules& rule(bool holds, const char* name, const char* error) {
    if (ok() && !holds) fail(name, error);
    return *this;
  }

  bool ok() const { return field_.empty(); }

 private:
  void fail(const char* name, const std::string& error) {
    field_ = std::string(cls_) + "." + name;
    error_ = error;
  }
  const char* cls_;
  std::string& field_;
  std::string& error_;
};

}  // namespace mech
