#include "mechanisms/OpenDoor.hpp"

#include "engine/core/Registry.hpp"

// First cut: the interface only.
void OpenDoor::awake() {
  openFire = false;
}
void OpenDoor::onTriggerStay2D(engine::Collider2D&) {}
void OpenDoor::onTriggerExit2D(engine::Collider2D&) {}

engine::ClassInfo OpenDoor::describe() {
  return engine::ClassBuilder<OpenDoor>("OpenDoor").staticField("openFire", &OpenDoor::openFire).build();
}
