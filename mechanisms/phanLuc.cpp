#include "mechanisms/phanLuc.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"
#include "mechanisms/SceneRules.hpp"

namespace {
// Set on the pushed object's position, not its velocity.
void lift(engine::Collider2D& other) {
  other.gameObject().transform().translate({0, 10 * engine::Time::smoothDeltaTime(), 0});
}
}  // namespace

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
