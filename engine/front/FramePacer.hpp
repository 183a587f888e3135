// Paces the windowed loop at one frame a period. Where the renderer waits for the display
// (vsync) the display paces and this only checks that it does: presents that come back much
// faster than the display's period (a driver that ignores vsync, a virtual display) switch it to
// sleeping. Sleeping aims at deadlines one period apart rather than "a period from now", so the
// time a frame takes and the sleep's overshoot do not add up: the mean period stays the period.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // `displayPaced`: presents wait for the display.
  FramePacer(Clock::duration period, bool displayPaced);
  // Call once per frame, after presenting; returns when the next frame is due.
  void wait();
  bool displayPaced() const { return displayPaced_; }

  // A frame this many periods late starts a new schedule instead of rushing to catch up.
  static constexpr int kMaxBehind = 3;
  // Frames per look at whether vsync really paces.
  static constexpr int kProbeFrames = 30;

 private:
  Clock::duration period_;
  bool displayPaced_;
  Clock::time_point next_;
  Clock::time_point probeStart_;
  int probed_ = 0;
  bool started_ = false;
};

}  // namespace engine
