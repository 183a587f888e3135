// Freezing a pool of water: a cold beam sets `dongbang`, and an ice sheet grows over the pool
// until it is full, when the pool leaves play.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {
struct ClassInfo;
}

class dongBang : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> snow;  // the ice sheet; not a child of the pool
  float snowScaleMax = 1;                // the sheet's full local scale x
  bool dongbang = false;                 // freezing is under way

  void Freeze(bool b) { dongbang = b; }

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
