/*
 * Repeats a native-ad request from a countdown in update() that uses unscaled time, so it goes on
 * while the game is paused.
 */
#include "host/showiconzidon.hpp"

#include "engine/core/Time.hpp"
#include "host/ADManager.hpp"

void showiconzidon::start() {
  auto* ad = ADManager::_instance.get();
  if (ad && ad->hasMore) {
    time1 = time2;
    invoke("test", 2.5f);
  }
}

// With `time2` at 0 the reload leaves `time1` at 0, and the countdown stops.
void showiconzidon::update() {
  if (time1 > 0) {
    time1 -= engine::Time::unscaledDeltaTime();
    if (time1 <= 0) {
      test();
      time1 = time2;
    }
  }
}

void showiconzidon::test() {
  if (auto* ad = ADManager::_instance.get()) ad->showNative(x, y, s);
}

engine::ClassInfo showiconzidon::describe() {
  using C = showiconzidon;
  return engine::ClassBuilder<C>("showiconzidon")
      .field("time1", &C::time1)
      .field("time2", &C::time2)
      .field("x", &C::x)
      .field("y", &C::y)
      .field("s", &C::s)
      .op("test", &C::test)
      .build();
}
