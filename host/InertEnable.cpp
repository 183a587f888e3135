/*
 * Counts openings across all its instances and, once the count reaches startAdtime, asks the ad
 * manager for an interstitial, at once or after a delay.
 */
#include "host/InertEnable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "host/ADManager.hpp"

void InertEnable::onEnable() {
  ++intime;
  if (isdelay)
    invoke("requestInsert", 1.5f);
  else
    requestInsert();
}

void InertEnable::requestInsert() {
  engine::log(gameObject().name() + "==onenable" + std::to_string(intime));
  auto* ad = ADManager::_instance.get();
  if (!ad) return engine::log("InertEnable on '" + gameObject().name() + "': no ADManager in this run");
  // The count is read now, so panels opened during the delay are included.
  if (intime >= ad->startAdtime) ad->showInsert();
}

engine::ClassInfo InertEnable::describe() {
  return engine::ClassBuilder<InertEnable>("InertEnable")
      .field("isdelay", &InertEnable::isdelay)
      .staticField("intime", &InertEnable::intime)
      .op("requestInsert", &InertEnable::requestInsert)
      .build();
}
