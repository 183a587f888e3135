// The fire character (scene tag "Player"): steered while InputManager::fire is true.
#pragma once

#include "characters/CharacterMachine.hpp"

namespace engine {
struct ClassInfo;
}

class FireController : public CharacterMachine {
 public:
  FireController();

  // Shared by every fire character; they live for the process.
  static inline bool canMove = false;
  static inline bool canJump = false;
  static inline bool Die = false;
  static inline bool coHS = false;  // cleared by the level controller's revival; nothing reads it

  static engine::ClassInfo describe();
};
