#include "mechanisms/openDoorIce.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Physics.hpp"
#include "mechanisms/KCtext.hpp"

namespace {
constexpr const char* kCharacterTag = "PlayerIce";
}

// A new level (or a replay) starts with this door closed, whatever the last level left.
void openDoorIce::awake() {
  anim = gameObject().getComponent<engine::Animator>();
  openIce = false;
}

void openDoorIce::setOpen(bool open) {
  engine::Animator* a = anim.get();
  if (!a) {
    if (!warned_)
      engine::log("openDoorIce on '" + gameObject().path() +
                  "': the door has no Animator; add one (it opens unseen)");
    warned_ = true;
    return;
  }
  a->setBool("isOpen", open);
  a->setBool("isClose", !open);
}

void openDoorIce::onTriggerStay2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != kCharacterTag) return;
  KCtext* counter = KCtext::textKC.get();
  if (!counter || !counter->blueOK || !counter->whiteOK) return;
  setOpen(true);
  openIce = true;
}

void openDoorIce::onTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != kCharacterTag) return;
  setOpen(false);
  openIce = false;
}

engine::ClassInfo openDoorIce::describe() {
  return engine::ClassBuilder<openDoorIce>("openDoorIce")
      .staticField("openIce", &openDoorIce::openIce)
      .field("anim", &openDoorIce::anim)
      .field("audioOpen", &openDoorIce::audioOpen)
      .build();
}
