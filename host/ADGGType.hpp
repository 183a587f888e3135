// Hides its control when ads are off (a moment after it is shown, once the ad level is known).
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

class ADGGType : public engine::Behaviour {
 public:
  void onEnable() override;
  void check();

  static engine::ClassInfo describe();
};
