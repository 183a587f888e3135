/*
 * Steps a gate and a plate between rest and pressed points for this instance alone. The trigger
 * callbacks keep one flag per kind of presser, and update() combines them into down. While
 * pressed, both parts move and a timed switch refills t. Once released, the plate returns
 * directly, while the gate either follows or waits for stopTime(), which update() starts once a
 * frame.
 */
#include "mechanisms/controllerRope2.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/Ui.hpp"
#include "mechanisms/Motion.hpp"
#include "mechanisms/SceneRules.hpp"

void controllerRope2::start() {
  for (auto* p : {&pos1, &pos2, &pos1nut, &pos2nut}) mech::detach(p->get());
  down = down1 = down2 = down3 = false;
}

void controllerRope2::onTriggerStay2D(engine::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "Player") down1 = true;
  if (tag == "PlayerIce") down2 = true;
  if (tag == "box") down3 = true;
}

void controllerRope2::onTriggerExit2D(engine::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "Player") down1 = false;
  if (tag == "PlayerIce") down2 = false;
  // When one of two boxes leaves, this clears the flag for both; the next stay call of the
  // remaining box sets it again.
  if (tag == "box") down3 = false;
}

bool controllerRope2::stepGate(const engine::Ref<engine::GameObject>& to, const char* field) {
  engine::GameObject* gate = need(Rope, "Rope");
  // The point is looked up only when the gate exists; field is the name handed to need() for that
  // point.
  engine::GameObject* point = gate ? need(to, field) : nullptr;
  if (!point) return false;
  mech::stepToward(gate->transform(), point->transform(), engine::Time::deltaTime());
  return true;
}

void controllerRope2::update() {
  down = down1 || down2 || down3;
  float dt = engine::Time::deltaTime();
  if (down) {
    if (!stepGate(pos2, "pos2")) return;
    engine::GameObject* plate = need(nutbam, "nutbam");
    engine::GameObject* plateTo = plate ? need(pos2nut, "pos2nut") : nullptr;
    if (!plateTo) return;
    mech::stepToward(plate->transform(), plateTo->transform(), dt);
    if (deNut) {
      // Refilled in every pressed frame, so the countdown starts from the full timeOpen however
      // often the switch is pressed again.
      t = timeOpen;
      engine::Slider* bar = need(timeSlider, "timeSlider");
      if (!bar) return;
      bar->maxValue = timeOpen;
      bar->setValue(t);
    }
    return;
  }
  // The plate rises at once, whatever the gate does.
  engine::GameObject* plate = need(nutbam, "nutbam");
  engine::GameObject* plateTo = plate ? need(pos1nut, "pos1nut") : nullptr;
  if (!plateTo) return;
  mech::stepToward(plate->transform(), plateTo->transform(), dt);
  if (!deNut) {
    stepGate(pos1, "pos1");
    return;
  }
  // Each released frame starts one routine, and each routine takes one step, so t falls by about
  // one frame's duration per frame.
  startRoutine(stopTime());
}

engine::Routine controllerRope2::stopTime() {
  co_await engine::WaitSeconds{0};
  t -= engine::Time::deltaTime();
  engine::Slider* bar = need(timeSlider, "timeSlider");
  if (!bar) co_return;
  bar->setValue(t);
  // Clamping to 0 keeps the bar from showing a negative time. The next routine takes t below zero
  // again, so the gate gets another step each frame until it is at rest. With t = 0 and a 0.02 s
  // frame, t goes to -0.02, back to 0, and the gate moves.
  if (t < 0) {
    t = 0;
    bar->setValue(0);
    stepGate(pos1, "pos1");
  }
}

engine::ClassInfo controllerRope2::describe() {
  return engine::ClassBuilder<controllerRope2>("controllerRope2")
      .field("Rope", &controllerRope2::Rope)
      .field("pos1", &controllerRope2::pos1)
      .field("pos2", &controllerRope2::pos2)
      .field("pos1nut", &controllerRope2::pos1nut)
      .field("pos2nut", &controllerRope2::pos2nut)
      .field("nutbam", &controllerRope2::nutbam)
      .field("down", &controllerRope2::down)
      .field("down1", &controllerRope2::down1)
      .field("down2", &controllerRope2::down2)
      .field("down3", &controllerRope2::down3)
      .field("timeSlider", &controllerRope2::timeSlider)
      .field("timeOpen", &controllerRope2::timeOpen)
      .field("deNut", &controllerRope2::deNut)
      .field("t", &controllerRope2::t)
      .check([](const controllerRope2& c, std::string& field, std::string& error) {
        return mech::SceneRules("controllerRope2", field, error)
            .switchParts(c)
            .rule(!c.deNut.get() || c.timeSlider.get(), "timeSlider",
                  "is empty on a timed switch (deNut is set): set the slider that shows the time left, "
                  "or clear deNut")
            .finite(c.timeOpen, "timeOpen")
            .notNegative(c.timeOpen, "timeOpen")
            .triggerArea(c.gameObject())
            .ok();
      })
      .build();
}
