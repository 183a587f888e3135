/*
 * Sets up the shared character machine as the fire character and registers it by name. kFire holds
 * the differences and points the machine at this class's static flags, while describe lists the
 * inherited fields, the statics and the callable operations.
 */
#include "characters/FireController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Physics.hpp"
#include "level/touchButton.hpp"

namespace {
// The machine keeps a reference to this table, so it has static lifetime. Tags are compared letter
// for letter. The killing tags are also skipped, so they never set the revival point, and boxes
// are skipped because surfaceEffects handles them. A coldSpeed of 5 against the default 3 makes
// this character faster on snow, where it cannot jump.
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
  engine::ClassBuilder<FireController> b("FireController");
  // The fields live in the shared machine; each is registered under this class, in its own order.
  auto field = [&b]<class F>(const char* name, F CharacterMachine::*member) { b.field<F>(name, member); };
  // A pointer to an inherited member has the base class's type, which is why the lambda takes a
  // CharacterMachine member and deduces F from it.
  field("audioJump", &FireController::audioJump);
  field("audioDie", &FireController::audioDie);
  field("playerSpeed", &FireController::playerSpeed);
  field("animBody", &FireController::animBody);
  field("animHead", &FireController::animHead);
  field("ground", &FireController::ground);
  field("rb", &FireController::rb);
  field("faceRight", &FireController::faceRight);
  field("body", &FireController::body);
  field("head", &FireController::head);
  field("sang", &FireController::sang);
  field("anim", &FireController::anim);
  field("Go", &FireController::Go);
  field("btnA", &FireController::btnA);
  field("btnD", &FireController::btnD);
  field("btnW", &FireController::btnW);
  field("MoveDirection", &FireController::MoveDirection);
  field("jumped", &FireController::jumped);
  field("ObjCan", &FireController::ObjCan);
  field("move", &FireController::move);
  field("col", &FireController::col);
  field("hs", &FireController::hs);
  field("popVic", &FireController::popVic);
  // Statics hold one value for the whole class, so they are registered apart from the fields.
  return b.staticField("canMove", &FireController::canMove)
      .staticField("canJump", &FireController::canJump)
      .staticField("coHS", &FireController::coHS)
      .staticField("Die", &FireController::Die)
      .op("Jump", &FireController::Jump)
      .op("flip", &FireController::flip)
      .op("pDie", &FireController::pDie)
      .op("pVic", &FireController::pVic)
      .op("hoisinh", &FireController::hoisinh)
      .build();
}
