// A menu whose play button goes through a loading screen and whose back key opens a quit panel
// (or quits).
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

class LoadingScenesControll;

class MenuDemoControl : public engine::Behaviour {
 public:
  std::string NextScenes;
  engine::Ref<LoadingScenesControll> _loading;
  engine::Ref<engine::GameObject> MoreGameQuit;

  void start() override;
  void update() override;
  void Play();

  static engine::ClassInfo describe();
};
