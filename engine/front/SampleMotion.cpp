/*
 * Animates a small demo scene each frame: it turns one object, scrolls two textures and steers
 * another object sideways. Every reference is looked up anew in update(), and an empty one just
 * skips its part. The operations registered in describe() only change the values update() reads.
 */
#include "engine/front/SampleMotion.hpp"

#include <algorithm>

#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void SampleMotion::update() {
  float dt = Time::deltaTime();
  if (GameObject* g = gem.get()) g->transform().setRotation(g->transform().rotation() + spinSpeed * dt);
  if (LineRenderer* l = beam.get()) {
    l->material.textureOffset.x = float(-Time::time() * 2.0);
    // The starting width_ of 0.5 gives 0.06 + 0.15 = 0.21, and 0 still leaves a thin beam.
    l->width = 0.06f + 0.3f * width_;
  }
  if (SpriteRenderer* c = chain.get()) c->material.textureOffset.y = float(Time::time() * 1.5);
  if (GameObject* m = mover.get()) {
    // Button and key for one side count once; both sides together cancel to 0, which also leaves
    // the sprite facing as it was.
    float dir = float((right_ || Input::getKey(Key::Right)) - (left_ || Input::getKey(Key::Left)));
    Vec3 p = m->transform().position();
    p.x = std::clamp(p.x + dir * moveSpeed * dt, -5.5f, 5.5f);
    m->transform().setPosition(p);
    if (dir != 0)
      if (auto* s = m->getComponent<SpriteRenderer>()) s->flipX = dir < 0;
  }
}

ClassInfo SampleMotion::describe() {
  return ClassBuilder<SampleMotion>("SampleMotion")
      .field("spinSpeed", &SampleMotion::spinSpeed)
      .field("moveSpeed", &SampleMotion::moveSpeed)
      .field("gem", &SampleMotion::gem)
      .field("mover", &SampleMotion::mover)
      .field("beam", &SampleMotion::beam)
      .field("chain", &SampleMotion::chain)
      .op("toggleSpin", &SampleMotion::toggleSpin)
      .op("holdLeft", &SampleMotion::holdLeft)
      .op("releaseLeft", &SampleMotion::releaseLeft)
      .op("holdRight", &SampleMotion::holdRight)
      .op("releaseRight", &SampleMotion::releaseRight)
      .op("beamWidth", &SampleMotion::beamWidth)
      .build();
}

}  // namespace engine
