// The process-wide door to the sound groups: plays a named group while sound-group playback is
// allowed, stops one group, stops everything. Lives on the splash and outlives every scene load.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

class AudioControl : public engine::Behaviour {
 public:
  // The most recently created sound control (an earlier one stays alive).
  static inline engine::Ref<AudioControl> Instance;
  // Sound-group playback allowed; true at each launch, flipped by the sound buttons.
  static inline bool enbaleSound = true;

  void awake() override;

  void OpenSound(const std::string& name);
  void StopSound(const std::string& name);
  void StopAllSound();

  static engine::ClassInfo describe();
};
