#include "characters/CharacterMachine.hpp"

// First cut: the interface only, so the level controller can build against it.
CharacterMachine::CharacterMachine(const CharacterTraits& traits)
    : jumped(traits.jumpedDefault), traits_(traits) {}

void CharacterMachine::start() {
  faceRight = true;
  *traits_.canMove = *traits_.canJump = true;
}
void CharacterMachine::update() {}
void CharacterMachine::fixedUpdate() {}
void CharacterMachine::onCollisionEnter2D(const engine::Collision2D&) {}
void CharacterMachine::onCollisionStay2D(const engine::Collision2D&) {}
void CharacterMachine::onCollisionExit2D(const engine::Collision2D&) {}
void CharacterMachine::onTriggerEnter2D(engine::Collider2D&) {}
void CharacterMachine::Movement(engine::Vec2) {}
void CharacterMachine::Jump() {}
void CharacterMachine::flip() {}
void CharacterMachine::pDie() {}
void CharacterMachine::pVic() {}
void CharacterMachine::hoisinh() {
  *traits_.canMove = *traits_.canJump = true;
  *traits_.die = false;
}
