// A level's title card: hides its own object two seconds (of game time) after the level starts.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

class loadingEnable : public engine::Behaviour {
 public:
  static constexpr float kShowFor = 2;

  void start() override;
  void dispear();

  static engine::ClassInfo describe();
};
