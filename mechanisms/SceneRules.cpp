#include "mechanisms/SceneRules.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"

namespace mech {

SceneRules& SceneRules::triggerArea(const engine::GameObject& g) {
  if (!ok()) return *this;
  for (const engine::Collider2D* c : g.getComponents<engine::Collider2D>())
    if (c->isTrigger()) return *this;
  // Not a field: the message reads "object 'X', controllerRope: ...".
  field_ = cls_;
  error_ =
      "needs a trigger area on its own object (a collider with isTrigger set, the shape the "
      "characters stand in)";
  return *this;
}

}  // namespace mech
