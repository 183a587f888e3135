// Asks the host to draw a native icon ad at a fixed place: 2.5 s after start and then every
// `time2` seconds of real time when the build offers more games; otherwise only a `time1` set in
// the scene starts the requests.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

class showiconzidon : public engine::Behaviour {
 public:
  float time1 = 0;  // countdown, real seconds
  float time2 = 0;  // period
  int x = 0, y = 0, s = 0;

  void start() override;
  void update() override;
  void test();

  static engine::ClassInfo describe();
};
