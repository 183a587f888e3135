// The single-ray beam: from pos2 toward pos1, drawn from the emitter, freezing water (cold) or
// melting snow (hot) where it ends.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Renderers.hpp"

namespace engine {
struct ClassInfo;
}

class tialv3 : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> lr;  // the emitter's own line, 2 vertices
  engine::Ref<engine::GameObject> pos1;  // aim point
  engine::Ref<engine::GameObject> pos2;  // start of the ray
  engine::Vec2 pos{};                    // the ray's direction (pos1 - pos2); every frame
  bool tiado = false;                    // true: hot beam; false: cold beam

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
