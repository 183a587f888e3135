// One button that enters one level by build index.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class AudioSource;
class Button;
}  // namespace engine

class selectLevel : public engine::Behaviour {
 public:
  int level = 0;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::AudioSource> audioClick;
  // Optional: shown instead when the build keeps `level` for a level not made yet.
  engine::Ref<engine::GameObject> comingSoon;

  void start() override;
  void selectLV();

  static engine::ClassInfo describe();
};
