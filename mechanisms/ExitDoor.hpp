// What the two exit doors share: a door opens while its own character stands in it with the
// diamonds of its colour and the white ones all collected, and closes when the character leaves.
// OpenDoor (fire) and openDoorIce (ice) differ only in their DoorRule and their static flag.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class KCtext;

struct DoorRule {
  const char* characterTag;  // the character the door lets out
  bool KCtext::*colourOK;    // the counter's flag for the door's own colour (whiteOK is needed too)
  bool* open;                // the door's static flag
};

class ExitDoor : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::AudioSource> audioOpen;  // set in the scene, never played

  void awake() override;
  void onTriggerStay2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  explicit ExitDoor(const DoorRule& rule) : rule_(rule) {}
  // The shared fields, registered under a door's own class (its .cpp includes Animator and Audio).
  template <class Door>
  static engine::ClassBuilder<Door>& doorFields(engine::ClassBuilder<Door>& b) {
    return b.field("anim", static_cast<engine::Ref<engine::Animator> Door::*>(&ExitDoor::anim))
        .field("audioOpen", static_cast<engine::Ref<engine::AudioSource> Door::*>(&ExitDoor::audioOpen));
  }

 private:
  void setOpen(bool open);
  const DoorRule& rule_;
};
