// A diamond: blue (0) for the ice character, red (1) for the fire character, white (2) for both.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class AudioSource;
struct ClassInfo;
}  // namespace engine

class KimCuong : public engine::Behaviour {
 public:
  int index = 0;  // colour; other values make an inert diamond
  engine::Ref<engine::AudioSource> audioDiamond;

  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

  static engine::ClassInfo describe();
};
