/*
 * Fades the hint's lines and box together once both characters have left their starting points.
 * start() records the positions and the scene's opacities; update() waits for both moved flags,
 * then lowers one shared alpha, which apply() multiplies into each element.
 */
#include "level/ControlsHint.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"
#include "localisation/GameTexts.hpp"

void ControlsHint::start() {
  engine::World& w = gameObject().world();
  Pfire = w.findWithTag("Player");
  Pwater = w.findWithTag("PlayerIce");
  if (engine::GameObject* f = Pfire.get()) fireStart_ = f->transform().position();
  if (engine::GameObject* i = Pwater.get()) iceStart_ = i->transform().position();
  if (engine::Text* t = keysText.get()) t->text = GameTexts::get(keysKey), keysAlpha_ = t->color.a;
  if (engine::Text* t = touchText.get()) t->text = GameTexts::get(touchKey), touchAlpha_ = t->color.a;
  if (engine::Image* b = backing.get()) backingAlpha_ = b->color.a;
  // With both lines unset, the message names keysText only.
  if ((!keysText.get() || !touchText.get()) && !warned_) {
    warned_ = true;
    engine::log("ControlsHint on '" + gameObject().path() + "': field " +
                (keysText.get() ? "touchText" : "keysText") +
                " is not set in the scene; set it to the hint's text");
  }
  apply();
}

bool ControlsHint::moved(const engine::Ref<engine::GameObject>& who, engine::Vec3 from) const {
  const engine::GameObject* g = who.get();
  // A missing character does not count as moved, which keeps the hint up.
  if (!g) return false;
  engine::Vec3 d = g->transform().position() - from;
  // Squared distance without z: 0.3 across and 0.3 up gives 0.18, below 0.25; 0.4 and 0.4 gives
  // 0.32 and counts.
  return d.x * d.x + d.y * d.y >= kMoved * kMoved;
}

void ControlsHint::update() {
  // The flags latch, so walking back to the start does not undo them.
  fireMoved = fireMoved || moved(Pfire, fireStart_);
  iceMoved = iceMoved || moved(Pwater, iceStart_);
  if (!fireMoved || !iceMoved) return;
  // A fadeTime of 0 or less hides at once and avoids the division. At 2, a 0.1 s frame takes off
  // 0.05.
  alpha = fadeTime > 0 ? std::max(0.f, alpha - engine::Time::deltaTime() / fadeTime) : 0.f;
  apply();
  if (alpha <= 0) gameObject().setActive(false);
}

// Works from the stored opacities, so repeated calls do not compound: 0.6 at alpha 0.5 gives 0.3.
void ControlsHint::apply() {
  if (engine::Text* t = keysText.get()) t->color.a = keysAlpha_ * alpha;
  if (engine::Text* t = touchText.get()) t->color.a = touchAlpha_ * alpha;
  if (engine::Image* b = backing.get()) b->color.a = backingAlpha_ * alpha;
}

engine::ClassInfo ControlsHint::describe() {
  return engine::ClassBuilder<ControlsHint>("ControlsHint")
      .field("keysText", &ControlsHint::keysText)
      .field("touchText", &ControlsHint::touchText)
      .field("backing", &ControlsHint::backing)
      .field("keysKey", &ControlsHint::keysKey)
      .field("touchKey", &ControlsHint::touchKey)
      .field("fadeTime", &ControlsHint::fadeTime)
      .field("alpha", &ControlsHint::alpha)
      .field("fireMoved", &ControlsHint::fireMoved)
      .field("iceMoved", &ControlsHint::iceMoved)
      .field("Pfire", &ControlsHint::Pfire)
      .field("Pwater", &ControlsHint::Pwater)
      .build();
}
