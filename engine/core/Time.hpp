// Game time. Frame time is scaled by the time scale (0 while a panel holds the game); a frame that
// follows a long stall counts as at most kMaxFrame seconds so physics and timers never jump.
#pragma once

namespace engine {

class Time {
 public:
  static constexpr float kMaxFrame = 1.f / 3.f;

  static float timeScale();
  static void setTimeScale(float s);
  // Seconds of the last frame, scaled / unscaled.
  static float deltaTime();
  static float unscaledDeltaTime();
  // Running average of recent unscaled frame durations, seconds.
  static float smoothDeltaTime();
  // Physics step length, seconds (0.02 unless set).
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float s);
  // Seconds since start, scaled / unscaled.
  static double time();
  static double unscaledTime();
  static long long frameCount();
  // True while fixedUpdate and the contact handlers run.
  static bool inFixedStep();
};

}  // namespace engine
