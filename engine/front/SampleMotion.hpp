// The moving parts of the front-end sample scene: a spinning gem, a scrolling beam and chain, and
// a flame steered by two hold buttons (or the arrow keys).
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Renderers.hpp"

namespace engine {

class SampleMotion : public Behaviour {
 public:
  float spinSpeed = 90;  // degrees per second
  float moveSpeed = 3;   // world units per second
  Ref<GameObject> gem, mover;
  Ref<LineRenderer> beam;
  Ref<SpriteRenderer> chain;

  void update() override;
  // Bound to the sample's UI.
  void toggleSpin() { spinSpeed = -spinSpeed; }
  void holdLeft() { left_ = true; }
  void releaseLeft() { left_ = false; }
  void holdRight() { right_ = true; }
  void releaseRight() { right_ = false; }
  void beamWidth(float w) { width_ = w; }

  static ClassInfo describe();

 private:
  bool left_ = false, right_ = false;
  float width_ = 0.5f;
};

}  // namespace engine
