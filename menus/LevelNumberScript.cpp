/*
 * Takes the scene's build index once in start() and writes it into the label on every update, so a
 * text set by other code is overwritten.
 */
#include "menus/LevelNumberScript.hpp"

#include <string>

#include "engine/core/SceneManager.hpp"
#include "engine/ui/Ui.hpp"

void LevelNumberScript::start() {
  text = gameObject().getComponent<engine::Text>();
  sceneIndex = engine::SceneManager::activeIndex();
}

void LevelNumberScript::update() {
  if (!need(text, "text", "give the label's object a Text")) return;
  text->text = "Level " + std::to_string(sceneIndex);
}

engine::ClassInfo LevelNumberScript::describe() {
  using L = LevelNumberScript;
  return engine::ClassBuilder<L>("LevelNumberScript")
      .field("text", &L::text)
      .field("sceneIndex", &L::sceneIndex)
      .build();
}
