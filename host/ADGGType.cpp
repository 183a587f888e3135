/*
 * Switches its own object off when the ad manager's ggtype is 0, testing once shortly after each
 * enable.
 */
#include "host/ADGGType.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "host/ADManager.hpp"

void ADGGType::onEnable() {
  invoke("check", 0.01f);
}

void ADGGType::check() {
  auto* ad = ADManager::_instance.get();
  // Without a manager the object stays visible.
  if (!ad) return engine::log("ADGGType on '" + gameObject().name() + "': no ADManager in this run");
  if (ad->ggtype == 0) gameObject().setActive(false);
}

engine::ClassInfo ADGGType::describe() {
  return engine::ClassBuilder<ADGGType>("ADGGType").op("check", &ADGGType::check).build();
}
