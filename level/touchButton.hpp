// An on-screen hold button (left, right, jump, swap): turns pointer down/up into a per-frame state.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"
#include "level/InputManager.hpp"

class touchButton : public engine::Behaviour {
 public:
  bool pressedDown = false;
  bool pressedLastFrame = false;
  // What readers use this frame.
  InputManager::ButtonState CurrentState = InputManager::ButtonState::None;

  // Bound to the control's pointer-down / pointer-up events in the scene.
  void PressDown();
  void Release();

  void update() override;
  void lateUpdate() override;
  void onApplicationPause(bool paused) override;

  static engine::ClassInfo describe();
};
