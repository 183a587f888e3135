/*
 * Moves a gate and its plate toward their pressed or rest points, depending on who stands on a
 * switch. The trigger callbacks only record presence in static flags; update() combines them and
 * does the moving, so a press on one instance also drives the parts of the others.
 */
#include "mechanisms/controllerRope.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"
#include "mechanisms/Motion.hpp"
#include "mechanisms/SceneRules.hpp"

void controllerRope::start() {
  // A point left under a moving part would travel with it, and the part could never reach its
  // target.
  for (auto* p : {&pos1, &pos2, &pos1nut, &pos2nut}) mech::detach(p->get());
  // A character left on a switch when the last level ended must not open this level's gates.
  down = down1 = down2 = false;
}

void controllerRope::onTriggerStay2D(engine::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  // Set on each stay call, not just on entry: leaving one switch clears the shared flag, and a
  // character standing on another sets it again.
  if (tag == "Player") down1 = true;
  if (tag == "PlayerIce") down2 = true;
}

void controllerRope::onTriggerExit2D(engine::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "Player") down1 = false;
  if (tag == "PlayerIce") down2 = false;
}

void controllerRope::update() {
  // With both characters on, one leaving still gives false || true, so the gate stays open.
  down = down1 || down2;
  float dt = engine::Time::deltaTime();
  engine::GameObject* gate = need(Rope, "Rope");
  if (!gate) return;
  engine::GameObject* gateTo = down ? need(pos2, "pos2") : need(pos1, "pos1");
  if (!gateTo) return;
  mech::stepToward(gate->transform(), gateTo->transform(), dt);
  engine::GameObject* plate = need(nutbam, "nutbam");
  if (!plate) return;
  engine::GameObject* plateTo = down ? need(pos2nut, "pos2nut") : need(pos1nut, "pos1nut");
  if (!plateTo) return;
  mech::stepToward(plate->transform(), plateTo->transform(), dt);
}

engine::ClassInfo controllerRope::describe() {
  return engine::ClassBuilder<controllerRope>("controllerRope")
      .field("Rope", &controllerRope::Rope)
      .field("pos1", &controllerRope::pos1)
      .field("pos2", &controllerRope::pos2)
      .field("pos1nut", &controllerRope::pos1nut)
      .field("pos2nut", &controllerRope::pos2nut)
      .field("nutbam", &controllerRope::nutbam)
      .staticField("down", &controllerRope::down)
      .staticField("down1", &controllerRope::down1)
      .staticField("down2", &controllerRope::down2)
      .check([](const controllerRope& c, std::string& field, std::string& error) {
        return mech::SceneRules("controllerRope", field, error)
            .switchParts(c)
            .triggerArea(c.gameObject())
            .ok();
      })
      .build();
}
