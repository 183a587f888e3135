// The more-games button (shown only in a build for China that offers more games and is not an
// application build) and the privacy-policy button (shown only in a build for China).
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

class MoreScript : public engine::Behaviour {
 public:
  void start() override;
  void clickMore();
  static engine::ClassInfo describe();
};

class YszcScripte : public engine::Behaviour {
 public:
  void start() override;
  void clickMore();
  static engine::ClassInfo describe();
};
