#include "engine/core/Input.hpp"

#include <cstring>

namespace engine {
namespace {
constexpr int kKeys = int(Key::Count);
struct State {
  bool held[kKeys] = {}, down[kKeys] = {}, up[kKeys] = {};
  bool pHeld = false, pDown = false, pUp = false;
  Vec2 pos{};
} s;
const char* const names[kKeys] = {"Escape", "Left",   "Right", "Up", "Down", "Space", "W",  "L",
                                  "Menu",   "Return", "A",     "D",  "S",    "F11",   "Tab"};
}  // namespace

const char* keyName(Key k) {
  return int(k) < kKeys ? names[int(k)] : "?";
}

Key keyFromName(const char* name) {
  for (int i = 0; i < kKeys; ++i)
    if (std::strcmp(names[i], name) == 0) return Key(i);
  return Key::Count;
}

bool Input::getKey(Key k) {
  return int(k) < kKeys && s.held[int(k)];
}
bool Input::getKeyDown(Key k) {
  return int(k) < kKeys && s.down[int(k)];
}
bool Input::getKeyUp(Key k) {
  return int(k) < kKeys && s.up[int(k)];
}
bool Input::getPointer() {
  return s.pHeld;
}
bool Input::getPointerDown() {
  return s.pDown;
}
bool Input::getPointerUp() {
  return s.pUp;
}
Vec2 Input::pointerPosition() {
  return s.pos;
}

void Input::keyEvent(Key k, bool down) {
  int i = int(k);
  if (i >= kKeys) return;
  if (down && !s.held[i]) s.down[i] = true;
  if (!down && s.held[i]) s.up[i] = true;
  s.held[i] = down;
}

void Input::pointerEvent(Vec2 screen, int down) {
  s.pos = screen;
  if (down == 1 && !s.pHeld) s.pDown = true;
  if (down == 0 && s.pHeld) s.pUp = true;
  if (down >= 0) s.pHeld = down == 1;
}

void Input::endFrame() {
  std::memset(s.down, 0, sizeof s.down);
  std::memset(s.up, 0, sizeof s.up);
  s.pDown = s.pUp = false;
}

void Input::reset() {
  s = State{};
}

}  // namespace engine
