/*
 * Hands its object's subtree to the run's LanguageManager at start; without a manager it leaves
 * the texts alone and logs through a shared key.
 */
#include "localisation/TranslateObject.hpp"

#include "localisation/LanguageManager.hpp"

void TranslateObject::start() {
  LanguageManager* lm = LanguageManager::_instance.get();
  if (!lm)
    return LanguageManager::logOnce(
        "no LanguageManager",
        "LanguageManager: none in the scene; translators leave their screens as written");
  lm->changeTextPart(gameObject());
}

engine::ClassInfo TranslateObject::describe() {
  return engine::ClassBuilder<TranslateObject>("TranslateObject").build();
}
