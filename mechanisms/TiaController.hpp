// The mirror slider: its offset from its parent object sets a mirror's angle, and an optional second
// mirror turns twice as far.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {
struct ClassInfo;
}

class TiaController : public engine::Behaviour {
 public:
  float x = 0;                             // the first mirror's target angle, degrees; recomputed every frame
  float angle = 0;                         // degrees per world unit of slider offset
  engine::Ref<engine::GameObject> guong;   // turns toward x
  engine::Ref<engine::GameObject> guong2;  // optional: turns toward 2 × x

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
