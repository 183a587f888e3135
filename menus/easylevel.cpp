/*
 * Disables the level buttons past the stored progress and loads a level by its scene name; the
 * eight fixed entries all go through select().
 */
#include "menus/easylevel.hpp"

#include "engine/core/Prefs.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Ui.hpp"

void easylevel::start() {
  const int reached = engine::Prefs::getInt("levelReached", 1);
  // Button p is left alone when p + 1 is at most reached: with 3, indexes 0 to 2 stay as the scene
  // has them and the rest are disabled. Nothing here enables a button, and unset entries are
  // skipped.
  for (size_t p = 0; p < levelbuttons.size(); ++p) {
    // Compared as 64-bit: a stored -2147483648 must not wrap.
    if (static_cast<long long>(p) + 1 > reached)
      if (auto* b = levelbuttons[p].get()) b->interactable = false;
  }
}

void easylevel::select(const std::string& levelName) {
  engine::SceneManager::loadScene(levelName);
}

void easylevel::level1() {
  select("1");
}
void easylevel::level2() {
  select("2");
}
void easylevel::level3() {
  select("3");
}
void easylevel::level4() {
  select("4");
}
void easylevel::level5() {
  select("5");
}
void easylevel::level6() {
  select("6");
}
void easylevel::level7() {
  select("7");
}
void easylevel::level8() {
  select("8");
}

engine::ClassInfo easylevel::describe() {
  using E = easylevel;
  return engine::ClassBuilder<E>("easylevel")
      .field("levelbuttons", &E::levelbuttons)
      .op("select", &E::select)
      .op("level1", &E::level1)
      .op("level2", &E::level2)
      .op("level3", &E::level3)
      .op("level4", &E::level4)
      .op("level5", &E::level5)
      .op("level6", &E::level6)
      .op("level7", &E::level7)
      .op("level8", &E::level8)
      .build();
}
