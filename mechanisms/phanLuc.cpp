#include "mechanisms/phanLuc.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"
#include "mechanisms/SceneRules.hpp"

// Before each physics step; the reports of that step follow it.
void phanLuc::fixedUpdate() {
  lifted_.clear();
}

// A collider on a child of a body (a character's feet) lifts the body, not the child away from it.
void phanLuc::lift(engine::Collider2D& other) {
  engine::Rigidbody2D* body = other.attachedRigidbody();
  engine::GameObject& owner = body ? body->gameObject() : other.gameObject();
  if (std::find(lifted_.begin(), lifted_.end(), owner.id()) != lifted_.end()) return;
  lifted_.push_back(owner.id());
  // Set on the position, not through the velocity.
  owner.transform().translate({0, 10 * engine::Time::smoothDeltaTime(), 0});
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
