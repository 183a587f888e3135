/*
 * Unlocks level buttons from the saved LevelPassed number, loads a level by build index and erases
 * the saved progress. start() locks the whole list first and then opens as many buttons as the
 * number allows. Scene files see the list as one property per button, and the check wants all of
 * them set.
 */
#include "menus/MainManuControlScript.hpp"

#include <cstdio>
#include <string>

#include "engine/core/Prefs.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Ui.hpp"

void MainManuControlScript::start() {
  levelPassed = engine::Prefs::getInt("LevelPassed", 0);
  setInteractable(0);
  // A saved 3 opens buttons 0 to 2, named level02Button to level04Button; 51 opens the whole list,
  // and 0, a negative number or one above 51 leaves it locked.
  if (levelPassed >= 1 && levelPassed <= 50)
    setInteractable(levelPassed);
  else if (levelPassed == 51)
    setInteractable(kButtons);
}

// Buttons 0 .. upTo - 1 interactive, the rest not.
void MainManuControlScript::setInteractable(int upTo) {
  for (int i = 0; i < kButtons; ++i)
    if (auto* b = levelButtons[size_t(i)].get()) b->interactable = i < upTo;
}

void MainManuControlScript::levelToLoad(int level) {
  engine::SceneManager::loadScene(level);
}

void MainManuControlScript::resetSavedData() {
  setInteractable(0);
  engine::Prefs::deleteAll();
  // Erased only in memory, the progress would come back with the next launch.
  engine::Prefs::save();
}

engine::ClassInfo MainManuControlScript::describe() {
  using M = MainManuControlScript;
  engine::ClassBuilder<M> b("MainManuControlScript");
  for (int i = 0; i < kButtons; ++i) {
    char name[24];
    // Names run two ahead of the index: 0 becomes level02Button and 10 becomes level12Button.
    std::snprintf(name, sizeof name, "level%02dButton", i + 2);
    b.property<engine::Ref<engine::Button>>(
        name, [i](const M& m) { return m.levelButtons[size_t(i)]; },
        [i](M& m, const engine::Ref<engine::Button>& v) { m.levelButtons[size_t(i)] = v; });
  }
  return b.field("levelPassed", &M::levelPassed)
      .op("levelToLoad", &M::levelToLoad)
      .op("resetSavedData", &M::resetSavedData)
      .check([](const M& m, std::string& field, std::string& error) {
        for (int i = 0; i < kButtons; ++i) {
          if (m.levelButtons[size_t(i)]) continue;
          char name[48];
          std::snprintf(name, sizeof name, "MainManuControlScript.level%02dButton", i + 2);
          field = name;
          error = "the fifty-button list needs every button (set it to the list's button for that level)";
          return false;
        }
        return true;
      })
      .build();
}
