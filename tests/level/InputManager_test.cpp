/*
 * Drives the level controller through a level assembled in code and checks character swaps,
 * pausing, revival, wins, deaths, scene changes and requests for ads. A load builds the level anew
 * and refills lv, so settings the controller must see at start go in before it, and flags, panels
 * and doors are changed after it. Outcomes are read from static character flags, the preference
 * store, the log, the audio journal and the calls kept by the fake host. The host pointer is null
 * until addAdManager has run, so tests that count host calls start with that.
 */
#include "level/InputManager.hpp"

#include "engine/core/Input.hpp"
#include "tests/level/LevelScene.hpp"

using engine::Prefs;
using engine::Time;

namespace {

// ---- steering -------------------------------------------------------------------------------

struct SwapCase {
  // A case starts with ice steered (fire false), so fireAfter is true after an odd number of swaps
  // and false after none or an even number.
  const char* name;
  const char* presses;  // one character a frame: X finger on the swap button, K its key, B both
  bool fireAfter;
};

class SwapTest : public LevelTest, public ::testing::WithParamInterface<SwapCase> {};

// Each script character sets the finger and the key for one frame before that frame runs. Both
// inputs feed one press, so "KKBBXX", which passes from key to finger without a gap, counts as one
// hold.
TEST_P(SwapTest, OnePressSwapsOnceAndOnlyAnUnpressedFrameRearms) {
  load(5);
  frames(1);
  for (const char* p = GetParam().presses; *p; ++p) {
    if (*p == 'X' || *p == 'B')
      lv.swap->PressDown();
    else
      lv.swap->Release();
    engine::Input::keyEvent(engine::Key::Tab, *p == 'K' || *p == 'B');
    frames(1);
  }
  // Both inputs are let go and three idle frames run, so a swap still due has happened before the
  // checks.
  lv.swap->Release();
  engine::Input::keyEvent(engine::Key::Tab, false);
  frames(3);
  EXPECT_EQ(InputManager::fire, GetParam().fireAfter);
  EXPECT_EQ(lv.imaRed->activeSelf(), GetParam().fireAfter);
  EXPECT_EQ(lv.imaBlue->activeSelf(), !GetParam().fireAfter);
}

// A one-frame tap leaves ice steered, while a press of two frames or more swaps once however long
// it lasts. In "XXX.XXX" the gap is a single frame, in which the button reports Released, not
// None, so the second press does not count. Two idle frames reach None and rearm, which is why
// "XX..XX..XX" swaps three times: true, false, true.
INSTANTIATE_TEST_SUITE_P(Presses, SwapTest,
                         ::testing::Values(SwapCase{"tap", "X...", false},
                                           SwapCase{"hold", "XXXXXXXXXXXX", true},
                                           SwapCase{"holdAgainAfterRest", "XXX...XXX", false},
                                           SwapCase{"releasedFrameDoesNotRearm", "XXX.XXX", true},
                                           SwapCase{"threeHolds", "XX..XX..XX", true},
                                           SwapCase{"keyHold", "KKKK", true},
                                           SwapCase{"keyAgainAfterRest", "KKK...KKK", false},
                                           SwapCase{"keyThenFingerIsOneHold", "KKBBXX", true}),
                         [](const auto& i) { return std::string(i.param.name); });

// The steered character is kept in a static, so it outlives the controller. The replay must take
// it over and set the two indicators to match, not go back to ice.
TEST_F(LevelTest, FirstLevelSteersIceAndAReplayKeepsTheSteeredCharacter) {
  load(5);
  frames(2);
  EXPECT_FALSE(InputManager::fire);
  EXPECT_TRUE(lv.imaBlue->activeSelf());
  lv.swap->PressDown();
  frames(3);
  lv.swap->Release();
  frames(2);
  ASSERT_TRUE(InputManager::fire);

  uint64_t old = lv.im->id();  // not the address: the new controller may reuse the freed one
  lv.im->btnReplay();
  // The replay rebuilds the level while frames run, and buildLevel points lv.im at the new
  // controller. The id check proves that this happened before the rest is compared.
  frames(2);
  ASSERT_NE(lv.im->id(), old);
  EXPECT_EQ(w.activeIndex(), 5);
  EXPECT_TRUE(InputManager::fire);
  EXPECT_TRUE(lv.imaRed->activeSelf());
  EXPECT_FALSE(lv.imaBlue->activeSelf());
  EXPECT_EQ(InputManager::instance.get(), lv.im) << "the new level's controller takes over";
  EXPECT_EQ(InputManager::IM.get(), lv.im);
}

TEST_F(LevelTest, StartUpReadsTheSceneAndTheStore) {
  w.prefs();
  // Has to be stored before the level starts, since the controller copies it into levelPassed at
  // start.
  Prefs::setInt("LevelPassed", 6);
  load(9);
  frames(1);
  EXPECT_EQ(lv.im->sceneIndex, 9);
  EXPECT_EQ(lv.im->levelindex, 9);
  EXPECT_EQ(lv.im->levelPassed, 6);
  // buildLevel leaves Pfire, Pwater and levelSign unset, so these three show that the controller
  // finds the characters and the level number by itself.
  EXPECT_EQ(lv.im->Pfire.get(), lv.fire);
  EXPECT_EQ(lv.im->Pwater.get(), lv.ice);
  EXPECT_EQ(lv.im->levelSign.get(), lv.levelNumber);
  EXPECT_TRUE(lv.im->swap);
}

// The copy is created after the first controller and refers to the same panels and sounds. If it
// took over either static before removing itself, that reference would be left without a live
// controller.
TEST_F(LevelTest, ASecondControllerInTheSceneRemovesItselfAndLeavesTheFirstInCharge) {
  lv.duplicateController = true;
  load(5);
  frames(2);
  EXPECT_EQ(InputManager::instance.get(), lv.im);
  ASSERT_TRUE(InputManager::IM) << "deaths must still reach a live controller";
  EXPECT_EQ(InputManager::IM.get(), lv.im);
  EXPECT_EQ(w.find("InputManager copy"), nullptr);
}

// ---- pause key ------------------------------------------------------------------------------

struct EscapeCase {
  const char* name;
  const char* openPanel;  // "" = none
  bool pauses;
};

class EscapeTest : public LevelTest, public ::testing::WithParamInterface<EscapeCase> {};

// The panels are opened directly, which does not stop the game, so a time scale of 0 can come only
// from the key. Escape stays down when the test ends and TearDown resets the input.
TEST_P(EscapeTest, EscapePausesOnlyWhileNoEndPanelShows) {
  load(5);
  frames(1);
  std::string panel = GetParam().openPanel;
  if (panel == "popGO") lv.popGO->setActive(true);
  if (panel == "popVic") lv.popVic->setActive(true);
  if (panel == "popHS") lv.popHS->setActive(true);
  engine::Input::keyEvent(engine::Key::Escape, true);
  frames(3);
  EXPECT_EQ(lv.popPause->activeSelf(), GetParam().pauses);
  EXPECT_EQ(Time::timeScale(), GetParam().pauses ? 0.f : 1.f);
}

INSTANTIATE_TEST_SUITE_P(Panels, EscapeTest,
                         ::testing::Values(EscapeCase{"none", "", true},
                                           EscapeCase{"gameOver", "popGO", false},
                                           EscapeCase{"victory", "popVic", false},
                                           EscapeCase{"revival", "popHS", false}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- reward marker --------------------------------------------------------------------------

struct RewardCase {
  // The marker is the stored number that the controller looks at while the level runs. markerAfter
  // is what the store holds one frame later.
  const char* name;
  int marker;
  bool fireDead, iceDead;
  int markerAfter;
  bool panelHidden;
  int revivals;  // "---------" lines
};

class RewardPollTest : public LevelTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardPollTest, MarkerOneRevivesTheDeadAndIsConsumed) {
  const auto& c = GetParam();
  load(5);
  frames(1);
  lv.popHS->setActive(true);
  FireController::Die = c.fireDead;
  IceController::Die = c.iceDead;
  // The key must match the one the controller reads byte for byte, or every case would act as if
  // there were no marker.
  Prefs::setInt("鰀黮", c.marker);
  frames(1);
  // The default of -1 tells a marker reset to 0 from one that was removed.
  EXPECT_EQ(Prefs::getInt("鰀黮", -1), c.markerAfter);
  EXPECT_EQ(!lv.popHS->activeSelf(), c.panelHidden);
  // One such line is logged for each character revived, so two dead characters give two. The other
  // message comes once per consumed marker, even when nobody was dead.
  EXPECT_EQ(logged("---------"), c.revivals);
  EXPECT_EQ(logged(" da xem het"), c.panelHidden ? 1 : 0);
  if (c.marker == 1) {
    EXPECT_FALSE(FireController::Die || IceController::Die);
  }
}

// Only 1 is consumed: it turns into 0 and closes the panel. A 2 or a 0 stays as it was, the panel
// stays open and the dead stay dead.
INSTANTIATE_TEST_SUITE_P(Markers, RewardPollTest,
                         ::testing::Values(RewardCase{"fireDead", 1, true, false, 0, true, 1},
                                           RewardCase{"bothDead", 1, true, true, 0, true, 2},
                                           RewardCase{"nobodyDead", 1, false, false, 0, true, 0},
                                           RewardCase{"twoIsIgnored", 2, true, false, 2, false, 0},
                                           RewardCase{"zero", 0, false, true, 0, false, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- win ------------------------------------------------------------------------------------

struct ProgressCase {
  // storedKey and storedValue describe the store before the level starts. The last two fields are
  // the expected contents after the win, one for each of the two progress keys.
  const char* name;
  int level;
  const char* storedKey;  // nullptr = empty store
  int storedValue;
  int saveScence, saveScenceEasy;  // -1 = absent afterwards
};

class ProgressTest : public LevelTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, WinningWritesTheLevelUnlessAHigherOneIsStored) {
  const auto& c = GetParam();
  w.prefs();
  if (c.storedKey) Prefs::setInt(c.storedKey, c.storedValue);
  load(c.level);
  frames(1);
  // Both door flags are set by hand, so the win does not depend on where the characters stand.
  OpenDoor::openFire = openDoorIce::openIce = true;
  frames(1);
  EXPECT_TRUE(lv.im->win);
  EXPECT_TRUE(lv.im->isCalWin);
  EXPECT_EQ(Prefs::getInt("block", 0), 1);
  // Both keys are read in every case, so a win written under the wrong one fails as well.
  EXPECT_EQ(Prefs::getInt("saveScence", -1), c.saveScence);
  EXPECT_EQ(Prefs::getInt("saveScenceEasy", -1), c.saveScenceEasy);
  EXPECT_EQ(played("win"), 1) << "the victory starts in every level";
}

// The cases sit on the borders: 21 is the last level saved under saveScence, 22 the first and 50
// the last under saveScenceEasy, and 51 saves under neither. A lower level does not pull progress
// back: winning 3 with 5 stored leaves 5, and winning 30 with 40 stored leaves 40.
INSTANTIATE_TEST_SUITE_P(Levels, ProgressTest,
                         ::testing::Values(ProgressCase{"normalFirstWin", 5, nullptr, 0, 5, -1},
                                           ProgressCase{"replayedEarlierLevel", 3, "saveScence", 5, 5, -1},
                                           ProgressCase{"equalIsRewritten", 5, "saveScence", 5, 5, -1},
                                           ProgressCase{"lastNormal", 21, "saveScence", 20, 21, -1},
                                           ProgressCase{"firstEasyOverDefault", 22, nullptr, 0, -1, 22},
                                           ProgressCase{"easyBelowStored", 30, "saveScenceEasy", 40, -1, 40},
                                           ProgressCase{"lastEasy", 50, nullptr, 0, -1, 50},
                                           ProgressCase{"finalLevelWritesNeither", 51, nullptr, 0, -1, -1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LevelTest, DoorsOpenForManyFramesHandleTheWinOnceAndPlayTheVictory) {
  addAdManager(3);
  load(5);
  frames(1);
  // All four are switched on first, so finding them off later proves that the win cleared them.
  FireController::canMove = FireController::canJump = IceController::canMove = IceController::canJump = true;
  OpenDoor::openFire = true;
  frames(5);
  EXPECT_FALSE(lv.im->win) << "one door is not a win";
  openDoorIce::openIce = true;
  frames(1);
  EXPECT_FALSE(FireController::canMove || FireController::canJump || IceController::canMove ||
               IceController::canJump);
  // The win puts each character exactly on its own door within the same frame. The doors stand at
  // x = 10 and x = -10, so a mix-up would show.
  EXPECT_EQ(lv.fire->transform().position(), lv.doorF->transform().position());
  EXPECT_EQ(lv.ice->transform().position(), lv.doorI->transform().position());
  EXPECT_TRUE(lv.bodyF->activeSelf()) << "parts stay until a second has passed";

  // After 1.1 s the body part is hidden and both victory animations are on, but no ad has been
  // asked for. The request falls between 1.1 s and 2.1 s after the win.
  seconds(1.1f);
  EXPECT_FALSE(lv.bodyF->activeSelf());
  EXPECT_TRUE(lv.im->animF->getBool("isVic"));
  EXPECT_TRUE(lv.im->animI->getBool("isVic"));
  EXPECT_EQ(host->count("showInsert"), 0);
  seconds(1.0f);
  EXPECT_EQ(host->count("showInsert"), 1);

  // The doors stay open for another 150 frames. Without a guard against handling the win twice,
  // the sound, the log line and the ad would repeat.
  seconds(3);
  EXPECT_EQ(played("win"), 1);
  EXPECT_EQ(logged("----------------"), 1);
  EXPECT_EQ(host->count("showInsert"), 1);
}

// ---- death ----------------------------------------------------------------------------------

TEST_F(LevelTest, TwoDeathsInARowShowOneGameOverPanelAndOneInterstitial) {
  addAdManager(3);
  load(5);
  frames(1);
  lv.im->die();
  // The second death comes 0.2 s after the first, while the first one's ad request is still
  // waiting, and must not queue another.
  frames(10);
  lv.im->die();
  seconds(3);
  EXPECT_TRUE(lv.popGO->activeSelf());
  EXPECT_EQ(played("click"), 1);
  EXPECT_EQ(logged("--------------------------"), 1);
  EXPECT_EQ(host->count("showInsert"), 1);
}

struct DeathCase {
  // insertWhileStopped is the number of requests 2.5 s after the death, and insertAfterRun the
  // number once the game has run for 1.1 s more.
  const char* name;
  int counths;
  bool gameStops;  // a fire death stops the game
  bool click;
  int insertWhileStopped, insertAfterRun;
};

class DeathTest : public LevelTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, GameOverPanelAndItsInterstitialFollowTheRevivalAllowance) {
  const auto& c = GetParam();
  addAdManager(3);
  // buildLevel copies this into the controller, so it has to be set before the load.
  lv.counths = c.counths;
  load(5);
  frames(1);
  lv.im->die();
  // Stopping the game right after the death shows which steps need game time: the panel and the
  // click arrive all the same, while the ad request waits.
  if (c.gameStops) Time::setTimeScale(0);
  seconds(0.5f);
  EXPECT_TRUE(lv.popGO->activeSelf());
  EXPECT_FALSE(lv.popHS->activeSelf());
  EXPECT_EQ(played("click"), c.click ? 1 : 0);
  seconds(2);
  EXPECT_EQ(host->count("showInsert"), c.insertWhileStopped);
  Time::setTimeScale(1);  // as a revival does
  seconds(1.1f);
  EXPECT_EQ(host->count("showInsert"), c.insertAfterRun);
}

// With the game stopped, 2.5 s of frames bring no request, and it comes once time runs again. A
// death that leaves the game running gets its request within those 2.5 s and no second one later.
// With an allowance of 2 the panel still opens, but without the click or the ad.
INSTANTIATE_TEST_SUITE_P(Deaths, DeathTest,
                         ::testing::Values(DeathCase{"fireDeathWaitsForTheGame", 0, true, true, 0, 1},
                                           DeathCase{"iceDeathKeepsRunning", 0, false, true, 1, 1},
                                           DeathCase{"allowanceMeansNoAd", 2, true, false, 0, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LevelTest, RevivalPanelRoundTripAndOdullRevives) {
  load(5);
  frames(1);
  // Die is set by hand because die() is called straight on the controller here. It has to stay
  // true through the panel changes until odull clears it.
  FireController::Die = true;
  lv.im->die();
  lv.im->btnHoiSinh();
  EXPECT_FALSE(lv.popGO->activeSelf());
  EXPECT_TRUE(lv.popHS->activeSelf());
  lv.im->die();
  EXPECT_TRUE(lv.popHS->activeSelf()) << "a death while the revival panel shows changes nothing";
  EXPECT_FALSE(lv.popGO->activeSelf());
  lv.im->noHoiSinh();
  EXPECT_TRUE(lv.popGO->activeSelf());
  EXPECT_FALSE(lv.popHS->activeSelf());

  // Set first so that yesHoiSinh has something to clear.
  FireController::coHS = true;
  lv.im->btnHoiSinh();
  lv.im->yesHoiSinh();
  EXPECT_FALSE(FireController::coHS);
  lv.im->odull();
  EXPECT_FALSE(FireController::Die);
  EXPECT_FALSE(lv.popHS->activeSelf());
  EXPECT_EQ(logged(" da xem het"), 1);
}

// ---- pause ----------------------------------------------------------------------------------

TEST_F(LevelTest, PauseButtonAsksForAnInterstitialHalfARealSecondLaterEvenOverTheGameOverPanel) {
  addAdManager(3);
  // Both rounds share one world, and the ad manager lives through the second load. The fake's
  // calls are therefore cleared in each round, or the first round's request would be counted
  // again.
  for (bool gameOver : {false, true}) {
    SCOPED_TRACE(gameOver ? "game over" : "playing");
    load(5);
    frames(1);
    host->calls.clear();
    if (gameOver) lv.popGO->setActive(true);
    Time::setTimeScale(gameOver ? 0.f : 1.f);
    seconds(1.5f);  // past the spacing of earlier requests
    lv.im->btnPause();
    // Over the game-over panel the pause panel stays closed, yet the button still stops time and
    // asks for the ad.
    EXPECT_EQ(lv.popPause->activeSelf(), !gameOver);
    EXPECT_EQ(Time::timeScale(), 0.f);
    // 20 frames are 0.4 s and 28 are 0.56 s, on either side of the half second. The time scale is
    // 0 throughout, so a delay counted in game time would never end.
    frames(20);
    EXPECT_EQ(host->count("showInsert"), 0);
    frames(8);
    EXPECT_EQ(host->count("showInsert"), 1);
    lv.im->btnResume();
    EXPECT_FALSE(lv.popPause->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
  }
}

// ---- navigation -----------------------------------------------------------------------------

struct NextCase {
  // passedAtStart is stored before the level loads, so the controller starts with it. passedAfter
  // is the stored value one frame after the press.
  const char* name;
  int level;
  int passedAtStart;
  int passedAfter;
  const char* loadsNow;    // scene right after the press
  const char* loadsLater;  // one second later
};

class NextTest : public LevelTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextTest, NextRecordsProgressAndLoadsTheFollowingScene) {
  const auto& c = GetParam();
  w.prefs();
  Prefs::setInt("LevelPassed", c.passedAtStart);
  load(c.level);
  frames(1);
  Time::setTimeScale(0);  // the victory panel holds the game
  lv.im->btnNext();
  frames(1);
  // The button must set time going again, or the next scene would start frozen and the last
  // level's delayed load would not come.
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(Prefs::getInt("LevelPassed", -1), c.passedAfter);
  EXPECT_EQ(w.activeName(), c.loadsNow);
  seconds(1.1f);
  EXPECT_EQ(w.activeName(), c.loadsLater);
}

// Winning 7 raises a stored 4 to 7 but leaves a stored 9 alone. Level 51 has no successor: it
// records nothing, stays on screen at first and gives way to the menu within 1.1 s.
INSTANTIATE_TEST_SUITE_P(Levels, NextTest,
                         ::testing::Values(NextCase{"records", 7, 4, 7, "level8", "level8"},
                                           NextCase{"keepsHigher", 7, 9, 9, "level8", "level8"},
                                           NextCase{"lastLevelGoesToMenuLater", 51, 40, 40, "level51",
                                                    "MainMenu"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LevelTest, HomeReplayAndTheAlternativeEndings) {
  load(5);
  frames(1);
  Time::setTimeScale(0);
  lv.im->btnHome();
  frames(1);
  EXPECT_EQ(w.activeName(), "lv0");
  EXPECT_EQ(Time::timeScale(), 1.f);

  // Scene lv0 builds no level, so lv still points at the objects of the old one. Loading again
  // refills it before lv.im is used.
  load(6);
  frames(1);
  lv.im->youWin();
  EXPECT_FALSE(lv.levelNumber->activeSelf());
  EXPECT_EQ(Prefs::getInt("LevelPassed", 0), 6);
  seconds(1.1f);
  EXPECT_EQ(w.activeName(), "level7");

  // level7 was loaded by the delayed call, which refilled lv, so the next call goes to that
  // level's controller after its first frame.
  frames(1);
  lv.im->youLose();
  EXPECT_TRUE(lv.gameOverText->activeSelf());
  seconds(1.1f);
  EXPECT_EQ(w.activeName(), "MainMenu");
}

// ---- revival video --------------------------------------------------------------------------

TEST_F(LevelTest, RevivalVideoWatchedToTheEndRevivesClosedEarlyDoesNot) {
  auto& ad = addAdManager(1);
  load(5);
  frames(1);
  FireController::Die = true;
  lv.im->die();
  Time::setTimeScale(0);
  lv.im->btnHoiSinh();
  lv.im->btnVideoHS();
  EXPECT_EQ(host->count("showVideo"), 1);
  // Closing without a completion message must leave the character dead and the panel open, so that
  // the player can try again.
  ad.onVideoClose();
  EXPECT_TRUE(FireController::Die);
  EXPECT_TRUE(lv.popHS->activeSelf());

  lv.im->btnVideoHS();
  ad.onVideoShow();
  ad.onVideoComplete();
  EXPECT_FALSE(FireController::Die);
  EXPECT_FALSE(lv.popHS->activeSelf());
  // The comparison covers order as well as wording: the toast of the abandoned attempt comes
  // first, then the two of the completed one.
  EXPECT_EQ(host->toasts(), (std::vector<std::string>{"未观看完整视频无法获得奖励", "观看完整视频可获得奖励",
                                                      "成功获得奖励"}));

  // A late repeat of the message after the level is gone grants nothing and does not crash.
  lv.im->btnReplay();
  frames(1);
  // Set after the new level has run a frame, so that starting the level cannot clear it and a
  // wrongly granted revival would show.
  FireController::Die = true;
  ad.onVideoComplete();
  EXPECT_TRUE(FireController::Die);
}

TEST_F(LevelTest, WithAdsOffTheRevivalVideoRevivesAtOnce) {
  addAdManager(0);
  load(5);
  frames(1);
  IceController::Die = true;
  lv.im->btnHoiSinh();
  // No ad callback is sent and no frame runs after this call, so the revival has to happen inside
  // it.
  lv.im->btnVideoHS();
  EXPECT_FALSE(IceController::Die);
  EXPECT_EQ(host->count("showVideo"), 0);
  EXPECT_EQ(host->toasts(), (std::vector<std::string>{"成功获得奖励"}));
}

TEST_F(LevelTest, MissingPanelStopsTheStepAndIsToldOnce) {
  load(5);
  // The reference is emptied before the first frame, so the controller also has to start up
  // without the panel. The second death then must not add another log line.
  lv.im->popGO = {};
  frames(5);
  lv.im->die();
  lv.im->die();
  EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                          [](auto& l) { return l.find("field 'popGO'") != std::string::npos; }),
            1);
  EXPECT_FALSE(lv.popHS->activeSelf());
}

}  // namespace
