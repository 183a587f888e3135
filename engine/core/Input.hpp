// Keyboard and pointer state for the current frame. The front end (or the headless input script)
// feeds events between frames; game code reads the state during the frame. A press never goes
// unseen: one that goes down and up again before a frame runs is held (and down) in that frame and
// up in the next.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

enum class Key { Escape, Left, Right, Up, Down, Space, W, L, Menu, Return, A, D, S, F11, Tab, Count };

// Name in input scripts ("Escape", "Left", ..., "Menu") and back; Key::Count when unknown.
const char* keyName(Key k);
Key keyFromName(const char* name);

class Input {
 public:
  static bool getKey(Key k);      // held now
  static bool getKeyDown(Key k);  // went down this frame
  static bool getKeyUp(Key k);    // went up this frame
  // Primary button or first touch.
  static bool getPointer();
  static bool getPointerDown();
  static bool getPointerUp();
  // Screen position in pixels, origin top-left.
  static Vec2 pointerPosition();

  // Event feed, between frames.
  static void keyEvent(Key k, bool down);
  static void pointerEvent(Vec2 screen, int down /* 1 down, 0 up, -1 move */);
  // Clears this-frame edges and lets go of presses that already ended; the World calls it at the
  // end of every frame.
  static void endFrame();
  static void reset();
};

}  // namespace engine
