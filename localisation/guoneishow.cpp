/*
 * Sets the active state of its own object and of an optional loading object from the language
 * shown at start.
 */
#include "localisation/guoneishow.hpp"

#include "localisation/LanguageManager.hpp"

void guoneishow::start() {
  engine::GameObject* load = loading.get();
  if (LanguageManager::getLanguageType() == LanguageManager::kChinese) {
    gameObject().setActive(true);
    // Without a loading object the flag stays unset, leaving it to a later one.
    if (load && !hasshow) {
      hasshow = true;
      load->setActive(true);
    }
  } else {
    gameObject().setActive(false);
    if (load) load->setActive(false);
  }
}

engine::ClassInfo guoneishow::describe() {
  return engine::ClassBuilder<guoneishow>("guoneishow")
      .staticField("hasshow", &guoneishow::hasshow)
      .field("loading", &guoneishow::loading)
      .build();
}
