// Translates its object's subtree once, when it starts (a canvas root's texts and pictures).
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

class TranslateObject : public engine::Behaviour {
 public:
  void start() override;
  static engine::ClassInfo describe();
};
