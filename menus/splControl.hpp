// The splash's fallback: after seven seconds a network pop-up offers a start button that leads to
// build index 1. A splash that cannot set itself up goes to build index 1 at once.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
}

class splControl : public engine::Behaviour {
 public:
  static constexpr float kOfferAfter = 7;  // seconds of game time

  engine::Ref<engine::GameObject> popupNetwork;
  engine::Ref<engine::Button> btnStartGame;

  void awake() override;
  void TaskOnClickPopUp();
  // Start the timed sequences (only the first is started by the splash itself).
  void CheckNetWorkError1();
  void CheckNetWorkError2();

  static engine::ClassInfo describe();

 private:
  engine::Routine offer();
};
