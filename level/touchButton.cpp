#include "level/touchButton.hpp"

#include "engine/core/Log.hpp"

using BS = InputManager::ButtonState;

void touchButton::PressDown() {
  pressedDown = true;
}

void touchButton::Release() {
  pressedDown = false;
}

void touchButton::awake() {
  if (keyboardKey.empty()) return;
  key_ = engine::keyFromName(keyboardKey.c_str());
  if (key_ == engine::Key::Count)
    engine::log(gameObject().name() + ": touchButton.keyboardKey '" + keyboardKey + "' is no known key");
}

// The key only adds a press: letting it go never lifts a finger that is still down.
bool touchButton::down() const {
  return pressedDown || (key_ != engine::Key::Count && engine::Input::getKey(key_));
}

void touchButton::update() {
  if (down())
    CurrentState = pressedLastFrame ? BS::Held : BS::PressedDown;
  else
    CurrentState = pressedLastFrame ? BS::Released : BS::None;
}

void touchButton::lateUpdate() {
  pressedLastFrame = down();
}

void touchButton::onApplicationPause(bool paused) {
  // The finger's up event never arrives once the app is in the background.
  if (paused) pressedDown = false;
}

engine::ClassInfo touchButton::describe() {
  return engine::ClassBuilder<touchButton>("touchButton")
      .field("pressedDown", &touchButton::pressedDown)
      .field("pressedLastFrame", &touchButton::pressedLastFrame)
      .field("CurrentState", &touchButton::CurrentState, {"None", "PressedDown", "Released", "Held"})
      .field("keyboardKey", &touchButton::keyboardKey)
      .op("PressDown", &touchButton::PressDown)
      .op("Release", &touchButton::Release)
      .build();
}
