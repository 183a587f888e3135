// Shows its object only in Chinese; the first one to start in a run also shows its loading object.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

class guoneishow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> loading;  // designer, may be empty
  static inline bool hasshow = false;       // the loading object was shown in this run

  void start() override;
  static engine::ClassInfo describe();
};
