/*
 * Turns the slider's sideways offset from its parent into a target angle each frame and eases one
 * or two mirrors toward it. start() frees the second mirror from the slider before update() first
 * turns it.
 */
#include "mechanisms/TiaController.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "mechanisms/Motion.hpp"
#include "mechanisms/SceneRules.hpp"

// The second mirror may be placed under the slider; it must not ride along with it.
void TiaController::start() {
  mech::detach(guong2.get());
}

void TiaController::update() {
  x = transform().localPosition().x * angle;
  float dt = engine::Time::deltaTime();
  engine::GameObject* first = need(guong, "guong");
  if (!first) return;
  mech::easeToward(first->transform(), x, dt);
  // An absent second mirror is legal, so it is read without need(). An offset of 1.5 with angle 30
  // gives x = 45, and this mirror heads for 90.
  if (engine::GameObject* second = guong2.get()) mech::easeToward(second->transform(), 2 * x, dt);
}

engine::ClassInfo TiaController::describe() {
  return engine::ClassBuilder<TiaController>("TiaController")
      .field("x", &TiaController::x)
      .field("angle", &TiaController::angle)
      .field("guong", &TiaController::guong)
      .field("guong2", &TiaController::guong2)
      .check([](const TiaController& c, std::string& field, std::string& error) {
        return mech::SceneRules("TiaController", field, error)
            .finite(c.angle, "angle")
            .need(c.guong, "guong", "the mirror the slider turns")
            .ok();
      })
      .build();
}
