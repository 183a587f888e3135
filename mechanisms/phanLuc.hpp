// The push pad: lifts whatever stands in its trigger area, any tag, by 10 × the smoothed frame time
// at every physics step (so the lift per second follows the frame rate, as the characters' run does).
#pragma once

#include "engine/core/Behaviour.hpp"

namespace engine {
struct ClassInfo;
}

class phanLuc : public engine::Behaviour {
 public:
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerStay2D(engine::Collider2D& other) override;

  static engine::ClassInfo describe();
};
