/*
 * Runs a level frame by frame and answers its panel buttons. update() first handles a pending
 * revival reward, then the character icons, the swap button, Escape and the win test; a missing
 * reference ends the frame there, so later steps are not reached. A win passes from winCheck() to
 * victorySequence() and, after delays, to showad(). Deaths and open doors are read from static
 * flags of the character and door classes. Pausing sets the global time scale to 0, and resume,
 * replay, home and next set it back to 1.
 */
#include "level/InputManager.hpp"

#include <utility>

#include "characters/FireController.hpp"
#include "characters/IceController.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "host/ADManager.hpp"
#include "host/HostContract.hpp"
#include "level/touchButton.hpp"
#include "mechanisms/OpenDoor.hpp"
#include "mechanisms/openDoorIce.hpp"

namespace {

// These are scene build indexes. A win on a scene up to 21 saves progress under "saveScence", one
// on 22 to 50 under "saveScenceEasy", and 51 uses neither key.
constexpr int kLastLevel = 51;
constexpr int kLastNormalLevel = 21;
constexpr int kLastEasyLevel = 50;

// `g` must be set: it is dereferenced without a test, so callers check the reference with need()
// or NEED first.
bool activeIn(const engine::Ref<engine::GameObject>& g) {
  return g->activeInHierarchy();
}

}  // namespace

