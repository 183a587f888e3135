// The fire character's exit door: open while the fire character stands in it with the red and
// white diamonds all collected.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Animator;
class AudioSource;
struct ClassInfo;
}  // namespace engine

class OpenDoor : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::AudioSource> audioOpen;  // set in the scene, never played
  // The fire character stands in an open fire door; cleared when a level is created.
  static inline bool openFire = false;

  void awake() override;
  void onTriggerStay2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

  static engine::ClassInfo describe();

 private:
  void setOpen(bool open);
  bool warned_ = false;
};
