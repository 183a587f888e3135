/*
 * Defines the ice character as data for the shared CharacterMachine: a constant table of traits,
 * and the list of fields and operations registered under the class name. The constructor hands
 * over the table, and its three flag pointers lead to this class's own statics, so the ice flags
 * stay apart from those of other characters.
 */
#include "characters/IceController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Physics.hpp"
#include "level/touchButton.hpp"

namespace {
// Designated initialisers must keep the order in which CharacterTraits declares its members. The
// last three entries are addresses, not values, so a later change to a static flag can be seen
// through the table.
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
  engine::ClassBuilder<IceController> b("IceController");
  // The fields live in the shared machine; each is registered under this class, in its own order.
  auto field = [&b]<class F>(const char* name, F CharacterMachine::*member) { b.field<F>(name, member); };
  // The members are inherited, so `&IceController::playerSpeed` has the type `F
  // CharacterMachine::*`; the lambda deduces F from it and passes it on explicitly.
  field("playerSpeed", &IceController::playerSpeed);
  field("audioJump", &IceController::audioJump);
  field("audioDie", &IceController::audioDie);
  field("animHead", &IceController::animHead);
  field("ground", &IceController::ground);
  field("rb", &IceController::rb);
  field("faceRight", &IceController::faceRight);
  field("head", &IceController::head);
  field("sang", &IceController::sang);
  field("anim", &IceController::anim);
  field("Go", &IceController::Go);
  field("MoveDirection", &IceController::MoveDirection);
  field("btnA", &IceController::btnA);
  field("btnD", &IceController::btnD);
  field("btnW", &IceController::btnW);
  field("jumped", &IceController::jumped);
  field("ObjCan", &IceController::ObjCan);
  field("move", &IceController::move);
  field("hs", &IceController::hs);
  field("col", &IceController::col);
  // The statics take plain pointers, as one copy serves every ice character.
  return b.staticField("canMove", &IceController::canMove)
      .staticField("canJump", &IceController::canJump)
      .staticField("Die", &IceController::Die)
      .op("Jump", &IceController::Jump)
      .op("flip", &IceController::flip)
      .op("pDie", &IceController::pDie)
      .op("pVic", &IceController::pVic)
      .op("hoisinh", &IceController::hoisinh)
      .build();
}