// A malformed level (a designer reference left empty) stops the step that needs it, every frame.
#define NEED(ref) \
  if (!need(ref, #ref)) return

// Each copy claims IM as it wakes, even one that start() then finds to be a duplicate; start()
// hands IM back to the surviving copy.
void InputManager::awake() {
  IM = this;
}

void InputManager::start() {
  auto& world = gameObject().world();
  // A holder that is already being destroyed counts as absent. Without that test, a controller
  // starting while the old one is on its way out would destroy itself too and leave the level with
  // none.
  if (!instance || instance->destroyPending()) {
    instance = this;
  } else if (instance.get() != this) {
    world.destroy(gameObject());
    // The characters report deaths to IM; it must not point at the copy that is going away.
    if (IM.get() == this) IM = instance;
  }
  levelSign = world.find("LevelNumber");
  sceneIndex = engine::SceneManager::activeIndex();
  levelPassed = engine::Prefs::getInt("LevelPassed", 0);
  Pfire = world.findWithTag("Player");
  Pwater = world.findWithTag("PlayerIce");
  isCalWin = false;
  swap = true;
  isLoadGo = false;
  levelindex = engine::SceneManager::activeIndex();
}

void InputManager::update() {
  using BS = ButtonState;

  // False means a reward is pending but could not be handled, and the rest of the frame is
  // skipped.
  if (!rewardPoll()) return;

  NEED(ImaBlue);
  NEED(ImaRed);
  ImaBlue->setActive(!fire);
  ImaRed->setActive(fire);

  NEED(btnSwap);
  // `swap` is a latch: a hold toggles `fire` once, and the button must go back to None before it
  // can toggle again. Without it, control would flip on every frame of the hold.
  if (btnSwap->CurrentState == BS::Held && swap) {
    fire = !fire;
    swap = false;
  }
  if (btnSwap->CurrentState == BS::None) swap = true;

  if (engine::Input::getKey(engine::Key::Escape)) {
    NEED(popGO);
    NEED(popVic);
    NEED(popHS);
    if (!panelHoldsGame()) {
      NEED(popPause);
      popPause->setActive(true);
      engine::Time::setTimeScale(0);
    }
  }

  winCheck();
}

// A value of 1 under kRewardKey marks a reward still to be given. The marker is cleared last,
// after the revival and the closing of the panel, so a missing reference leaves it at 1 and the
// next frame tries again. Returns true both when nothing is pending and when the reward was
// handled.
bool InputManager::rewardPoll() {
  if (engine::Prefs::getInt(hostcontract::kRewardKey, 0) != 1) return true;
  if (!reviveDead()) return false;
  if (!need(popHS, "popHS")) return false;
  popHS->setActive(false);
  engine::log(" da xem het");
  engine::Prefs::setInt(hostcontract::kRewardKey, 0);
  // Otherwise a kill before the next save brings the old marker back into the next level.
  engine::Prefs::save();
  return true;
}

// Revives just the characters whose Die flag is set; with nobody dead it does nothing and returns
// true. Fire goes first, so it may already be revived when a missing ice character makes the
// result false.
bool InputManager::reviveDead() {
  if (FireController::Die) {
    if (!need(Pfire, "Pfire")) return false;
    auto* f = Pfire->getComponent<FireController>();
    if (!f) return false;
    f->hoisinh();
    engine::log("---------");
  }
  if (IceController::Die) {
    if (!need(Pwater, "Pwater")) return false;
    auto* i = Pwater->getComponent<IceController>();
    if (!i) return false;
    i->hoisinh();
    engine::log("---------");
  }
  return true;
}

bool InputManager::panelHoldsGame() const {
  // The revival panel stands in for the game-over panel while it is open.
  return activeIn(popGO) || activeIn(popVic) || activeIn(popHS);
}

void InputManager::winCheck() {
  // Both doors must be open in the same frame, but `win` then stays set even if one closes.
  // isCalWin lets the steps below run once per level.
  if (OpenDoor::openFire && openDoorIce::openIce) win = true;
  if (!win || isCalWin) return;

  engine::Prefs::setInt("block", 1);
  const int i = engine::SceneManager::activeIndex();
  const char* key = nullptr;
  int def = 0;
  if (i <= kLastNormalLevel) {
    key = "saveScence";
    def = 1;
  } else if (i <= kLastEasyLevel) {
    key = "saveScenceEasy";
    def = 21;
  }
  // Saved progress does not go back: winning scene 12 with 9 stored writes 12, while with 15
  // stored nothing is written. The default of 21 for the second range lies just below its first
  // scene, 22, so a first win there is saved.
  if (key && engine::Prefs::getInt(key, def) <= i) {
    engine::Prefs::setInt(key, i);
    engine::Prefs::save();
  }
  isCalWin = true;
  FireController::canMove = false;
  FireController::canJump = false;
  IceController::canJump = false;
  IceController::canMove = false;
  victory();
}

void InputManager::victory() {
  startRoutine(victorySequence());
}

// Runs in two stages around a one-second wait: sound and placing the characters at their doors,
// then hiding body parts and starting the victory animation. A missing reference ends the routine
// at that point and keeps what was done before it.
engine::Routine InputManager::victorySequence() {
  if (!need(audioWin, "audioWin") || !need(audioBG, "audioBG")) co_return;
  audioWin->play();
  audioBG->stop();
  if (!need(Pfire, "Pfire") || !need(doorF, "doorF")) co_return;
  auto& pf = Pfire->transform();
  // 3000 is the longest step allowed, so a door nearer than that is reached in this single call.
  pf.setPosition(engine::moveTowards(pf.position(), doorF->transform().position(), 3000));
  if (!need(Pwater, "Pwater") || !need(doorI, "doorI")) co_return;
  auto& pw = Pwater->transform();
  pw.setPosition(engine::moveTowards(pw.position(), doorI->transform().position(), 3000));

  co_await engine::WaitSeconds{1};

  const std::pair<engine::Ref<engine::GameObject>*, const char*> parts[] = {
      {&BodyF, "BodyF"}, {&HeadF, "HeadF"}, {&sangF, "sangF"}, {&HeadI, "HeadI"}, {&sangI, "sangI"}};
  for (auto [part, name] : parts) {
    if (!need(*part, name)) co_return;
    (*part)->setActive(false);
  }
  if (!need(animF, "animF") || !need(animI, "animI")) co_return;
  animF->setBool("isVic", true);
  animI->setBool("isVic", true);
  engine::log("----------------");
  // Together with the wait above, the ad is asked for about two seconds after the win.
  invoke("showad", 1);
}

// A death reported while either panel is open is ignored. If both characters die, the second
// report therefore neither repeats the click nor queues a second ad.
void InputManager::die() {
  NEED(popHS);
  NEED(popGO);
  if (activeIn(popHS) || activeIn(popGO)) return;
  if (counths == 0) {
    NEED(audioClick);
    audioClick->play();
    popHS->setActive(false);
    popGO->setActive(true);
    engine::log("--------------------------");
    invoke("showad", 1);
  } else {
    popHS->setActive(false);
    popGO->setActive(true);
  }
}

void InputManager::showad() {
  auto* ad = ADManager::_instance.get();
  if (!ad) {
    engine::log("InputManager: no ADManager in this run; the interstitial is skipped");
    return;
  }
  ad->showInsert();
}

bool InputManager::playClick() {
  if (!need(audioClick, "audioClick")) return false;
  audioClick->play();
  return true;
}

// This clears a flag of the fire character and revives nobody; revival comes from odull() or
// rewardPoll().
void InputManager::yesHoiSinh() {
  if (!playClick()) return;
  FireController::coHS = false;
}

void InputManager::noHoiSinh() {
  if (!playClick()) return;
  NEED(popHS);
  NEED(popGO);
  popHS->setActive(false);
  popGO->setActive(true);
}

// The callback of btnVideoHS(). It revives and closes the panel as rewardPoll() does, but leaves
// the stored marker alone.
void InputManager::odull() {
  if (!reviveDead()) return;
  NEED(popHS);
  popHS->setActive(false);
  engine::log(" da xem het");
}

void InputManager::btnHoiSinh() {
  if (!playClick()) return;
  // Both panels are checked before either changes, so a missing one cannot leave the player with
  // no panel at all.
  NEED(popGO);
  NEED(popHS);
  popGO->setActive(false);
  popHS->setActive(true);
}

void InputManager::btnVideoHS() {
  auto* ad = ADManager::_instance.get();
  if (!ad) {
    engine::log("InputManager: no ADManager in this run; the revival video cannot be asked for");
    return;
  }
  // The video may end after this level is gone (or come back twice): revive only a live level.
  engine::Ref<InputManager> self(this);
  ad->showVideo(
      [self] {
        if (auto* im = self.get()) im->odull();
      },
      nullptr);
}

void InputManager::btnPause() {
  if (!playClick()) return;
  NEED(popGO);
  NEED(popVic);
  NEED(popHS);
  if (!panelHoldsGame()) {
    NEED(popPause);
    popPause->setActive(true);
    engine::Time::setTimeScale(0);
  }
  auto* ad = ADManager::_instance.get();
  if (!ad) {
    engine::log("InputManager: no ADManager in this run; the pause interstitial is skipped");
    return;
  }
  // Unlike Escape, the button also sets this delay, even when another open panel kept the pause
  // panel from showing.
  ad->insertdelay = 0.5f;
}

void InputManager::btnResume() {
  if (!playClick()) return;
  NEED(popPause);
  popPause->setActive(false);
  engine::Time::setTimeScale(1);
}

void InputManager::btnReplay() {
  if (!playClick()) return;
  engine::SceneManager::loadScene(engine::SceneManager::activeIndex());
  // Play may have been paused when this is pressed, and the time scale is global, so it has to be
  // put back to 1 for the reloaded level.
  engine::Time::setTimeScale(1);
}

void InputManager::btnHome() {
  if (!playClick()) return;
  engine::SceneManager::loadScene(std::string("lv0"));
  engine::Time::setTimeScale(1);
}

void InputManager::btnNext() {
  if (!playClick()) return;
  engine::Time::setTimeScale(1);
  loadNextLevel();
}

// The stored number only grows: with levelPassed at 7, finishing scene 5 writes nothing and
// finishing scene 8 writes 8. The comparison uses the value read in start().
void InputManager::recordLevelPassed() {
  if (sceneIndex == kLastLevel || levelPassed >= sceneIndex) return;
  engine::Prefs::setInt("LevelPassed", sceneIndex);
  // A scene load follows at once; without a save a killed app forgets the level.
  engine::Prefs::save();
}

void InputManager::loadNextLevel() {
  if (sceneIndex == kLastLevel) {
    invoke("loadMainMenu", 1);
    return;
  }
  recordLevelPassed();
  // The last level made so far ends the journey for now, as the last one of the game does.
  const auto& build = engine::SceneManager::buildList();
  // With 30 scenes in the build, scene 29 gives next = 30, which is past the end, so the menu is
  // loaded instead. A slot with an empty name counts as the end too.
  const size_t next = size_t(sceneIndex) + 1;
  if (sceneIndex >= 0 && (next >= build.size() || build[next].name.empty())) {
    invoke("loadMainMenu", 1);
    return;
  }
  engine::SceneManager::loadScene(sceneIndex + 1);
}

void InputManager::loadMainMenu() {
  engine::SceneManager::loadScene(std::string("MainMenu"));
}

void InputManager::youWin() {
  if (sceneIndex == kLastLevel) {
    invoke("loadMainMenu", 1);
  } else {
    // Recording before the delay keeps the level even if the app is closed during that second;
    // loadNextLevel() then writes the same number again.
    recordLevelPassed();
    invoke("loadNextLevel", 1);
    NEED(levelSign);
    levelSign->setActive(false);
  }
  engine::log("-----------------");
}

void InputManager::youLose() {
  NEED(levelSign);
  levelSign->setActive(false);
  NEED(gameOverText);
  gameOverText->setActive(true);
  invoke("loadMainMenu", 1);
}

void InputManager::RequestRewardBasedVideo() {}
void InputManager::HandleRewardBasedVideoLoaded(const engine::Value&, const engine::Value&) {
  engine::log("HandleRewardBasedVideoLoaded event received");
}
void InputManager::HandleRewardBasedVideoOpened(const engine::Value&, const engine::Value&) {
  engine::log("HandleRewardBasedVideoOpened event received");
}
void InputManager::HandleRewardBasedVideoStarted(const engine::Value&, const engine::Value&) {
  engine::log("HandleRewardBasedVideoStarted event received");
}
void InputManager::HandleRewardBasedVideoClosed(const engine::Value&, const engine::Value&) {}
void InputManager::odulukapat() {}
void InputManager::HandleRewardBasedVideoLeftApplication(const engine::Value&, const engine::Value&) {
  engine::log("HandleRewardBasedVideoLeftApplication event received");
}
void InputManager::Showrewarded() {}

engine::ClassInfo InputManager::describe() {
  using IM_ = InputManager;
  // The names passed to invoke(), such as "showad" and "loadNextLevel", must match the operations
  // registered here, so rename both together.
  return engine::ClassBuilder<InputManager>("InputManager")
      .staticRef("instance", &IM_::instance)
      .field("levelSign", &IM_::levelSign)
      .field("gameOverText", &IM_::gameOverText)
      .field("youWinText", &IM_::youWinText)
      .field("sceneIndex", &IM_::sceneIndex)
      .field("levelPassed", &IM_::levelPassed)
      .staticRef("IM", &IM_::IM)
      .staticField("fire", &IM_::fire)
      .field("btnSwap", &IM_::btnSwap)
      .field("audioWin", &IM_::audioWin)
      .field("audioBG", &IM_::audioBG)
      .field("audioClick", &IM_::audioClick)
      .field("win", &IM_::win)
      .field("Pfire", &IM_::Pfire)
      .field("Pwater", &IM_::Pwater)
      .field("doorF", &IM_::doorF)
      .field("doorI", &IM_::doorI)
      .field("popPause", &IM_::popPause)
      .field("popVic", &IM_::popVic)
      .field("popGO", &IM_::popGO)
      .field("popHS", &IM_::popHS)
      .field("animF", &IM_::animF)
      .field("animI", &IM_::animI)
      .field("BodyF", &IM_::BodyF)
      .field("HeadF", &IM_::HeadF)
      .field("sangF", &IM_::sangF)
      .field("HeadI", &IM_::HeadI)
      .field("sangI", &IM_::sangI)
      .field("ImaRed", &IM_::ImaRed)
      .field("ImaBlue", &IM_::ImaBlue)
      .field("isCalWin", &IM_::isCalWin)
      .field("swap", &IM_::swap)
      .field("isLoadGo", &IM_::isLoadGo)
      .field("counths", &IM_::counths)
      .field("levelindex", &IM_::levelindex)
      .op("die", &IM_::die)
      .op("victory", &IM_::victory)
      .op("showad", &IM_::showad)
      .op("yesHoiSinh", &IM_::yesHoiSinh)
      .op("noHoiSinh", &IM_::noHoiSinh)
      .op("odull", &IM_::odull)
      .op("btnPause", &IM_::btnPause)
      .op("btnResume", &IM_::btnResume)
      .op("btnReplay", &IM_::btnReplay)
      .op("btnHome", &IM_::btnHome)
      .op("btnNext", &IM_::btnNext)
      .op("youWin", &IM_::youWin)
      .op("youLose", &IM_::youLose)
      .op("loadNextLevel", &IM_::loadNextLevel)
      .op("loadMainMenu", &IM_::loadMainMenu)
      .op("btnHoiSinh", &IM_::btnHoiSinh)
      .op("btnVideoHS", &IM_::btnVideoHS)
      .op("RequestRewardBasedVideo", &IM_::RequestRewardBasedVideo)
      .op("odulukapat", &IM_::odulukapat)
      .op("Showrewarded", &IM_::Showrewarded)
      .build();
}
