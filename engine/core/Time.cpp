/*
 * Reads and sets the clock of the current world, so each call needs a living World.
 */
#include "engine/core/Time.hpp"

#include "engine/core/World.hpp"

namespace engine {

static World::Clock& clk() {
  return World::current().clock;
}

float Time::timeScale() {
  return clk().timeScale;
}
void Time::setTimeScale(float s) {
  // Negative values and NaN both become 0, which stops scaled time.
  clk().timeScale = s >= 0 ? s : 0;
}
float Time::deltaTime() {
  // Code shared by fixedUpdate() and update() can multiply by this one value in both.
  return clk().inFixed ? clk().fixedDt : clk().dt;
}
float Time::unscaledDeltaTime() {
  return clk().unscaledDt;
}
float Time::smoothDeltaTime() {
  return clk().smoothDt;
}
float Time::fixedDeltaTime() {
  return clk().fixedDt;
}
void Time::setFixedDeltaTime(float s) {
  if (s > 0) clk().fixedDt = s;
}
double Time::time() {
  return clk().time;
}
double Time::unscaledTime() {
  return clk().unscaledTime;
}
long long Time::frameCount() {
  return World::current().frameCount();
}
bool Time::inFixedStep() {
  return clk().inFixed;
}

}  // namespace engine
