#include "mechanisms/openDoorIce.hpp"

#include "engine/core/Registry.hpp"

// First cut: the interface only.
void openDoorIce::awake() {
  openIce = false;
}
void openDoorIce::onTriggerStay2D(engine::Collider2D&) {}
void openDoorIce::onTriggerExit2D(engine::Collider2D&) {}

engine::ClassInfo openDoorIce::describe() {
  return engine::ClassBuilder<openDoorIce>("openDoorIce")
      .staticField("openIce", &openDoorIce::openIce)
      .build();
}
