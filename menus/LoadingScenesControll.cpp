#include "menus/LoadingScenesControll.hpp"

#include <algorithm>

#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Ui.hpp"
#include "menus/SceneRefs.hpp"

void LoadingScenesControll::awake() {
  countTime = kCountdown;
}

void LoadingScenesControll::onEnable() {
  countTime = kCountdown;
}

void LoadingScenesControll::update() {
  countTime -= engine::Time::unscaledDeltaTime();
  if (auto* b = bar.get()) b->setValueWithoutNotify(std::clamp(1 - countTime / kCountdown, 0.f, 1.f));
  if (countTime > 0) return;
  countTime = kRetry;
  Next();
}

void LoadingScenesControll::Next() {
  // Whoever showed this screen paused the game; nothing in the next scene would run it again.
  if (engine::SceneManager::loadScene(NextScenes)) engine::Time::setTimeScale(1);
}

engine::ClassInfo LoadingScenesControll::describe() {
  using L = LoadingScenesControll;
  return engine::ClassBuilder<L>("LoadingScenesControll")
      .field("NextScenes", &L::NextScenes)
      .field("countTime", &L::countTime)
      .field("bar", &L::bar)
      .op("Next", &L::Next)
      .check([](const L& l, std::string& field, std::string& error) {
        // Left empty, the menu that shows this screen hands it the scene.
        if (l.NextScenes.empty() || scenerefs::nameInBuild(l.NextScenes, error)) return true;
        field = "LoadingScenesControll.NextScenes";
        return false;
      })
      .build();
}
