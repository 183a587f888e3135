/*
 * Checks a component's scene setup through chained rules that share two caller-owned strings. The
 * first rule to fail fills them, which makes ok() false and turns later rules into no-ops, so call
 * order decides which problem is reported. Rules on designer references go through fail() and name
 * Class.field; rules on the object's own components store the class name alone.
 */
#include "mechanisms/SceneRules.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Renderers.hpp"
#include "mechanisms/BeamTrace.hpp"

namespace mech {

SceneRules& SceneRules::triggerArea(const engine::GameObject& g) {
  if (!ok()) return *this;
  // One trigger among several colliders is enough; with no collider the loop falls through to the
  // error.
  for (const engine::Collider2D* c : g.getComponents<engine::Collider2D>())
    if (c->isTrigger()) return *this;
  // Not a field: the message reads "object 'X', controllerRope: ...".
  field_ = cls_;
  error_ =
      "needs a trigger area on its own object (a collider with isTrigger set, the shape the "
      "characters stand in)";
  return *this;
}

SceneRules& SceneRules::line(const engine::GameObject& g) {
  if (!ok() || g.getComponent<engine::LineRenderer>()) return *this;
  field_ = cls_;
  error_ = "needs a LineRenderer on its own object (the beam's line; the emitter templates carry one)";
  return *this;
}

SceneRules& SceneRules::apart(const engine::Ref<engine::GameObject>& aim,
                              const engine::Ref<engine::GameObject>& from, const char* aimName,
                              const char* fromName) {
  need(aim, aimName, "the point the ray aims at").need(from, fromName, "the point the ray starts from");
  // An empty reference has already failed in need(), so ok() guarantees that both pointers
  // dereferenced here are non-null.
  if (ok() && coincide(aim.get()->transform().position(), from.get()->transform().position()))
    fail(aimName, std::string("lies on ") + fromName + ": the ray between them has no direction; move one");
  return *this;
}

SceneRules& SceneRules::raySolid(const engine::GameObject& g) {
  if (!ok()) return *this;
  // On layer 2 the loop is skipped, so even a solid collider fails the rule.
  if (g.layer() != 2)  // "Ignore Raycast"
    for (const engine::Collider2D* c : g.getComponents<engine::Collider2D>())
      if (!c->isTrigger()) return *this;
  field_ = cls_;
  error_ =
      "needs a solid collider (isTrigger off) on its own object, on a layer rays see (not 2), or no "
      "beam ever reaches it";
  return *this;
}

SceneRules& SceneRules::sheet(const engine::Ref<engine::GameObject>& sheet, const char* name, float scaleMax,
                              const engine::GameObject& owner) {
  need(sheet, name, "the sheet that grows (an inactive object beside this one, not under it)");
  if (ok() && sheet.get()->transform().isChildOf(owner.transform()))
    fail(name, "lies inside the object it replaces and would leave play with it: place it beside, not under");
  // The negated comparison rejects NaN as well as zero and negative widths.
  if (ok() && !(scaleMax > 0))
    fail("snowScaleMax", "must be a positive number (the sheet's full local scale x)");
  return *this;
}

}  // namespace mech
