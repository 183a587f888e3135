/*
 * Turns trigger reports into the door's animation and the static flag named by its rule. Every
 * stay report tests the counter again, so a character already waiting inside opens the door once
 * the last needed diamond is taken. Leaving undoes both without asking the counter.
 */
#include "mechanisms/ExitDoor.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "mechanisms/KCtext.hpp"

// A new level (or a replay) starts with this door closed, whatever the last level left.
void ExitDoor::awake() {
  anim = gameObject().getComponent<engine::Animator>();
  *rule_.open = false;
}

void ExitDoor::setOpen(bool open) {
  // A missing Animator stops only the animation; the trigger callbacks still write the flag.
  engine::Animator* a = need(anim, "anim", "add an Animator to the door (it opens unseen)");
  if (!a) return;
  a->setBool("isOpen", open);
  a->setBool("isClose", !open);
}

void ExitDoor::onTriggerStay2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != rule_.characterTag) return;
  KCtext* counter = KCtext::textKC.get();
  if (!counter || !(counter->*rule_.colourOK) || !counter->whiteOK) return;
  setOpen(true);
  *rule_.open = true;
}

void ExitDoor::onTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != rule_.characterTag) return;
  setOpen(false);
  *rule_.open = false;
}
