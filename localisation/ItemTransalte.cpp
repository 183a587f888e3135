/*
 * At start, puts the designer's own text and picture on its object if the language shown differs
 * from the one the screens are written in.
 */
#include "localisation/ItemTransalte.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"
#include "localisation/LanguageManager.hpp"

void ItemTransalte::start() {
  LanguageManager* lm = LanguageManager::_instance.get();
  if (!lm)
    return LanguageManager::logOnce(
        "no LanguageManager",
        "LanguageManager: none in the scene; translators leave their screens as written");
  const bool showsChinese = LanguageManager::getLanguageType() == LanguageManager::kChinese;
  // With isChinese true and English shown, false and true differ and the replacement goes on;
  // equal values mean the screen already reads right.
  if (showsChinese == lm->isChinese) return;
  auto& g = gameObject();
  if (auto* t = g.getComponent<engine::Text>()) {
    if (!lm->font.empty() && lm->font != t->font) t->font = lm->font;
    // The text is replaced unconditionally, while the pictures below change only if trancsprite is
    // set.
    t->text = transstr;
  }
  if (auto* img = g.getComponent<engine::Image>(); img && trancsprite) img->sprite = trancsprite;
  if (auto* raw = g.getComponent<engine::RawImage>(); raw && trancsprite) raw->texture = trancsprite;
}

engine::ClassInfo ItemTransalte::describe() {
  return engine::ClassBuilder<ItemTransalte>("ItemTransalte")
      .field("transstr", &ItemTransalte::transstr)
      .field("trancsprite", &ItemTransalte::trancsprite)
      .build();
}
