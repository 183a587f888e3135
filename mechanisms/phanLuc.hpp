// The push pad: lifts whatever stands in its trigger area, any tag, by 10 × the smoothed frame time
// at every physics step (so the lift per second follows the frame rate, as the characters' run does).
#pragma once

#include <unordered_set>

#include "engine/core/Behaviour.hpp"

namespace engine {
class GameObject;
struct ClassInfo;
}  // namespace engine

class phanLuc : public engine::Behaviour {
 public:
  void fixedUpdate() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerStay2D(engine::Collider2D& other) override;

  static engine::ClassInfo describe();

 private:
  // A body is lifted as a whole, once a step: a character's feet are a second collider on a child
  // object, which lifted on its own would drift up out of the character.
  void lift(engine::Collider2D& other);
  std::unordered_set<const engine::GameObject*> lifted_;  // this step's, cleared before each step
};
