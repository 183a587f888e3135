// Opens a rating dialog from one of two templates. It survives scene loads; the newest one takes
// over and removes the one before it, so copies do not pile up one per load.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

class RateGameCallColtrol : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> hc, vc;  // dialog templates
  static inline engine::Ref<RateGameCallColtrol> Instance;

  void awake() override;
  // 1: a dialog from `hc`; anything else: from `vc`.
  void CallRate(int index);

  static engine::ClassInfo describe();
};
