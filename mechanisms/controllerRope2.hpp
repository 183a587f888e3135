// A pressure switch with its own pressed state, held down by either character or a box. With a
// timer (deNut present) its gate stays open after release until the countdown on timeSlider ends.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Slider;
struct ClassInfo;
}  // namespace engine

class controllerRope2 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Rope;     // the gate
  engine::Ref<engine::GameObject> pos1;     // gate at rest
  engine::Ref<engine::GameObject> pos2;     // gate open (switch pressed)
  engine::Ref<engine::GameObject> pos1nut;  // plate at rest
  engine::Ref<engine::GameObject> pos2nut;  // plate pressed
  engine::Ref<engine::GameObject> nutbam;   // the plate
  bool down = false;                        // this switch is pressed
  bool down1 = false;                       // the fire character is on it
  bool down2 = false;                       // the ice character is on it
  bool down3 = false;                       // a box is on it
  engine::Ref<engine::Slider> timeSlider;   // shows the open time left
  float timeOpen = 0;                       // seconds the gate stays open after release
  engine::Ref<engine::GameObject> deNut;    // present: the switch has a timer (only presence counts)
  float t = 0;                              // open time left, seconds

  void start() override;
  void update() override;
  void onTriggerStay2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

  static engine::ClassInfo describe();

 private:
  // One countdown step, a frame after it is started.
  engine::Routine stopTime();
  // Steps the gate toward `to`; false when a reference is missing.
  bool stepGate(const engine::Ref<engine::GameObject>& to, const char* field);
};
