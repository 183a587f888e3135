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

bool isCold(std::string_view tag) {
  return tag == "snow" || tag == "freeze";
}

// A sign of 0 counts as +1, so an obstacle straight above or below still blocks rightward moves.
float signOf(float v) {
  return v >= 0 ? 1.f : -1.f;
}

bool pressed(const touchButton& b) {
  return b.CurrentState == InputManager::ButtonState::PressedDown ||
         b.CurrentState == InputManager::ButtonState::Held;
}

}  // namespace

CharacterMachine::CharacterMachine(const CharacterTraits& traits)
    : jumped(traits.jumpedDefault), traits_(traits) {}

template <class T>
T* CharacterMachine::need(const engine::Ref<T>& r, const char* field) {
  if (T* p = r.get()) return p;
  if (std::find(warned_.begin(), warned_.end(), field) == warned_.end()) {
    warned_.push_back(field);
    engine::log(std::string(traits_.className) + " on '" + gameObject().path() + "': field " + field +
                " is empty; set it in the scene (the step that needs it stops there)");
  }
  return nullptr;
}

bool CharacterMachine::steeredSide() const {
  return InputManager::fire == traits_.steeredWhenFire;
}

bool CharacterMachine::dead() const {
  engine::Collider2D* c = col.get();
  return c && !c->enabled();
}

bool CharacterMachine::setRun(bool on) {
  if (traits_.hasBody) {
    Animator* b = need(animBody, "animBody");
    if (!b) return false;
    b->setBool("isRun", on);
  }
  Animator* h = need(animHead, "animHead");
  if (!h) return false;
  h->setBool("isRun", on);
  return true;
}

bool CharacterMachine::clearJumpFlags() {
  Animator* h = need(animHead, "animHead");
  if (!h) return false;
  h->setBool("isJumpUp", false);
  h->setBool("isJumpDown", false);
  return true;
}

void CharacterMachine::detach() {
  transform().setParent(nullptr, true);
}

// ---- start-up and input -------------------------------------------------------------------------

void CharacterMachine::start() {
  faceRight = true;
  anim = gameObject().getComponent<Animator>();
  rb = gameObject().getComponent<engine::Rigidbody2D>();
  col = gameObject().getComponent<engine::Collider2D>();
  *traits_.canMove = *traits_.canJump = true;
}

void CharacterMachine::update() {
  const bool side = steeredSide();
  const bool steered = *traits_.canMove && side;

  touchButton* left = nullptr;
  if (steered && !(left = need(btnA, "btnA"))) return;
  if (steered && (pressed(*left) || Input::getKey(Key::Left))) {
    move = {-1, 0};
    if (!setRun(true)) return;
    if (faceRight) flip();
  } else {
    touchButton* right = nullptr;
    if (steered && !(right = need(btnD, "btnD"))) return;
    if (steered && (pressed(*right) || Input::getKey(Key::Right))) {
      move = {1, 0};
      if (!setRun(true)) return;
      if (!faceRight) flip();
    } else {
      move = {0, 0};
      if (!setRun(false)) return;
    }
  }

  if (!*traits_.canJump || !side) return;
  touchButton* up = need(btnW, "btnW");
  if (!up) return;
  // A touch jump needs Held: the first frame of a press does not jump.
  if ((up->CurrentState == InputManager::ButtonState::Held || Input::getKey(Key::Up)) && jumped) {
    if (!jumpStep()) return;
  }
  if (up->CurrentState == InputManager::ButtonState::None ||
      up->CurrentState == InputManager::ButtonState::Released)
    jumped = true;
  engine::Rigidbody2D* body2d = need(rb, "rb");
  if (!body2d) return;
  if (body2d->velocity().y < -0.1f) {
    Animator* h = need(animHead, "animHead");
    if (!h) return;
    h->setBool("isJumpDown", true);
  }
}

// ---- movement ---------------------------------------------------------------------------------

void CharacterMachine::fixedUpdate() {
  Movement(move);
}

