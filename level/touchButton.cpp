#include "level/touchButton.hpp"

using BS = InputManager::ButtonState;

void touchButton::PressDown() {
  pressedDown = true;
}

void touchButton::Release() {
  pressedDown = false;
}

void touchButton::update() {
  if (pressedDown)
    CurrentState = pressedLastFrame ? BS::Held : BS::PressedDown;
  else
    CurrentState = pressedLastFrame ? BS::Released : BS::None;
}

void touchButton::lateUpdate() {
  pressedLastFrame = pressedDown;
}

void touchButton::onApplicationPause(bool paused) {
  // The finger's up event never arrives once the app is in the background.
  if (paused) pressedDown = false;
}

engine::ClassInfo touchButton::describe() {
  return engine::ClassBuilder<touchButton>("touchButton")
      .field("pressedDown", &touchButton::pressedDown)
      .field("pressedLastFrame", &touchButton::pressedLastFrame)
      .field("CurrentState", &touchButton::CurrentState)
      .op("PressDown", &touchButton::PressDown)
      .op("Release", &touchButton::Release)
      .build();
}
