/*
 * Moves an object sideways by setting its position, and uses the rigidbody for the jump and for
 * reading vertical speed. update() turns keys into move, and fixedUpdate() passes that to
 * Movement(). The collision callbacks supply the rest: isGround, the ground normal in
 * directionMove, and ObjCan, the obstacle that blocks steps towards it. They tell ground from
 * obstacle by the number, height and normal of the contacts.
 */
#include "characters/moveTestObj.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"

using engine::Input;
using engine::Key;
using engine::Vec2;
using engine::Vec3;

namespace {
// Zero counts as positive, so an obstacle at exactly the mover's x blocks steps to the right.
float signOf(float v) {
  return v >= 0 ? 1.f : -1.f;
}
}  // namespace

void moveTestObj::awake() {
  rb2d = gameObject().getComponent<engine::Rigidbody2D>();
}

engine::Rigidbody2D* moveTestObj::body() {
  return need(rb2d, "rb2d", "add a Rigidbody2D to the object");
}

void moveTestObj::update() {
  // Left wins when both arrows are held.
  if (Input::getKey(Key::Left))
    move = {-1, 0};
  else if (Input::getKey(Key::Right))
    move = {1, 0};
  else
    move = {0, 0};
  if (Input::getKeyDown(Key::Space)) Jump();
}

void moveTestObj::fixedUpdate() {
  Movement(move);
}

void moveTestObj::Movement(Vec2 _move) {
  if (_move.x == 0) return;
  engine::Transform& t = transform();
  bool hadObstacle = false;
  if (engine::GameObject* o = ObjCan.get()) {
    // An obstacle blocks only the direction it lies in. A step the other way goes ahead, and
    // ObjCan is cleared after it.
    if (signOf(_move.x) == signOf(o->transform().position().x - t.position().x)) return;
    hadObstacle = true;
  }
  const float s = kSpeed * _move.x;
  // On the ground the step follows the surface: the normal turned a quarter clockwise. A flat
  // floor, normal (0, 1), gives (s, 0); a slope with normal (-0.6, 0.8) and s = 2 gives (1.6,
  // 1.2), uphill at the same speed.
  const Vec3 v = isGround ? Vec3{s * directionMove.y, -s * directionMove.x, 0} : Vec3{s, 0, 0};
  t.setPosition(t.position() + v * engine::Time::smoothDeltaTime());
  if (hadObstacle) ObjCan = {};
}

void moveTestObj::Jump() {
  if (!isGround) return;
  // Cleared at once, so another Jump() does nothing until grounding() sets it again.
  isGround = false;
  if (engine::Rigidbody2D* b = body()) b->setVelocity({0, kJumpSpeed});
}

// Whatever its tag: the mover rides on anything it lands on.
void moveTestObj::grounding(const engine::Collision2D& c) {
  isGround = true;
  transform().setParent(&c.gameObject->transform(), true);
  directionMove = c.contacts[0].normal;
}

void moveTestObj::onCollisionEnter2D(const engine::Collision2D& c) {
  if (!c.enabled || !c.gameObject) return;
  const auto& p = c.contacts;
  const float ownY = transform().position().y;
  // One contact below the mover's position is an obstacle if its normal is exactly horizontal,
  // otherwise ground. Contacts at or above that position are ignored.
  if (p.size() == 1) {
    if (p[0].point.y < ownY) {
      if (std::fabs(p[0].normal.x) == 1.f)
        ObjCan = c.gameObject;
      else
        grounding(c);
    }
  } else if (p.size() == 2) {
    // Two contacts at different heights count as an obstacle; at equal heights they are ground
    // when below the mover. Other contact counts change nothing.
    if (p[0].point.y != p[1].point.y)
      ObjCan = c.gameObject;
    else if (p[0].point.y < ownY)
      grounding(c);
  }
}

void moveTestObj::onCollisionStay2D(const engine::Collision2D& c) {
  if (!c.enabled || !c.gameObject) return;
  const auto& p = c.contacts;
  const float ownY = transform().position().y;
  if (p.size() == 1) {
    engine::Rigidbody2D* b = body();
    // Just after a jump the mover can still touch the ground while rising at 8. Without this test
    // the contact would set isGround again and permit a second jump in the air.
    if (!b || b->velocity().y > 0.1f) return;
    if (p[0].point.y < ownY) {
      if (std::fabs(p[0].normal.x) == 1.f)
        ObjCan = c.gameObject;
      else
        grounding(c);
    }
  } else if (p.size() == 2) {
    // Tested before the speed, so an obstacle is recorded while rising too.
    if (p[0].point.y != p[1].point.y) {
      ObjCan = c.gameObject;
      return;
    }
    engine::Rigidbody2D* b = body();
    if (!b || b->velocity().y > 0.1f) return;
    if (p[0].point.y < ownY) grounding(c);
  }
}

// The mover stays a child of the last object it grounded on, and isGround stays set.
void moveTestObj::onCollisionExit2D(const engine::Collision2D& c) {
  if (c.gameObject && ObjCan.get() == c.gameObject) ObjCan = {};
}

engine::ClassInfo moveTestObj::describe() {
  return engine::ClassBuilder<moveTestObj>("moveTestObj")
      .field("rb2d", &moveTestObj::rb2d)
      .field("ObjCan", &moveTestObj::ObjCan)
      .field("isGround", &moveTestObj::isGround)
      .field("move", &moveTestObj::move)
      .field("directionMove", &moveTestObj::directionMove)
      .op("Jump", &moveTestObj::Jump)
      .build();
}