void CharacterMachine::Movement(Vec2 _move) {
  if (_move.x == 0) return;
  engine::Transform& t = transform();
  bool hadObstacle = false;
  if (GameObject* o = ObjCan.get()) {
    if (signOf(_move.x) == signOf(o->transform().position().x - t.position().x)) return;
    hadObstacle = true;
  }
  const float s = _move.x * playerSpeed;
  // Along the surface: at right angles to the normal of what was last stood on.
  const Vec3 v = ground ? Vec3{s * MoveDirection.y, -s * MoveDirection.x, 0} : Vec3{s, 0, 0};
  t.setPosition(t.position() + v * engine::Time::smoothDeltaTime());
  if (hadObstacle) ObjCan = {};
}

void CharacterMachine::Jump() {
  jumpStep();
}

bool CharacterMachine::jumpStep() {
  if (!ground) return true;
  engine::AudioSource* sound = need(audioJump, "audioJump");
  if (!sound) return false;
  sound->play();
  jumped = false;
  ground = false;
  detach();
  engine::Rigidbody2D* body2d = need(rb, "rb");
  if (!body2d) return false;
  body2d->setVelocity({0, kJumpSpeed});
  if (!setRun(false)) return false;
  Animator* h = need(animHead, "animHead");
  if (!h) return false;
  h->setBool("isJumpUp", true);
  return true;
}

void CharacterMachine::flip() {
  faceRight = !faceRight;
  Vec3 s = transform().localScale();
  s.x = -s.x;
  transform().setLocalScale(s);
}

// ---- contacts -----------------------------------------------------------------------------------

bool CharacterMachine::grounding(const Collision2D& c) {
  ground = true;
  if (!clearJumpFlags()) return false;
  MoveDirection = c.contacts[0].normal;
  // Riding: as a child of what it stands on it moves along with it.
  if (!has(traits_.neverRideTags, c.gameObject->tag()))
    transform().setParent(&c.gameObject->transform(), true);
  return true;
}

void CharacterMachine::onCollisionEnter2D(const Collision2D& c) {
  if (dead() || !c.gameObject) return;
  const auto& p = c.contacts;
  const float ownY = transform().position().y;
  if (c.enabled && c.gameObject->tag() != "box") {
    if (p.size() == 1) {
      if (p[0].point.y < ownY) {
        if (std::fabs(p[0].normal.x) == 1.f) {
          ObjCan = c.gameObject;  // a vertical wall
        } else if (!grounding(c)) {
          return;
        }
      }
    } else if (p.size() == 2) {
      if (p[0].point.y != p[1].point.y) {
        ObjCan = c.gameObject;
      } else if (p[0].point.y < ownY && !grounding(c)) {
        return;
      }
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
        hs = {p[0].point.x, p[0].point.y + 1, 0};
        engine::Rigidbody2D* body2d = need(rb, "rb");
        if (!body2d) return;
        if (body2d->velocity().y > 0.1f) {
          // rising: neither ground nor wall
        } else if (std::fabs(p[0].normal.x) == 1.f) {
          ObjCan = c.gameObject;
        } else if (!grounding(c)) {
          return;
        }
      }
    } else if (p.size() == 2 && p[0].point.y == p[1].point.y) {
      engine::Rigidbody2D* body2d = need(rb, "rb");
      if (!body2d) return;
      if (body2d->velocity().y > 0.1f) {
        ObjCan = c.gameObject;
      } else if (p[0].point.y < ownY) {
        hs = {p[0].point.x, p[0].point.y + 1, 0};
        if (!grounding(c)) return;
      }
    }
  }
  surfaceEffects(c, false);
}

void CharacterMachine::surfaceEffects(const Collision2D& c, bool firstContact) {
  const std::string& tag = c.gameObject->tag();
  if (isCold(tag)) {
    playerSpeed = traits_.coldSpeed;
    *traits_.canJump = false;
    if (!clearJumpFlags()) return;
  }
  // Boxes are never ridden, but they are something to jump from.
  if (tag == "box" && firstContact != traits_.boxGroundOnStay && !c.contacts.empty() &&
      c.contacts[0].point.y < transform().position().y) {
    ground = true;
    clearJumpFlags();
  }
}

