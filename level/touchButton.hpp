// An on-screen hold button (left, right, jump, swap): turns pointer down/up into a per-frame state.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Registry.hpp"
#include "level/InputManager.hpp"

class touchButton : public engine::Behaviour {
 public:
  bool pressedDown = false;
  bool pressedLastFrame = false;
  // What readers use this frame.
  InputManager::ButtonState CurrentState = InputManager::ButtonState::None;
  // Desktop: a key (by its input-script name, e.g. "Tab") that holds the button like a finger.
  std::string keyboardKey;

  // Bound to the control's pointer-down / pointer-up events in the scene.
  void PressDown();
  void Release();

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onApplicationPause(bool paused) override;

  static engine::ClassInfo describe();

 private:
  bool down() const;
  engine::Key key_ = engine::Key::Count;
};
