// A slider shown in the level itself rather than on the screen: the fill child's length follows
// the Slider on the same object, shrinking toward its left end (the timed switches' countdown by
// their gates). Drawing only.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
struct ClassInfo;
}  // namespace engine

class SliderBar : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> fill;  // designer: the sprite drawn full at scale 1
  float width = 1;                       // designer: the fill's full length, world units

  void lateUpdate() override;

  static engine::ClassInfo describe();
};
