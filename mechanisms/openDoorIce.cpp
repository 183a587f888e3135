/*
 * Binds the shared exit door logic to the ice character by passing ExitDoor a rule with its tag
 * and pointers to its two static flags.
 */
#include "mechanisms/openDoorIce.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "mechanisms/KCtext.hpp"

namespace {
constexpr DoorRule kIceDoor{
    .characterTag = "PlayerIce", .colourOK = &KCtext::blueOK, .open = &openDoorIce::openIce};
}

openDoorIce::openDoorIce() : ExitDoor(kIceDoor) {}

engine::ClassInfo openDoorIce::describe() {
  engine::ClassBuilder<openDoorIce> b("openDoorIce");
  return doorFields(b).staticField("openIce", &openDoorIce::openIce).build();
}
