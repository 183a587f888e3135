/*
 * Keeps one controller across scene loads and opens rating dialogs by copying a template. Instance
 * refers to the newest controller, set in awake(). Each CallRate() makes another copy and leaves
 * the template as it was.
 */
#include "host/RateGameCallColtrol.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "host/CopyObject.hpp"

void RateGameCallColtrol::awake() {
  auto& world = gameObject().world();
  world.dontDestroyOnLoad(gameObject());
  // Destroys the old controller's whole object; the comparison keeps a controller from destroying
  // itself.
  if (auto* old = Instance.get(); old && old != this) world.destroy(old->gameObject());
  Instance = this;
}

void RateGameCallColtrol::CallRate(int index) {
  engine::GameObject* tmpl = index == 1 ? need(hc, "hc") : need(vc, "vc");
  if (!tmpl) return;
  // Beside its template, so it shows on the template's canvas.
  engine::Transform* parent = tmpl->transform().parent();
  engine::GameObject& dialog = hostcopy::copyObject(*tmpl, parent ? &parent->gameObject() : nullptr);
  dialog.setActive(true);
}

engine::ClassInfo RateGameCallColtrol::describe() {
  using C = RateGameCallColtrol;
  return engine::ClassBuilder<C>("RateGameCallColtrol")
      .field("hc", &C::hc)
      .field("vc", &C::vc)
      .op("CallRate", &C::CallRate)
      .build();
}
