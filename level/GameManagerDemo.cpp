/*
 * Shows the pause, win and lose panels and freezes play behind them through the time scale.
 * update() maps keys to actions: Escape pauses, or goes home when already paused, while W and L
 * call the win and the loss directly. The time scale is global, so start() and Resume() put it
 * back to 1. Replay() and Home() both leave through leaveFor().
 */
#include "level/GameManagerDemo.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "menus/LoadingScenesControll.hpp"
#include "menus/SceneRefs.hpp"

namespace {

// An unset panel counts as hidden, so an optional one needs no check by the caller.
bool shows(const engine::Ref<engine::GameObject>& g) {
  return g && g->activeInHierarchy();
}

}  // namespace

void GameManagerDemo::awake() {
  Instance = this;
}

void GameManagerDemo::start() {
  engine::Time::setTimeScale(1);
  countHS = 0;
}

void GameManagerDemo::update() {
  using engine::Input;
  using engine::Key;
  // Escape does nothing while a result panel, HsPanel or the loading screen is up, so the pause
  // panel cannot open over them.
  if (Input::getKeyDown(Key::Escape)) {
    if (shows(PausePanel)) {
      Home();
    } else if (!shows(WinPanel) && !shows(LosePanel) && !shows(HsPanel) &&
               !(_loading && _loading->gameObject().activeInHierarchy())) {
      if (!need(PausePanel, "PausePanel")) return;
      engine::Time::setTimeScale(0);
      PausePanel->setActive(true);
    }
  }
  if (Input::getKeyDown(Key::W)) {
    WinCall();
    return;
  }
  if (Input::getKeyDown(Key::L)) LoseCall();
}

void GameManagerDemo::WinCall() {
  engine::Time::setTimeScale(0);
  if (!need(WinPanel, "WinPanel")) return;
  WinPanel->setActive(true);
}

// With HsPanel set, the first loss shows it and raises countHS from 0 to 1, and the next loss
// swaps it for LosePanel. Without HsPanel, LosePanel comes at once.
void GameManagerDemo::LoseCall() {
  engine::Time::setTimeScale(0);
  if (HsPanel) {
    if (countHS == 0) {
      countHS = 1;
      HsPanel->setActive(true);
      return;
    }
    if (!need(LosePanel, "LosePanel")) return;
    LosePanel->setActive(true);
    HsPanel->setActive(false);
    return;
  }
  if (!need(LosePanel, "LosePanel")) return;
  LosePanel->setActive(true);
}

void GameManagerDemo::hs() {}

void GameManagerDemo::Resume() {
  engine::Time::setTimeScale(1);
  if (!need(PausePanel, "PausePanel")) return;
  PausePanel->setActive(false);
}

void GameManagerDemo::Next() {
  engine::log("next");
}

// A negative `index` means load by name. With a loading screen the index is ignored, and the name
// is handed over before the screen is activated so that it has its target from the start.
void GameManagerDemo::leaveFor(const std::string& name, int index) {
  auto* loading = _loading.get();
  if (!loading) {
    if (index >= 0)
      engine::SceneManager::loadScene(index);
    else
      engine::SceneManager::loadScene(name);
    return;
  }
  loading->NextScenes = name;
  loading->gameObject().setActive(true);
  engine::Time::setTimeScale(0);
}

void GameManagerDemo::Replay() {
  auto* loading = _loading.get();
  leaveFor(engine::SceneManager::activeName(), loading ? -1 : engine::SceneManager::activeIndex());
}

void GameManagerDemo::Home() {
  leaveFor(nameMenu, -1);
}

engine::ClassInfo GameManagerDemo::describe() {
  using G = GameManagerDemo;
  return engine::ClassBuilder<G>("GameManagerDemo")
      .staticRef("Instance", &G::Instance)
      .field("_loading", &G::_loading)
      .field("WinPanel", &G::WinPanel)
      .field("PausePanel", &G::PausePanel)
      .field("LosePanel", &G::LosePanel)
      .field("HsPanel", &G::HsPanel)
      .field("nameMenu", &G::nameMenu)
      .field("countHS", &G::countHS)
      .op("WinCall", &G::WinCall)
      .op("LoseCall", &G::LoseCall)
      .op("hs", &G::hs)
      .op("Resume", &G::Resume)
      .op("Next", &G::Next)
      .op("Replay", &G::Replay)
      .op("Home", &G::Home)
      .check([](const G& g, std::string& field, std::string& error) {
        if (scenerefs::nameInBuild(g.nameMenu, error)) return true;
        field = "GameManagerDemo.nameMenu";
        return false;
      })
      .build();
}
