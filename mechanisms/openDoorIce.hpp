// The ice character's exit door: open while the ice character stands in it with the blue and
// white diamonds all collected (ExitDoor).
#pragma once

#include "mechanisms/ExitDoor.hpp"

class openDoorIce : public ExitDoor {
 public:
  // The ice character stands in an open ice door; cleared when a level is created.
  static inline bool openIce = false;

  openDoorIce();
  static engine::ClassInfo describe();
};
