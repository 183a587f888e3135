// The moving platform: shuttles for ever between two points at 1 unit per second of frame time.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {
struct ClassInfo;
}

class moveGround : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> pos1;  // first end point, headed for first
  engine::Ref<engine::GameObject> pos2;  // second end point
  engine::Ref<engine::GameObject> pos;   // the end point it is heading for

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
