// A loading screen: once shown it counts five seconds of real time (the game may be paused behind
// it) and then loads the scene named in NextScenes.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class Slider;
}

class LoadingScenesControll : public engine::Behaviour {
 public:
  static constexpr float kCountdown = 5;
  static constexpr float kRetry = 150;

  std::string NextScenes;
  float countTime = kCountdown;
  // Optional: a bar filled as the countdown runs.
  engine::Ref<engine::Slider> bar;

  void awake() override;
  void onEnable() override;
  void update() override;
  void Next();

  static engine::ClassInfo describe();
};
