// A character as a level scene builds it: own body, collider and animator, head (and body) parts
// with their animators, sounds, the three hold buttons, the revival marker and the victory panel.
#pragma once

#include <string>
#include <vector>

#include "characters/FireController.hpp"
#include "characters/IceController.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "level/InputManager.hpp"
#include "level/touchButton.hpp"

namespace rig {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Registers a class once (the registry is process-wide and other tests fill it too).
template <class C>
void registerOnce(const char* name) {
  if (!engine::Registry::instance().find(name)) engine::Registry::instance().add(C::describe());
}

inline void resetStatics() {
  registerOnce<FireController>("FireController");
  registerOnce<IceController>("IceController");
  InputManager::fire = false;
  FireController::canMove = FireController::canJump = FireController::Die = FireController::coHS = false;
  IceController::canMove = IceController::canJump = IceController::Die = false;
  if (engine::World::hasCurrent()) engine::Time::setTimeScale(1);
  engine::clearAudioJournal();
}

template <class C>
struct Traits;
template <>
struct Traits<FireController> {
  static constexpr const char* tag = "Player";
  static constexpr bool fire = true;
  static bool& die() { return FireController::Die; }
  static bool& canMove() { return FireController::canMove; }
  static bool& canJump() { return FireController::canJump; }
};
template <>
struct Traits<IceController> {
  static constexpr const char* tag = "PlayerIce";
  static constexpr bool fire = false;
  static bool& die() { return IceController::Die; }
  static bool& canMove() { return IceController::canMove; }
  static bool& canJump() { return IceController::canJump; }
};

template <class C>
struct Character {
  engine::World& w;
  touchButton& left;
  touchButton& right;
  touchButton& jump;
  GameObject& obj;
  engine::Rigidbody2D& rb;
  engine::CapsuleCollider2D& col;
  engine::Animator& anim;
  GameObject& head;
  engine::Animator& animHead;
  GameObject& sang;
  GameObject& body;  // fire only uses it
  engine::Animator& animBody;
  GameObject& go;
  GameObject& popVic;
  C& ctl;

  static touchButton& button(engine::World& w, const char* name) {
    return w.createObject(name).addComponent<touchButton>();
  }
  static engine::AudioSource& sound(GameObject& g, const char* clip) {
    auto& a = g.addComponent<engine::AudioSource>();
    a.clip = clip;
    return a;
  }

  // Buttons come first so that, frame by frame, they update before the controller reads them.
  explicit Character(engine::World& world, Vec3 at = {0, 1, 0})
      : w(world),
        left(button(w, "btnA")),
        right(button(w, "btnD")),
        jump(button(w, "btnW")),
        obj(w.createObject(Traits<C>::fire ? "Fire" : "Ice")),
        rb(obj.addComponent<engine::Rigidbody2D>()),
        col(obj.addComponent<engine::CapsuleCollider2D>()),
        anim(obj.addComponent<engine::Animator>()),
        head(w.createObject("head", &obj)),
        animHead(head.addComponent<engine::Animator>()),
        sang(w.createObject("sang", &obj)),
        body(w.createObject("body", &obj)),
        animBody(body.addComponent<engine::Animator>()),
        go(w.createObject("Go")),
        popVic(w.createObject("popVic")),
        ctl(obj.addComponent<C>()) {
    obj.setTag(Traits<C>::tag);
    // The main animator as a level sets it up: idle, and death and victory clips that end by
    // calling the controller (animation events).
    auto clip = [](const char* name, float length, const char* endEvent, bool loop) {
      engine::AnimationClip c;
      c.name = name;
      c.length = length;
      c.loop = loop;
      if (endEvent) c.events.push_back({length, endEvent, {}});
      return engine::AnimatorState{name, c};
    };
    anim.states = {clip(Traits<C>::fire ? "FireIdle" : "IceIdle", 1, nullptr, true),
                   clip("Die", 0.5f, "pDie", false), clip("Vic", 0.5f, "pVic", false)};
    anim.transitions = {{"Any", "Die", {{"isDie", true}}, false}, {"Any", "Vic", {{"isVic", true}}, false}};
    obj.transform().setPosition(at);
    popVic.setActive(false);
    ctl.audioJump = &sound(obj, "jump");
    ctl.audioDie = &sound(obj, "die");
    ctl.animHead = &animHead;
    ctl.head = &head;
    ctl.sang = &sang;
    ctl.Go = &go;
    ctl.btnA = &left;
    ctl.btnD = &right;
    ctl.btnW = &jump;
    if constexpr (Traits<C>::fire) {
      ctl.animBody = &animBody;
      ctl.body = &body;
      ctl.popVic = &popVic;
    }
  }

  Vec3 pos() const { return obj.transform().position(); }
  bool dead() const { return Traits<C>::die(); }
};

// A contact as the physics layer reports it to the character.
inline engine::Collision2D hit(GameObject& other, std::vector<engine::ContactPoint2D> points,
                               bool enabled = true) {
  engine::Collision2D c;
  c.gameObject = &other;
  c.contacts = std::move(points);
  c.enabled = enabled;
  return c;
}

inline engine::ContactPoint2D at(float x, float y, Vec2 normal = {0, 1}) {
  return {{x, y}, normal, 0};
}

}  // namespace rig
