// The level controller: one per level scene. Decides who is steered, polls the revival reward,
// runs the win test and everything after a win, a death or a pause, and the panel buttons.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class AudioSource;
class Animator;
}  // namespace engine

class touchButton;

class InputManager : public engine::Behaviour {
 public:
  // State of an on-screen hold button in one frame.
  enum class ButtonState : int { None = 0, PressedDown = 1, Released = 2, Held = 3 };

  static inline engine::Ref<InputManager> instance;
  engine::Ref<engine::GameObject> levelSign;
  engine::Ref<engine::GameObject> gameOverText;
  engine::Ref<engine::GameObject> youWinText;
  int sceneIndex = 0;
  int levelPassed = 0;
  static inline engine::Ref<InputManager> IM;
  // True: the fire character is steered. Lives for the process; only the swap button changes it.
  static inline bool fire = false;
  engine::Ref<touchButton> btnSwap;
  engine::Ref<engine::AudioSource> audioWin;
  engine::Ref<engine::AudioSource> audioBG;
  engine::Ref<engine::AudioSource> audioClick;
  bool win = false;
  engine::Ref<engine::GameObject> Pfire;
  engine::Ref<engine::GameObject> Pwater;
  engine::Ref<engine::GameObject> doorF;
  engine::Ref<engine::GameObject> doorI;
  engine::Ref<engine::GameObject> popPause;
  engine::Ref<engine::GameObject> popVic;
  engine::Ref<engine::GameObject> popGO;
  engine::Ref<engine::GameObject> popHS;
  engine::Ref<engine::Animator> animF;
  engine::Ref<engine::Animator> animI;
  engine::Ref<engine::GameObject> BodyF, HeadF, sangF;
  engine::Ref<engine::GameObject> HeadI, sangI;
  engine::Ref<engine::GameObject> ImaRed;
  engine::Ref<engine::GameObject> ImaBlue;
  bool isCalWin = false;
  bool swap = false;
  bool isLoadGo = false;
  int counths = 0;
  int levelindex = 0;

  void awake() override;
  void start() override;
  void update() override;

  // Level outcome (called by the characters, delayed calls and panel buttons).
  void die();
  void victory();
  void showad();
  void yesHoiSinh();
  void noHoiSinh();
  void odull();
  void btnPause();
  void btnResume();
  void btnReplay();
  void btnHome();
  void btnNext();
  void youWin();
  void youLose();
  void loadNextLevel();
  void loadMainMenu();

  // Revival through a rewarded video: the game-over panel's button opens the revival panel,
  // whose "watch" button asks the host for the video.
  void btnHoiSinh();
  void btnVideoHS();

  // Rewarded-video entry points kept for a video source that raises such events; they only log.
  void RequestRewardBasedVideo();
  void HandleRewardBasedVideoLoaded(const engine::Value& sender = {}, const engine::Value& args = {});
  void HandleRewardBasedVideoOpened(const engine::Value& sender = {}, const engine::Value& args = {});
  void HandleRewardBasedVideoStarted(const engine::Value& sender = {}, const engine::Value& args = {});
  void HandleRewardBasedVideoClosed(const engine::Value& sender = {}, const engine::Value& args = {});
  void odulukapat();
  void HandleRewardBasedVideoLeftApplication(const engine::Value& sender = {},
                                             const engine::Value& args = {});
  void Showrewarded();

  static engine::ClassInfo describe();

 private:
  // Each returns false when a designer reference is missing: the caller's step stops there.
  bool rewardPoll();
  bool reviveDead();
  bool playClick();
  bool panelHoldsGame() const;
  void winCheck();
  void recordLevelPassed();
  engine::Routine victorySequence();
};
