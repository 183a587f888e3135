/*
 * Hands NextScenes to a loading panel, or loads it directly when no panel is set, and polls Escape
 * for the quit panel.
 */
#include "menus/MenuDemoControl.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "menus/LoadingScenesControll.hpp"
#include "menus/SceneRefs.hpp"

void MenuDemoControl::start() {
  // Play() sets the scale to 0 when it opens the loading panel, so a menu entered later has to put
  // it back to 1.
  engine::Time::setTimeScale(1);
}

void MenuDemoControl::update() {
  if (!engine::Input::getKeyDown(engine::Key::Escape)) return;
  if (auto* panel = MoreGameQuit.get())
    panel->setActive(true);
  else
    gameObject().world().quit();
}

void MenuDemoControl::Play() {
  auto* loading = _loading.get();
  if (!loading) {
    engine::SceneManager::loadScene(NextScenes);
    return;
  }
  // The name goes in before activation, so code the panel runs on becoming active already sees it.
  loading->NextScenes = NextScenes;
  loading->gameObject().setActive(true);
  engine::Time::setTimeScale(0);
}

engine::ClassInfo MenuDemoControl::describe() {
  using M = MenuDemoControl;
  return engine::ClassBuilder<M>("MenuDemoControl")
      .field("NextScenes", &M::NextScenes)
      .field("_loading", &M::_loading)
      .field("MoreGameQuit", &M::MoreGameQuit)
      .op("Play", &M::Play)
      .check([](const M& m, std::string& field, std::string& error) {
        if (scenerefs::nameInBuild(m.NextScenes, error)) return true;
        field = "MenuDemoControl.NextScenes";
        return false;
      })
      .build();
}
