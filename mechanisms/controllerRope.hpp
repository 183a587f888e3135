// A pressure switch pressed by either character. Every controllerRope of a level shares one pressed
// state (the class's static flags), so all their gates open and close together.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {
struct ClassInfo;
}

class controllerRope : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Rope;     // the gate
  engine::Ref<engine::GameObject> pos1;     // gate at rest
  engine::Ref<engine::GameObject> pos2;     // gate open (switch pressed)
  engine::Ref<engine::GameObject> pos1nut;  // plate at rest
  engine::Ref<engine::GameObject> pos2nut;  // plate pressed
  engine::Ref<engine::GameObject> nutbam;   // the plate
  // Shared by every switch of this kind; cleared when a level starts.
  static inline bool down = false;   // the switches are pressed
  static inline bool down1 = false;  // the fire character is on a switch
  static inline bool down2 = false;  // the ice character is on a switch

  void start() override;
  void update() override;
  void onTriggerStay2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

  static engine::ClassInfo describe();
};
