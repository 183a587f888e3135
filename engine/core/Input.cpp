#include "engine/core/Input.hpp"

#include <cstring>

namespace engine {
namespace {
constexpr int kKeys = int(Key::Count);
// A press that ends before the frame that saw it go down has run still holds for that frame: its
// release is kept (`lift`) and applied when the frame ends, so it reads as up in the next frame.
struct State {
  bool held[kKeys] = {}, down[kKeys] = {}, up[kKeys] = {}, lift[kKeys] = {};
  bool pHeld = false, pDown = false, pUp = false, pLift = false;
  Vec2 pos{};
} s;

// One button's edge bookkeeping for an event between frames.
void press(bool on, bool& held, bool& down, bool& up, bool& lift) {
  if (on) {
    if (!held) down = true;
    held = true;
    lift = false;
  } else if (held) {
    if (down) {
      lift = true;  // went down since the last frame: the frame must still see it held
      return;
    }
    up = true;
    held = false;
  }
}

void endPress(bool& held, bool& down, bool& up, bool& lift) {
  down = up = false;
  if (!lift) return;
  lift = false;
  held = false;
  up = true;
}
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
  press(down, s.held[i], s.down[i], s.up[i], s.lift[i]);
}

void Input::pointerEvent(Vec2 screen, int down) {
  s.pos = screen;
  if (down >= 0) press(down == 1, s.pHeld, s.pDown, s.pUp, s.pLift);
}

void Input::endFrame() {
  for (int i = 0; i < kKeys; ++i) endPress(s.held[i], s.down[i], s.up[i], s.lift[i]);
  endPress(s.pHeld, s.pDown, s.pUp, s.pLift);
}

void Input::reset() {
  s = State{};
}

}  // namespace engine
