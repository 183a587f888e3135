// The swap button's picture: shows which character is steered.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class Image;
}

class changeImage : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> myImage;
  engine::Ref<engine::Image> ima1;  // its sprite shows while the fire character is steered
  engine::Ref<engine::Image> ima2;  // ... and this one while the ice character is

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
