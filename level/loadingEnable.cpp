/*
 * Schedules dispear by its registered name at start; when it runs, it deactivates the whole
 * object.
 */
#include "level/loadingEnable.hpp"

#include "engine/core/GameObject.hpp"

void loadingEnable::start() {
  invoke("dispear", kShowFor);
}

void loadingEnable::dispear() {
  gameObject().setActive(false);
}

engine::ClassInfo loadingEnable::describe() {
  return engine::ClassBuilder<loadingEnable>("loadingEnable").op("dispear", &loadingEnable::dispear).build();
}
