/*
 * Supplies the fire door's rule to ExitDoor, which does all the work.
 */
#include "mechanisms/OpenDoor.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "mechanisms/KCtext.hpp"

namespace {
// Must outlive every door, since ExitDoor keeps a reference to it, not a copy.
constexpr DoorRule kFireDoor{
    .characterTag = "Player", .colourOK = &KCtext::redOK, .open = &OpenDoor::openFire};
}

OpenDoor::OpenDoor() : ExitDoor(kFireDoor) {}

engine::ClassInfo OpenDoor::describe() {
  engine::ClassBuilder<OpenDoor> b("OpenDoor");
  return doorFields(b).staticField("openFire", &OpenDoor::openFire).build();
}
