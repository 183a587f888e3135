// A list of level buttons opened up to "levelReached", with eight fixed level entries.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class Button;
}

class easylevel : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Button>> levelbuttons;

  void start() override;
  void select(const std::string& levelName);
  void level1();
  void level2();
  void level3();
  void level4();
  void level5();
  void level6();
  void level7();
  void level8();

  static engine::ClassInfo describe();
};
