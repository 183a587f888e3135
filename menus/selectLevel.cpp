/*
 * Loads the scene at build index level on a click, or shows the comingSoon panel when one is set
 * and that index is not built.
 */
#include "menus/selectLevel.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Ui.hpp"
#include "menus/SceneRefs.hpp"

void selectLevel::start() {
  btn = gameObject().getComponent<engine::Button>();
}

void selectLevel::selectLV() {
  if (!need(audioClick, "audioClick")) return;
  audioClick->play();
  // Without a panel the load is tried whatever the index, which is why the check in describe()
  // accepts a reserved index only when comingSoon is set.
  if (auto* soon = comingSoon.get(); soon && !scenerefs::built(level)) {
    soon->setActive(true);
    return;
  }
  engine::SceneManager::loadScene(level);
}

engine::ClassInfo selectLevel::describe() {
  using S = selectLevel;
  return engine::ClassBuilder<S>("selectLevel")
      .field("level", &S::level)
      .field("btn", &S::btn)
      .field("audioClick", &S::audioClick)
      .field("comingSoon", &S::comingSoon)
      .op("selectLV", &S::selectLV)
      .check([](const S& s, std::string& field, std::string& error) {
        // With a "coming soon" panel, an index the build keeps free for a later level is fine.
        if (scenerefs::indexInBuild(s.level, bool(s.comingSoon), error)) return true;
        field = "selectLevel.level";
        return false;
      })
      .build();
}
