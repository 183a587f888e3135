// Engine-private: the system that advances animators each frame, and the list it walks.
#pragma once

#include <vector>

#include "engine/core/World.hpp"

namespace engine {

class Animator;

// Every live Animator of the process, in creation order (animators add and remove themselves).
std::vector<Animator*>& liveAnimators();

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(World& w) : world_(w) {}
  void afterLateUpdate() override;

 private:
  World& world_;
};

}  // namespace engine
