// The ice character (scene tag "PlayerIce"): steered while InputManager::fire is false.
#pragma once

#include "characters/CharacterMachine.hpp"

namespace engine {
struct ClassInfo;
}

class IceController : public CharacterMachine {
 public:
  IceController();

  // Shared by every ice character; they live for the process.
  static inline bool canMove = false;
  static inline bool canJump = false;
  static inline bool Die = false;

  static engine::ClassInfo describe();
};
