// A keyboard-only mover for trying out surface movement in a scene: the character's kinematic
// scheme without steering, tags, hazards, animation or sound.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Rigidbody2D;
struct ClassInfo;
struct Collision2D;
}  // namespace engine

class moveTestObj : public engine::Behaviour {
 public:
  static constexpr float kSpeed = 2;      // units per second
  static constexpr float kJumpSpeed = 8;  // units per second, upwards

  engine::Ref<engine::Rigidbody2D> rb2d;
  engine::Ref<engine::GameObject> ObjCan;
  bool isGround = false;
  engine::Vec2 move{};
  engine::Vec2 directionMove{};

  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter2D(const engine::Collision2D& c) override;
  void onCollisionStay2D(const engine::Collision2D& c) override;
  void onCollisionExit2D(const engine::Collision2D& c) override;

  void Movement(engine::Vec2 _move);
  void Jump();

  static engine::ClassInfo describe();

 private:
  void grounding(const engine::Collision2D& c);
  engine::Rigidbody2D* body();
};
