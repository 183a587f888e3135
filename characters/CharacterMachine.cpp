/*
 * Runs one playable character from input through death to revival, with a CharacterTraits table
 * deciding where the two characters differ. update turns buttons and keys into move and jumps, and
 * fixedUpdate carries move out. The collision callbacks maintain ground, MoveDirection, ObjCan and
 * the parent transform, which steer the next moves and jumps. A killing trigger disables the
 * collider, and that disabled collider is itself the mark of death until hoisinh brings the
 * character back at hs. start has to run first, because it looks up the components and raises the
 * movement flags.
 */
#include "characters/CharacterMachine.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"
#include "level/InputManager.hpp"
#include "level/touchButton.hpp"

using engine::Animator;
using engine::Collision2D;
using engine::GameObject;
using engine::Input;
using engine::Key;
using engine::Vec2;
using engine::Vec3;

namespace {

bool has(const std::vector<std::string_view>& tags, std::string_view tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Entering and leaving contact both use this test, so the speed and jump lock set on a cold
// surface are undone for the same tags.
bool isCold(std::string_view tag) {
  return tag == "snow" || tag == "freeze";
}

// A sign of 0 counts as +1, so an obstacle straight above or below still blocks rightward moves.
float signOf(float v) {
  return v >= 0 ? 1.f : -1.f;
}
}  // namespace

// Only a reference to the traits is kept, so they must outlive the character.
CharacterMachine::CharacterMachine(const CharacterTraits& traits)
    : jumped(traits.jumpedDefault), traits_(traits) {}

// Comparing with the trait lets one shared switch steer either character: the one whose
// steeredWhenFire is false answers while fire is false.
bool CharacterMachine::steeredSide() const {
  return InputManager::fire == traits_.steeredWhenFire;
}

// A character without a collider counts as alive.
bool CharacterMachine::dead() const {
  engine::Collider2D* c = col.get();
  return c && !c->enabled();
}

// hasBody is tested before need(), so a character without a body never asks for a reference it
// leaves empty on purpose.
void CharacterMachine::setRun(bool on) {
  if (traits_.hasBody)
    if (Animator* b = need(animBody, "animBody")) b->setBool("isRun", on);
  if (Animator* h = need(animHead, "animHead")) h->setBool("isRun", on);
}

void CharacterMachine::clearJumpFlags() {
  if (Animator* h = need(animHead, "animHead")) {
    h->setBool("isJumpUp", false);
    h->setBool("isJumpDown", false);
  }
}

void CharacterMachine::detach() {
  transform().setParent(nullptr, true);
}

void CharacterMachine::showParts(bool on) {
  if (traits_.hasBody)
    if (GameObject* b = need(body, "body")) b->setActive(on);
  if (GameObject* h = need(head, "head")) h->setActive(on);
  if (GameObject* g = need(sang, "sang")) g->setActive(on);
}

void CharacterMachine::enablePartAnimators(bool on) {
  if (traits_.hasBody)
    if (Animator* b = need(animBody, "animBody")) b->setEnabled(on);
  if (Animator* h = need(animHead, "animHead")) h->setEnabled(on);
}

// ---- start-up and input -------------------------------------------------------------------------

void CharacterMachine::start() {
  // The flags raised at the end are statics reached through the traits, so they outlive the
  // object; without this a level started after a death would begin with the character locked.
  faceRight = true;
  anim = gameObject().getComponent<Animator>();
  rb = gameObject().getComponent<engine::Rigidbody2D>();
  col = gameObject().getComponent<engine::Collider2D>();
  *traits_.canMove = *traits_.canJump = true;
}

// canMove gates walking and canJump gates jumping, so on a cold surface the character can still
// walk.
void CharacterMachine::update() {
  using BS = InputManager::ButtonState;
  const bool side = steeredSide();
  const bool steered = *traits_.canMove && side;
  // A button the scene did not set counts as not pressed; the arrow keys still work.
  auto held = [this](const engine::Ref<touchButton>& r, const char* field) {
    const touchButton* b = need(r, field);
    return b && (b->CurrentState == BS::PressedDown || b->CurrentState == BS::Held);
  };

  // Left is tested first and wins when both directions are held.
  if (steered && (held(btnA, "btnA") || Input::getKey(Key::Left))) {
    move = {-1, 0};
    setRun(true);
    if (faceRight) flip();
  } else if (steered && (held(btnD, "btnD") || Input::getKey(Key::Right))) {
    move = {1, 0};
    setRun(true);
    if (!faceRight) flip();
  } else {
    // A character that is no longer steered also ends up here, so it stops when control passes to
    // the other one.
    move = {0, 0};
    setRun(false);
  }

  // Returning here also skips the re-arming of jumped and the falling animation below.
  if (!*traits_.canJump || !side) return;
  const touchButton* up = need(btnW, "btnW");
  const BS jumpState = up ? up->CurrentState : BS::None;
  // A touch jump needs Held: the first frame of a press does not jump.
  if ((jumpState == BS::Held || Input::getKey(Key::Up)) && jumped) Jump();
  // One touch gives one jump: Jump clears jumped, and it stays clear while the button is held.
  // With the Up key and an idle button it is set again at once, so only ground holds off a second
  // jump.
  if (jumpState == BS::None || jumpState == BS::Released) jumped = true;
  engine::Rigidbody2D* body2d = need(rb, "rb");
  if (body2d && body2d->velocity().y < -0.1f)
    if (Animator* h = need(animHead, "animHead")) h->setBool("isJumpDown", true);
}

// ---- movement ---------------------------------------------------------------------------------

void CharacterMachine::fixedUpdate() {
  Movement(move);
}

void CharacterMachine::Movement(Vec2 _move) {
  if (_move.x == 0) return;
  engine::Transform& t = transform();
  bool hadObstacle = false;
  // With an obstacle at x = 5 and the character at x = 3, a move right returns here. A move left
  // goes through and forgets the obstacle below.
  if (GameObject* o = ObjCan.get()) {
    if (signOf(_move.x) == signOf(o->transform().position().x - t.position().x)) return;
    hadObstacle = true;
  }
  // With s = 3 and a floor normal of (0, 1) the step is (3, 0). On a slope with normal (-0.6, 0.8)
  // it is (2.4, 1.8): uphill at the same speed of 3.
  const float s = _move.x * playerSpeed;
  // Along the surface: at right angles to the normal of what was last stood on.
  const Vec3 v = ground ? Vec3{s * MoveDirection.y, -s * MoveDirection.x, 0} : Vec3{s, 0, 0};
  t.setPosition(t.position() + v * engine::Time::smoothDeltaTime());
  if (hadObstacle) ObjCan = {};
}

// Only ground is tested here; canJump and jumped are checked by update, so a direct call bypasses
// them.
void CharacterMachine::Jump() {
  if (!ground) return;
  if (engine::AudioSource* sound = need(audioJump, "audioJump")) sound->play();
  jumped = false;
  ground = false;
  detach();
  if (engine::Rigidbody2D* body2d = need(rb, "rb")) body2d->setVelocity({0, kJumpSpeed});
  setRun(false);
  if (Animator* h = need(animHead, "animHead")) h->setBool("isJumpUp", true);
}

// faceRight and the sign of the x scale have to change together. Each call toggles, so callers
// check the current facing first.
void CharacterMachine::flip() {
  faceRight = !faceRight;
  Vec3 s = transform().localScale();
  s.x = -s.x;
  transform().setLocalScale(s);
}

// ---- contacts -----------------------------------------------------------------------------------

void CharacterMachine::grounding(const Collision2D& c) {
  // Callers must pass at least one contact, since the first normal becomes the walking surface.
  ground = true;
  clearJumpFlags();
  MoveDirection = c.contacts[0].normal;
  // Riding: as a child of what it stands on it moves along with it.
  if (!has(traits_.neverRideTags, c.gameObject->tag()))
    transform().setParent(&c.gameObject->transform(), true);
}

float CharacterMachine::verticalSpeed() {
  engine::Rigidbody2D* body2d = need(rb, "rb");
  return body2d ? body2d->velocity().y : 0.f;
}

void CharacterMachine::onCollisionEnter2D(const Collision2D& c) {
  if (dead() || !c.gameObject) return;
  const auto& p = c.contacts;
  const float ownY = transform().position().y;
  // Boxes are left to surfaceEffects, which runs below even when this analysis is skipped.
  if (c.enabled && c.gameObject->tag() != "box") {
    if (p.size() == 1) {
      if (p[0].point.y < ownY) {
        // Only an exactly horizontal normal is a wall; a steep slope still counts as ground.
        if (std::fabs(p[0].normal.x) == 1.f)
          ObjCan = c.gameObject;  // a vertical wall
        else
          grounding(c);
      }
    } else if (p.size() == 2) {
      // Two points at different heights mean a side face was touched. Level points are a floor
      // only when they lie below the character's position, otherwise a ceiling.
      if (p[0].point.y != p[1].point.y)
        ObjCan = c.gameObject;
      else if (p[0].point.y < ownY)
        grounding(c);
    }
  }
  surfaceEffects(c, true);
}

void CharacterMachine::onCollisionStay2D(const Collision2D& c) {
  if (dead() || !c.gameObject) return;
  const auto& p = c.contacts;
  const float ownY = transform().position().y;
  if (c.enabled && !has(traits_.skippedTags, c.gameObject->tag())) {
    if (p.size() == 1) {
      if (p[0].point.y < ownY) {
        // The revival point is one unit above the contact: (2, -1) gives (2, 0). Surfaces in
        // skippedTags never reach this line, so they never become a place to revive.
        hs = {p[0].point.x, p[0].point.y + 1, 0};
        // Contact can last a step beyond take-off. Without this test grounding would set ground
        // again and attach the character to the platform it just left.
        if (verticalSpeed() > 0.1f) {
          // rising: neither ground nor wall
        } else if (std::fabs(p[0].normal.x) == 1.f) {
          ObjCan = c.gameObject;
        } else {
          grounding(c);
        }
      }
    } else if (p.size() == 2 && p[0].point.y == p[1].point.y) {
      if (verticalSpeed() > 0.1f) {
        ObjCan = c.gameObject;
      } else if (p[0].point.y < ownY) {
        hs = {p[0].point.x, p[0].point.y + 1, 0};
        grounding(c);
      }
    }
  }
  surfaceEffects(c, false);
}

// Boxes ground the character when firstContact differs from boxGroundOnStay: with the trait true
// only continuing contact passes, with it false only the first.
void CharacterMachine::surfaceEffects(const Collision2D& c, bool firstContact) {
  const std::string& tag = c.gameObject->tag();
  if (isCold(tag)) {
    // Repeated while contact lasts, so crossing from one snow piece to the next restores the cold
    // speed after the exit from the first has reset it.
    playerSpeed = traits_.coldSpeed;
    *traits_.canJump = false;
    clearJumpFlags();
  }
  // Boxes are never ridden, but they are something to jump from.
  if (tag == "box" && firstContact != traits_.boxGroundOnStay && !c.contacts.empty() &&
      c.contacts[0].point.y < transform().position().y) {
    ground = true;
    clearJumpFlags();
  }
}

// There is no dead() test here, so a ridden parent or an obstacle is released even after death.
void CharacterMachine::onCollisionExit2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  auto ridden = [&] {
    engine::Transform* parent = transform().parent();
    return parent && &parent->gameObject() == other;
  };
  if (c.enabled && ridden()) {
    detach();
    setRun(false);
  }
  if (ObjCan.get() == other) ObjCan = {};
  if (other->tag() == "box" && ridden()) {
    detach();
    setRun(false);
  }
  if (isCold(other->tag())) {
    playerSpeed = kDefaultSpeed;
    *traits_.canJump = true;
  }
  // ground stays set: walking off a ledge still allows one jump in the air.
}

