// The scrolling links of a chain: while the chains move, the image's texture offset follows the
// game time, so it stands still while paused and jumps to the current time when they start again.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Renderers.hpp"

namespace engine {
struct ClassInfo;
}

class movexich : public engine::Behaviour {
 public:
  float scrollSpeed = 0;                     // texture lengths per second
  engine::Ref<engine::SpriteRenderer> rend;  // the image's renderer, its own

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
