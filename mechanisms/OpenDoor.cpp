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

void OpenDoor::setOpen(bool open) {
  engine::Animator* a = anim.get();
  if (!a) {
    if (!warned_)
      engine::log("OpenDoor on '" + gameObject().path() +
                  "': the door has no Animator; add one (it opens unseen)");
    warned_ = true;
    return;
  }
  a->setBool("isOpen", open);
  a->setBool("isClose", !open);
}

void OpenDoor::onTriggerStay2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != kCharacterTag) return;
  KCtext* counter = KCtext::textKC.get();
  if (!counter || !counter->redOK || !counter->whiteOK) return;
  setOpen(true);
  openFire = true;
}

void OpenDoor::onTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != kCharacterTag) return;
  setOpen(false);
  openFire = false;
}

engine::ClassInfo OpenDoor::describe() {
  return engine::ClassBuilder<OpenDoor>("OpenDoor")
      .field("anim", &OpenDoor::anim)
      .field("audioOpen", &OpenDoor::audioOpen)
      .staticField("openFire", &OpenDoor::openFire)
      .build();
}
