// The monkey: random play for soak runs (game --headless --monkey SEED --frames N). Before each
// frame it may press and release keys (Escape included), tap, hold or swipe the pointer, send the
// host receiver video outcomes and malformed texts, or move to another scene of the build list; and
// it interrupts: the app goes to the background and back (pointers let go, as the front end does),
// with video outcomes arriving meanwhile, and some frames stall for seconds. All of it is drawn from
// its seed, so a failing run is repeated by its seed and frame.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/core/Input.hpp"
#include "engine/core/Math.hpp"
#include "engine/host/SimulatedHost.hpp"

namespace engine {

class World;

class Monkey {
 public:
  Monkey(unsigned seed, HostNames host);
  // Feeds this frame's random input; call before World::frame. Returns the frame time to use:
  // `dt`, or now and then a stall of several seconds.
  float step(World& w, float dt);
  // Resident set size of this process in kB (0 when unknown).
  static long residentKb();

 private:
  struct Held {
    Key key;
    long long until;
  };
  std::mt19937 rng_;
  HostNames host_;
  std::vector<Held> keys_;
  bool pointerDown_ = false;
  long long pointerUntil_ = 0;
  Vec2 pointer_{}, pointerStep_{};
  long long frame_ = 0;
  long long pausedUntil_ = -1;  // in the background until this frame
  int chance(int n) { return int(rng_() % unsigned(n)); }
  Vec2 anywhere();
};

// Installs handlers that print "monkey: seed S failed at frame F" when the process dies of a crash,
// an assertion or a sanitizer report; `frame` is read at that moment.
void reportMonkeyFailures(unsigned seed, const long long* frame);

}  // namespace engine
