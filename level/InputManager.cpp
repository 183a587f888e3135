#include "level/InputManager.hpp"

#include "level/touchButton.hpp"

void InputManager::awake() {
  IM = this;
}
void InputManager::start() {}
void InputManager::update() {}
void InputManager::die() {}
void InputManager::victory() {}
void InputManager::showad() {}
void InputManager::yesHoiSinh() {}
void InputManager::noHoiSinh() {}
void InputManager::odull() {}
void InputManager::btnPause() {}
void InputManager::btnResume() {}
void InputManager::btnReplay() {}
void InputManager::btnHome() {}
void InputManager::btnNext() {}
void InputManager::youWin() {}
void InputManager::youLose() {}
void InputManager::loadNextLevel() {}
void InputManager::loadMainMenu() {}
void InputManager::btnHoiSinh() {}
void InputManager::btnVideoHS() {}
void InputManager::RequestRewardBasedVideo() {}
void InputManager::HandleRewardBasedVideoLoaded(const engine::Value&, const engine::Value&) {}
void InputManager::HandleRewardBasedVideoOpened(const engine::Value&, const engine::Value&) {}
void InputManager::HandleRewardBasedVideoStarted(const engine::Value&, const engine::Value&) {}
void InputManager::HandleRewardBasedVideoClosed(const engine::Value&, const engine::Value&) {}
void InputManager::odulukapat() {}
void InputManager::HandleRewardBasedVideoLeftApplication(const engine::Value&, const engine::Value&) {}
void InputManager::Showrewarded() {}
void InputManager::rewardPoll() {}
void InputManager::winCheck() {}
engine::Routine InputManager::victorySequence() {
  co_return;
}
void InputManager::playClick() {}

engine::ClassInfo InputManager::describe() {
  return engine::ClassBuilder<InputManager>("InputManager")
      .staticRef("instance", &InputManager::instance)
      .staticRef("IM", &InputManager::IM)
      .staticField("fire", &InputManager::fire)
      .op("die", &InputManager::die)
      .build();
}
