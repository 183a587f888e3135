#include "characters/IceController.hpp"

#include "engine/core/Registry.hpp"

namespace {
const CharacterTraits kIce{
    .className = "IceController",
    .steeredWhenFire = false,
    .hasBody = false,
    .killTags = {"Fire", "black"},
    .skippedTags = {"box", "Fire", "black"},
    .neverRideTags = {"snow", "watter", "Finish"},
    .coldSpeed = 1.0f,
    .boxGroundOnStay = false,
    .idleState = "IceIdle",
    .jumpedDefault = false,
    .pauseOnDeath = false,
    .victoryPanel = false,
    .canMove = &IceController::canMove,
    .canJump = &IceController::canJump,
    .die = &IceController::Die,
};
}  // namespace

IceController::IceController() : CharacterMachine(kIce) {}

engine::ClassInfo IceController::describe() {
  return engine::ClassBuilder<IceController>("IceController")
      .staticField("canMove", &IceController::canMove)
      .staticField("canJump", &IceController::canJump)
      .staticField("Die", &IceController::Die)
      .op("pDie", &IceController::pDie)
      .op("pVic", &IceController::pVic)
      .op("hoisinh", &IceController::hoisinh)
      .build();
}
