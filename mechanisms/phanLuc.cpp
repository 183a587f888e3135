/*
 * Raises objects in the trigger area by moving their position. Both trigger callbacks go through
 * lift(), which remembers what it has moved until fixedUpdate() clears the set.
 */
#include "mechanisms/phanLuc.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"
#include "mechanisms/SceneRules.hpp"

// Set on the pushed object's position, not its velocity.
void phanLuc::lift(engine::Collider2D& other) {
  engine::Rigidbody2D* body = other.attachedRigidbody();
  engine::GameObject& target = body ? body->gameObject() : other.gameObject();
  // insert() reports false for an object already in the set, so a second collider of the same body
  // adds no further lift.
  if (!lifted_.insert(&target).second) return;
  target.transform().translate({0, 10 * engine::Time::smoothDeltaTime(), 0});
}

void phanLuc::fixedUpdate() {
  lifted_.clear();
}

void phanLuc::onTriggerEnter2D(engine::Collider2D& other) {
  lift(other);
}

void phanLuc::onTriggerStay2D(engine::Collider2D& other) {
  lift(other);
}

engine::ClassInfo phanLuc::describe() {
  return engine::ClassBuilder<phanLuc>("phanLuc")
      .check([](const phanLuc& c, std::string& field, std::string& error) {
        return mech::SceneRules("phanLuc", field, error).triggerArea(c.gameObject()).ok();
      })
      .build();
}
