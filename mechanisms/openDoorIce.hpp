// The ice character's exit door: open while the ice character stands in it with the blue and
// white diamonds all collected.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Animator;
class AudioSource;
struct ClassInfo;
}  // namespace engine

class openDoorIce : public engine::Behaviour {
 public:
  // The ice character stands in an open ice door; cleared when a level is created.
  static inline bool openIce = false;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::AudioSource> audioOpen;  // set in the scene, never played

  void awake() override;
  void onTriggerStay2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

  static engine::ClassInfo describe();

 private:
  void setOpen(bool open);
  bool warned_ = false;
};
