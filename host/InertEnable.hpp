// Requests an interstitial each time its panel opens, from the ad manager's startAdtime-th opening
// of any such panel on.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

class InertEnable : public engine::Behaviour {
 public:
  bool isdelay = false;  // wait 1.5 s of game time before asking
  // Openings of every InertEnable panel since the app started.
  static inline int intime = 0;

  void onEnable() override;
  void requestInsert();

  static engine::ClassInfo describe();
};
