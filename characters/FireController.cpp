#include "characters/FireController.hpp"

#include "engine/core/Registry.hpp"

namespace {
const CharacterTraits kFire{
    .className = "FireController",
    .steeredWhenFire = true,
    .hasBody = true,
    .killTags = {"watter", "black"},
    .skippedTags = {"box", "watter", "black"},
    .neverRideTags = {"snow", "Finish"},
    .coldSpeed = 5.0f,
    .boxGroundOnStay = true,
    .idleState = "FireIdle",
    .jumpedDefault = true,
    .pauseOnDeath = true,
    .victoryPanel = true,
    .canMove = &FireController::canMove,
    .canJump = &FireController::canJump,
    .die = &FireController::Die,
};
}  // namespace

FireController::FireController() : CharacterMachine(kFire) {}

engine::ClassInfo FireController::describe() {
  return engine::ClassBuilder<FireController>("FireController")
      .staticField("canMove", &FireController::canMove)
      .staticField("canJump", &FireController::canJump)
      .staticField("coHS", &FireController::coHS)
      .staticField("Die", &FireController::Die)
      .op("pDie", &FireController::pDie)
      .op("pVic", &FireController::pVic)
      .op("hoisinh", &FireController::hoisinh)
      .build();
}
