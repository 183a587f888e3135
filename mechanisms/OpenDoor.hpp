// The fire character's exit door: open while the fire character stands in it with the red and
// white diamonds all collected (ExitDoor).
#pragma once

#include "mechanisms/ExitDoor.hpp"

class OpenDoor : public ExitDoor {
 public:
  // The fire character stands in an open fire door; cleared when a level is created.
  static inline bool openFire = false;

  OpenDoor();
  static engine::ClassInfo describe();
};
