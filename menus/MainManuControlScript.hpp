// The fifty-button level list (levels 02 to 51), each button interactive once the level before it
// has been passed; and the full reset of the stored progress.
#pragma once

#include <array>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class Button;
}

class MainManuControlScript : public engine::Behaviour {
 public:
  static constexpr int kButtons = 50;
  // level02Button ... level51Button, in that order.
  std::array<engine::Ref<engine::Button>, kButtons> levelButtons;
  int levelPassed = 0;

  void start() override;
  void levelToLoad(int level);
  void resetSavedData();

  static engine::ClassInfo describe();

 private:
  void setInteractable(int upTo);
};