void CharacterMachine::onCollisionExit2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  auto ridden = [&] {
    engine::Transform* parent = transform().parent();
    return parent && &parent->gameObject() == other;
  };
  if (c.enabled && ridden()) {
    detach();
    if (!setRun(false)) return;
  }
  if (ObjCan.get() == other) ObjCan = {};
  if (other->tag() == "box" && ridden()) {
    detach();
    if (!setRun(false)) return;
  }
  if (isCold(other->tag())) {
    playerSpeed = kDefaultSpeed;
    *traits_.canJump = true;
  }
  // ground stays set: walking off a ledge still allows one jump in the air.
}

// ---- death, victory, revival ------------------------------------------------------------------

void CharacterMachine::onTriggerEnter2D(engine::Collider2D& other) {
  if (dead() || !has(traits_.killTags, other.gameObject().tag())) return;
  if (traits_.hasBody) {
    Animator* b = need(animBody, "animBody");
    if (!b) return;
    b->setEnabled(false);
  }
  Animator* h = need(animHead, "animHead");
  if (!h) return;
  h->setEnabled(false);
  if (traits_.hasBody) {
    GameObject* b = need(body, "body");
    if (!b) return;
    b->setActive(false);
  }
  GameObject* hd = need(head, "head");
  if (!hd) return;
  hd->setActive(false);
  GameObject* glow = need(sang, "sang");
  if (!glow) return;
  glow->setActive(false);
  Animator* main = need(anim, "anim");
  if (!main) return;
  main->setEnabled(true);
  main->setBool("isDie", true);
  *traits_.die = true;
  *traits_.canJump = *traits_.canMove = false;
  engine::Collider2D* own = need(col, "col");
  if (!own) return;
  own->setEnabled(false);
  engine::AudioSource* sound = need(audioDie, "audioDie");
  if (!sound) return;
  sound->play();
  engine::Rigidbody2D* body2d = need(rb, "rb");
  if (!body2d) return;
  body2d->setVelocity({0, 0.1f});
  body2d->setKinematic(true);
}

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
  Animator* main = need(anim, "anim");
  if (!main) return;
  main->setBool("isVic", false);
  if (!traits_.victoryPanel) return;
  GameObject* panel = need(popVic, "popVic");
  if (!panel) return;
  panel->setActive(true);
  engine::Time::setTimeScale(0);
}

void CharacterMachine::hoisinh() {
  engine::Time::setTimeScale(1);
  GameObject* g = need(Go, "Go");
  if (!g) return;
  g->setActive(false);
  transform().setPosition(engine::moveTowards(transform().position(), hs, 5000));
  GameObject* glow = need(sang, "sang");
  if (!glow) return;
  glow->setActive(true);
  GameObject* hd = need(head, "head");
  if (!hd) return;
  hd->setActive(true);
  if (traits_.hasBody) {
    GameObject* b = need(body, "body");
    if (!b) return;
    b->setActive(true);
  }
  Animator* h = need(animHead, "animHead");
  if (!h) return;
  h->setEnabled(true);
  if (traits_.hasBody) {
    Animator* b = need(animBody, "animBody");
    if (!b) return;
    b->setEnabled(true);
  }
  Animator* main = need(anim, "anim");
  if (!main) return;
  main->setBool("isDie", false);
  main->play(traits_.idleState);
  *traits_.canJump = *traits_.canMove = true;
  *traits_.die = false;
  engine::Collider2D* own = need(col, "col");
  if (!own) return;
  own->setEnabled(true);
  engine::Rigidbody2D* body2d = need(rb, "rb");
  if (!body2d) return;
  body2d->setVelocity({0, 0});
  body2d->setKinematic(false);
}
