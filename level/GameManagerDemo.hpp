// A simpler panel manager for scenes that use it: pause, win and lose panels driven by keys and
// buttons; replay and home go through the loading screen when one is set.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

class LoadingScenesControll;

class GameManagerDemo : public engine::Behaviour {
 public:
  static inline engine::Ref<GameManagerDemo> Instance;
  engine::Ref<LoadingScenesControll> _loading;
  engine::Ref<engine::GameObject> WinPanel;
  engine::Ref<engine::GameObject> PausePanel;
  engine::Ref<engine::GameObject> LosePanel;
  engine::Ref<engine::GameObject> HsPanel;
  std::string nameMenu;
  int countHS = 0;

  void awake() override;
  void start() override;
  void update() override;

  void WinCall();
  void LoseCall();
  void hs();
  void Resume();
  void Next();
  void Replay();
  void Home();

  static engine::ClassInfo describe();

 private:
  // Loads `name` through the loading screen, or `index` at once without one.
  void leaveFor(const std::string& name, int index);
};
