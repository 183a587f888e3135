/*
 * Passes its object to the LanguageManager at each enable, or when changetext is called as an
 * operation, but only if that object itself has a Text; texts further down do not count for this
 * check.
 */
#include "localisation/TranslateObject_enable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Ui.hpp"
#include "localisation/LanguageManager.hpp"

void TranslateObject_enable::onEnable() {
  changetext();
}

void TranslateObject_enable::changetext() {
  auto* text = gameObject().getComponent<engine::Text>();
  if (!text) {
    // The flag belongs to this one component, so a misplaced translator is reported once each,
    // however often it is shown.
    if (!reported_)
      engine::log("TranslateObject_enable on '" + gameObject().path() +
                  "': the object has no Text; nothing translated (put it on the text it translates)");
    reported_ = true;
    return;
  }
  engine::log(text->text);
  LanguageManager* lm = LanguageManager::_instance.get();
  if (!lm)
    return LanguageManager::logOnce(
        "no LanguageManager",
        "LanguageManager: none in the scene; translators leave their screens as written");
  lm->changeTextPart(gameObject());
}

engine::ClassInfo TranslateObject_enable::describe() {
  return engine::ClassBuilder<TranslateObject_enable>("TranslateObject_enable")
      .op("changetext", &TranslateObject_enable::changetext)
      .build();
}
