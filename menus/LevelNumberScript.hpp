// A label that shows "Level " and the build index of the scene it is in.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class Text;
}

class LevelNumberScript : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  int sceneIndex = 0;

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