// ---- death, victory, revival ------------------------------------------------------------------

void CharacterMachine::onTriggerEnter2D(engine::Collider2D& other) {
  // The dead() test keeps a second killing trigger from starting the death again.
  if (dead() || !has(traits_.killTags, other.gameObject().tag())) return;
  enablePartAnimators(false);
  showParts(false);
  if (Animator* main = need(anim, "anim")) {
    main->setEnabled(true);
    main->setBool("isDie", true);
  }
  *traits_.die = true;
  *traits_.canJump = *traits_.canMove = false;
  if (engine::Collider2D* own = need(col, "col")) own->setEnabled(false);
  if (engine::AudioSource* sound = need(audioDie, "audioDie")) sound->play();
  if (engine::Rigidbody2D* body2d = need(rb, "rb")) {
    body2d->setVelocity({0, 0.1f});
    // A kinematic body is not pulled by gravity, so the character does not drop through the level
    // while its collider is off.
    body2d->setKinematic(true);
  }
}

// Without a level controller this returns before the pause, so the game is not frozen with nothing
// to revive the character.
void CharacterMachine::pDie() {
  InputManager* im = InputManager::IM.get();
  if (!im) {
    engine::log(std::string(traits_.className) + ".pDie: no level controller in this scene");
    return;
  }
  im->die();
  if (traits_.pauseOnDeath) engine::Time::setTimeScale(0);
}

void CharacterMachine::pVic() {
  if (Animator* main = need(anim, "anim")) main->setBool("isVic", false);
  if (!traits_.victoryPanel) return;
  if (GameObject* panel = need(popVic, "popVic")) panel->setActive(true);
  engine::Time::setTimeScale(0);
}

void CharacterMachine::hoisinh() {
  engine::Time::setTimeScale(1);
  if (GameObject* g = need(Go, "Go")) g->setActive(false);
  // The step limit of 5000 makes this a jump straight to hs for any shorter distance. It happens
  // before the collider is enabled, so the character does not come alive where it died.
  transform().setPosition(engine::moveTowards(transform().position(), hs, 5000));
  showParts(true);
  enablePartAnimators(true);
  if (Animator* main = need(anim, "anim")) {
    main->setBool("isDie", false);
    main->play(traits_.idleState);
  }
  *traits_.canJump = *traits_.canMove = true;
  *traits_.die = false;
  if (engine::Collider2D* own = need(col, "col")) own->setEnabled(true);
  if (engine::Rigidbody2D* body2d = need(rb, "rb")) {
    body2d->setVelocity({0, 0});
    body2d->setKinematic(false);
  }
}
