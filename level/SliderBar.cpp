/*
 * Each lateUpdate turns the slider's normalised value into the fill's x scale and x offset,
 * leaving y and z as they were.
 */
#include "level/SliderBar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Ui.hpp"

void SliderBar::lateUpdate() {
  auto* slider = gameObject().getComponent<engine::Slider>();
  engine::GameObject* f = need(fill, "fill");
  if (!slider || !f) return;
  float n = slider->normalizedValue();
  engine::Transform& t = f->transform();
  engine::Vec3 s = t.localScale(), p = t.localPosition();
  t.setLocalScale({n, s.y, s.z});
  // Half the lost length is shifted left to hold the left end: width 2 at n 0.25 gives x -0.75, so
  // a centred fill spans -1 to -0.5.
  t.setLocalPosition({-(1 - n) * width / 2, p.y, p.z});
}

engine::ClassInfo SliderBar::describe() {
  return engine::ClassBuilder<SliderBar>("SliderBar")
      .field("fill", &SliderBar::fill)
      .field("width", &SliderBar::width)
      .build();
}
