#include "mechanisms/OpenDoor.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Physics.hpp"
#include "mechanisms/KCtext.hpp"

namespace {
constexpr const char* kCharacterTag = "Player";
}

// A new level (or a replay) starts with this door closed, whatever the last level left.
void OpenDoor::awake() {
  anim = gameObject().getComponent<engine::Animator>();
  openFire = false;
}

bool OpenDoor::setOpen(bool open) {
  engine::Animator* a = anim.get();
  if (!a) {
    if (!warned_) engine::log("OpenDoor on '" + gameObject().path() + "': the door has no Animator; add one");
    warned_ = true;
    return false;
  }
  a->setBool("isOpen", open);
  a->setBool("isClose", !open);
  return true;
}

void OpenDoor::onTriggerStay2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != kCharacterTag) return;
  KCtext* counter = KCtext::textKC.get();
  if (!counter || !counter->redOK || !counter->whiteOK) return;
  if (setOpen(true)) openFire = true;
}

void OpenDoor::onTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != kCharacterTag) return;
  if (setOpen(false)) openFire = false;
}

engine::ClassInfo OpenDoor::describe() {
  return engine::ClassBuilder<OpenDoor>("OpenDoor")
      .field("anim", &OpenDoor::anim)
      .field("audioOpen", &OpenDoor::audioOpen)
      .staticField("openFire", &OpenDoor::openFire)
      .build();
}
