/*
 * Switches its own object on or off by comparing the manager's current language with chinaShow;
 * start and onEnable run the same check.
 */
#include "localisation/Chinese_show.hpp"

#include "engine/core/GameObject.hpp"
#include "localisation/LanguageManager.hpp"

void Chinese_show::start() {
  showorhide();
}

void Chinese_show::onEnable() {
  showorhide();
}

void Chinese_show::showorhide() {
  const bool chinese = LanguageManager::getLanguageType() == LanguageManager::kChinese;
  const bool show = chinaShow == showType::chinese_show ? chinese : !chinese;
  // Calls setActive only on a change, because this also runs from onEnable.
  if (gameObject().activeSelf() != show) gameObject().setActive(show);
}

engine::ClassInfo Chinese_show::describe() {
  return engine::ClassBuilder<Chinese_show>("Chinese_show")
      .field("chinaShow", &Chinese_show::chinaShow, {"chinese_show", "english_show"})
      .op("showorhide", &Chinese_show::showorhide)
      .build();
}
