// The character controller that the fire and the ice character share. One machine, written once;
// FireController and IceController only hand it their CharacterTraits and own their static flags.
//
// Horizontal motion is kinematic (the physics step moves the position along the surface stood on),
// vertical motion is the rigid body's (gravity, and a jump sets the velocity). Contacts decide
// grounding, obstacles, riding and the snow/frozen-ground speed; killing trigger tags end a life.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Animator;
class AudioSource;
class Collider2D;
class GameObject;
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

class touchButton;

// Everything that tells the two characters apart.
struct CharacterTraits {
  const char* className;
  bool steeredWhenFire;                         // the value of InputManager::fire that steers this character
  bool hasBody;                                 // a body part and body animator besides the head (fire)
  std::vector<std::string_view> killTags;       // trigger tags that kill
  std::vector<std::string_view> skippedTags;    // ignored by the continuing-contact analysis
  std::vector<std::string_view> neverRideTags;  // grounding on these does not re-parent
  float coldSpeed;                              // playerSpeed while touching "snow" or "freeze"
  bool boxGroundOnStay;  // box ground test on every step of contact (true) or at first contact
  const char* idleState;
  bool jumpedDefault;
  bool pauseOnDeath;  // pDie also stops the game
  bool victoryPanel;  // pVic also shows popVic and stops the game
  bool* canMove;
  bool* canJump;
  bool* die;
};

class CharacterMachine : public engine::Behaviour {
 public:
  static constexpr float kDefaultSpeed = 3.0f;
  static constexpr float kJumpSpeed = 6.5f;

  explicit CharacterMachine(const CharacterTraits& traits);

  // Fields of both characters; the ice character leaves animBody, body and popVic empty and does
  // not declare them.
  engine::Ref<engine::AudioSource> audioJump;
  engine::Ref<engine::AudioSource> audioDie;
  float playerSpeed = kDefaultSpeed;
  engine::Ref<engine::Animator> animBody;
  engine::Ref<engine::Animator> animHead;
  bool ground = false;
  engine::Ref<engine::Rigidbody2D> rb;
  bool faceRight = true;
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::GameObject> head;
  engine::Ref<engine::GameObject> sang;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> Go;
  engine::Ref<touchButton> btnA;
  engine::Ref<touchButton> btnD;
  engine::Ref<touchButton> btnW;
  engine::Vec2 MoveDirection{};
  bool jumped;
  engine::Ref<engine::GameObject> ObjCan;
  engine::Vec2 move{};
  engine::Ref<engine::Collider2D> col;
  engine::Vec3 hs{};
  engine::Ref<engine::GameObject> popVic;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter2D(const engine::Collision2D& c) override;
  void onCollisionStay2D(const engine::Collision2D& c) override;
  void onCollisionExit2D(const engine::Collision2D& c) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

  void Movement(engine::Vec2 _move);
  void Jump();
  void flip();
  // Ends of the death and victory animations (animation events).
  void pDie();
  void pVic();
  // Revival at hs; called by the level controller.
  void hoisinh();

  const CharacterTraits& traits() const { return traits_; }

 private:
  const CharacterTraits& traits_;

  bool steeredSide() const;
  void setRun(bool on);
  void clearJumpFlags();
  void showParts(bool on);
  void enablePartAnimators(bool on);
  void grounding(const engine::Collision2D& c);
  float verticalSpeed();
  void surfaceEffects(const engine::Collision2D& c, bool firstContact);
  void detach();
  bool dead() const;
};
