/*
 * Runs ADManager against a fake Android host and checks the calls it sends out, its reaction to
 * messages coming back and the timing between ads. The fixture installs the host with a prepared
 * ad level, builds the manager's object tree and runs its first frame. Tests then call the manager
 * or send it messages through JavaBridge, step 0.02 s frames, and read the host's recorded calls
 * and the captured log. The host has to be in place before the manager starts, because starting
 * already reads the level and requests a banner.
 */
#include "host/ADManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"
#include "host/ADGGType.hpp"
#include "host/InertEnable.hpp"
#include "tests/host/FakeHost.hpp"

using engine::Time;
using gnhw = ADManager::gnhw;

namespace {

// Starting conditions for make(). The defaults describe a China build with ads on, so a test names
// only the fields in which it differs.
struct AdSetup {
  gnhw area = gnhw::CN;
  // The ad level the host reports: 0 turns ads off, and an empty optional makes the read fail.
  std::optional<int> answer = 1;
  // The level stored in the scene, which stays in force when the host's read fails.
  int sceneGGtype = 0;
  bool canvas = true;
  bool autoInsert = true;
};

class ADManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = engine::Registry::instance();
    // The registry outlives each test, so only missing classes are added. The loop takes each
    // entry by value, since the elements of the braced list are const and could not be moved from.
    for (auto info : {ADManager::describe(), ADGGType::describe(), InertEnable::describe()})
      if (!r.find(info.name)) r.add(std::move(info));
    // This and the counter below are static and survive from test to test. A manager still held
    // here would make the next one count as a later copy.
    ADManager::_instance = {};
    InertEnable::intime = 0;
    engine::setLogToStderr(false);
    logId = engine::addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
  }
  void TearDown() override {
    engine::removeLogReceiver(logId);
    // Detaches the fake host, so that nothing reaches it once the test is over.
    engine::JavaBridge::setBackend(nullptr);
  }

  // The "ADManager" object of the first scene, with its ad canvas; runs its first frame.
  ADManager& make(AdSetup s) {
    host = &FakeHost::install(s.answer);
    auto& g = w.createObject("ADManager");
    // While building is on, the new component does not start yet. Its fields can be set and its
    // children created first, just as if they had been loaded from a scene.
    w.setBuilding(true);
    auto& ad = g.addComponent<ADManager>();
    ad.Locale_area = s.area;
    ad.ggtype = s.sceneGGtype;
    ad.hasInsert_Seconds = s.autoInsert;
    if (s.canvas) {
      auto& canvas = w.createObject("Canvas_AD", &g);
      // The manager finds its parts by child path, such as "Canvas_AD/Image" for the logo, so
      // these names have to match exactly.
      w.createObject("Image", &canvas);
      auto& test = w.createObject("ADTest", &canvas);
      for (const char* n :
           {"native", "nativeImg", "InsertTest", "videoTest", "InsertVideo", "gameCenterDialog"})
        w.createObject(n, &test);
      auto& banner = w.createObject("bannerTest", &test);
      banner.addComponent<engine::RectTransform>().sizeDelta = {320, 80};
      // A position from which a move is easy to see: the abroad build brings y from 300 to 40,
      // half the banner's height of 80, and keeps x 5 and z 1.
      banner.transform().setPosition({5, 300, 1});
    }
    w.setBuilding(false);
    // Starts what was held back above, after which one frame runs. When make() returns, 0.02 s
    // have passed and the first banner has been requested.
    w.activatePending();
    w.frame(0.02f);
    return ad;
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame count, so 0.46 s is 23 frames even if the float
    // division gives slightly less than 23.
    for (int i = 0, n = int(s / 0.02f + 0.5f); i < n; ++i) w.frame(0.02f);
  }
  // Counts lines equal to the whole text; a longer line that merely contains it does not count.
  int logged(const std::string& line) const { return int(std::count(logs.begin(), logs.end(), line)); }

  engine::World w;
  FakeHost* host = nullptr;
  std::vector<std::string> logs;
  int logId = 0;
};

// ---- ad level -------------------------------------------------------------------------------

struct LevelCase {
  // Also becomes the test's name in the suite, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  gnhw area;
  std::optional<int> answer;
  int sceneValue;
  // Expected results: the level in force after the start, and the least number of seconds between
  // interstitials.
  int ggtype, spacing;
};

class AdLevelTest : public ADManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AdLevelTest, AdLevelComesFromTheHostAndBuildsOutsideChinaUseThree) {
  const auto& c = GetParam();
  auto& ad = make({.area = c.area, .answer = c.answer, .sceneGGtype = c.sceneValue});
  EXPECT_EQ(ad.ggtype, c.ggtype);
  EXPECT_EQ(ad.insertTimeLimit, c.spacing);
  // Every area except EN counts as domestic, APP included.
  EXPECT_EQ(ad.isGuoNei, c.area != gnhw::EN);
}

// Levels 1, 2 and 3 give a spacing of 60, 20 and 1 seconds, and other levels give 0. Abroad, any
// answer becomes level 3, even 0, but a failed read leaves the scene's value alone there too. With
// a scene value of 2 and no answer, the level stays 2 and the spacing is 20.
INSTANTIATE_TEST_SUITE_P(
    Answers, AdLevelTest,
    ::testing::Values(LevelCase{"china1", gnhw::CN, 1, 0, 1, 60}, LevelCase{"china2", gnhw::CN, 2, 0, 2, 20},
                      LevelCase{"app3", gnhw::APP, 3, 0, 3, 1}, LevelCase{"chinaOff", gnhw::CN, 0, 0, 0, 0},
                      LevelCase{"unknownLevelKeepsSpacingZero", gnhw::CN, 7, 0, 7, 0},
                      LevelCase{"abroadAlwaysThree", gnhw::EN, 1, 0, 3, 1},
                      LevelCase{"abroadOffIsThreeToo", gnhw::EN, 0, 0, 3, 1},
                      LevelCase{"failedReadKeepsSceneValue", gnhw::CN, std::nullopt, 2, 2, 20},
                      LevelCase{"failedReadAbroadStaysOff", gnhw::EN, std::nullopt, 0, 0, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ADManagerTest, AdsOffDropsEveryAdRequestButStillExits) {
  auto& ad = make({.answer = 0});
  // Drops the calls made while starting, so the check below sees only the requests of this test.
  host->calls.clear();
  // A value the manager does not send, so that being called with an empty string can be told from
  // not being called.
  std::string image = "unset";
  ad.showBanner();
  ad.showInsert();
  ad.showInsertCloseSize(2);
  ad.showFullScreenVideo();
  ad.showNative(1, 2, 3);
  ad.showNativeImage([&](const std::string& t) { image = t; });
  EXPECT_TRUE(host->calls.empty());
  EXPECT_EQ(image, "") << "the receiver hears at once that there is nothing";
  ad.exitGame();
  ASSERT_EQ(host->calls.size(), 1u);
  EXPECT_EQ(host->calls[0].method, "exitGame");
  EXPECT_EQ(host->calls[0].className, "com.game.common.HostMainActivity");
}

TEST_F(ADManagerTest, AbroadBuildBannerEvery15sAndAnAutomaticInterstitialEveryMinute) {
  auto& ad = make({.area = gnhw::EN, .answer = 1});
  EXPECT_FALSE(ad.logoimg->activeSelf()) << "no logo outside China";
  EXPECT_EQ(ad.banerobj->transform().position(), (engine::Vec3{5, 40, 1}));
  EXPECT_EQ(host->count("showBanner"), 1);
  Time::setTimeScale(0);  // real time counts, the game may be paused
  seconds(59);
  EXPECT_EQ(host->count("showInsert"), 0);
  // One banner at the start and one each at about 15, 30 and 45 s make four; the fifth comes at
  // about 60 s, together with the first interstitial.
  EXPECT_EQ(host->count("showBanner"), 4);
  seconds(2);
  EXPECT_EQ(host->count("showInsert"), 1);
  EXPECT_EQ(host->count("showBanner"), 5);
  seconds(60);
  EXPECT_EQ(host->count("showInsert"), 2);
}

TEST_F(ADManagerTest, ChinaBuildShowsTheLogoForTwoAndAHalfSeconds) {
  auto& ad = make({.area = gnhw::CN, .answer = 1});
  EXPECT_TRUE(ad.logoimg->activeSelf());
  EXPECT_FALSE(ad.isads);
  // With the frame run by make() this reaches about 2.42 s, just short of the 2.5 s limit; the
  // next 0.2 s passes it. The flag isads turns true as the logo goes.
  seconds(2.4f);
  EXPECT_TRUE(ad.logoimg->activeSelf());
  seconds(0.2f);
  EXPECT_FALSE(ad.logoimg->activeSelf());
  EXPECT_TRUE(ad.isads);
  // Long enough for two automatic interstitials in the abroad build. The scene's switch for them
  // is on here as well, so it is the area that keeps them away.
  seconds(120);
  EXPECT_EQ(host->count("showInsert"), 0) << "no automatic interstitial in China";
}

TEST_F(ADManagerTest, MissingAdCanvasIsToldAndTheRestRuns) {
  auto& ad = make({.answer = 2, .canvas = false});
  EXPECT_FALSE(ad.logoimg);
  EXPECT_EQ(host->count("showBanner"), 1);
  EXPECT_NE(std::find_if(logs.begin(), logs.end(),
                         [](auto& l) {
                           return l.find("field 'logoimg' is empty; add the child 'Canvas_AD/Image'") !=
                                  std::string::npos;
                         }),
            logs.end());
}

TEST_F(ADManagerTest, InterstitialsKeepTheirSpacing) {
  // Level 2 allows one interstitial every 20 s. The first goes out at once, the one at 10 s is
  // refused, and the one just after 20 s passes.
  auto& ad = make({.answer = 2});
  ad.showInsert();
  seconds(10);
  ad.showInsert();
  EXPECT_EQ(host->count("showInsert"), 1);
  // Searches from the newest line backwards. Calling rfind with position 0 matches only at the
  // start of a line, so it tests for the prefix.
  auto line =
      std::find_if(logs.rbegin(), logs.rend(), [](auto& l) { return l.rfind("==插屏间隔未到==", 0) == 0; });
  ASSERT_NE(line, logs.rend());
  // The refusal's log line ends in the seconds waited so far. Skipping size() bytes, not
  // characters, lands on the number behind the multi-byte prefix.
  EXPECT_NEAR(std::atof(line->c_str() + std::string("==插屏间隔未到==").size()), 10.0, 0.1);
  seconds(10.1f);
  // Uses the same spacing as showInsert, so the wait is measured from that earlier request. The
  // host method is spelled "showInsertSzie", and the text must match it exactly.
  ad.showInsertCloseSize(4);
  ASSERT_EQ(host->count("showInsertSzie"), 1);
  EXPECT_EQ(std::get<int>(host->calls.back().args.at(0)), 4);
}

TEST_F(ADManagerTest, AFailedHostCallStillSpendsTheSpacing) {
  auto& ad = make({.answer = 1});
  host->failStatic = true;
  ad.showInsert();
  // The whole spacing of level 1 is charged although the call failed, so the second request is
  // refused and the host has recorded just one.
  EXPECT_FLOAT_EQ(ad.insertTimeCount, 60);
  ad.showInsert();
  EXPECT_EQ(host->count("showInsert"), 1);
}

TEST_F(ADManagerTest, InsertDelayRequestsHalfARealSecondLater) {
  auto& ad = make({.answer = 3});
  Time::setTimeScale(0);
  // Setting the field starts a countdown in real time, which runs on although the time scale is 0.
  // After 23 frames (0.46 s) nothing has been sent; after 26 (0.52 s) there is one request.
  ad.insertdelay = 0.5f;
  seconds(0.46f);
  EXPECT_EQ(host->count("showInsert"), 0);
  seconds(0.06f);
  EXPECT_EQ(host->count("showInsert"), 1);
  EXPECT_EQ(logged("==================="), 1);
}

TEST_F(ADManagerTest, TimeOutsRunOnceAndThoseAddedWhileRunningWaitAFrame) {
  auto& ad = make({.answer = 1});
  std::vector<std::string> ran;
  // Registered first but due last, which shows that the delay decides and not the order of
  // registration.
  ad.setTimeOut([&] { ran.push_back("later"); }, 0.1f);
  ad.setTimeOut(
      [&] {
        ran.push_back("now");
        // Added while the due actions are running. Even with no delay it waits for the next frame,
        // so an action that keeps adding itself cannot hold up a frame forever.
        ad.setTimeOut([&] { ran.push_back("chained"); }, 0);
      },
      0);
  w.frame(0.02f);
  EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
  w.frame(0.02f);
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "chained"}));
  // Runs far past the 0.1 s delay, so an action that fired twice would show up.
  seconds(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "chained", "later"}));
  EXPECT_TRUE(ad.times.empty());
}

TEST_F(ADManagerTest, ASecondAdManagerInALaterSceneLeavesTheFirstInCharge) {
  w.setBuildList({{"first", ""}, {"second", ""}});
  std::vector<ADManager*> made;
  // Both scenes build their own ADManager, so loading the second one creates the copy this test is
  // about. The fixture's make() is not used, since it builds outside a scene.
  w.setSceneBuilder([&](engine::World& w, const engine::SceneEntry&) {
    made.push_back(&w.createObject("ADManager").addComponent<ADManager>());
    return true;
  });
  host = &FakeHost::install(2);
  w.loadNow(0);
  w.frame(0.02f);
  w.loadNow(1);
  w.frame(0.02f);
  ASSERT_EQ(made.size(), 2u);
  // Only the first pointer is used from here on. The second manager has been destroyed, so its
  // entry may be counted but not dereferenced.
  EXPECT_EQ(ADManager::_instance.get(), made[0]);
  EXPECT_EQ(&w.find("ADManager")->getComponents<ADManager>().at(0)->gameObject(), &made[0]->gameObject());
  EXPECT_EQ(w.roots().size(), 1u);
  EXPECT_EQ(logged("===Start=="), 1) << "the copy goes before its first frame";
}

// ---- host messages --------------------------------------------------------------------------

TEST_F(ADManagerTest, HostMessagesRunTheRegisteredActionsEveryTime) {
  auto& ad = make({.answer = 1});
  std::vector<std::string> got;
  ad.showNativeImage([&](const std::string& t) { got.push_back("image:" + t); });
  ad.enterVivoGameCenter([&] { got.push_back("centre"); });
  ad.reigstExitCb([&] { got.push_back("exit"); });
  // The second round shows that a registered action is kept after it has run.
  for (int i = 0; i < 2; ++i) {
    engine::JavaBridge::sendMessage("ADManager", "onRetrurnBtnStr", "clickBnText,Go;logo,a.png");
    engine::JavaBridge::sendMessage("ADManager", "enterVivoGameCenterSucccess", "");
    engine::JavaBridge::sendMessage("ADManager", "hostExitGame", "");
    // Messages name their target object and method as text and run here, in the order they were
    // sent.
    engine::JavaBridge::deliver();
  }
  EXPECT_EQ(got, (std::vector<std::string>{"image:clickBnText,Go;logo,a.png", "centre", "exit",
                                           "image:clickBnText,Go;logo,a.png", "centre", "exit"}));
  EXPECT_EQ(logged("==hostExitGame=="), 2);
}

TEST_F(ADManagerTest, CallsCarryTheirArgumentsToTheConfiguredClass) {
  auto& ad = make({.answer = 1});
  // Changed after the start and still used by every call below, so the class name is read when a
  // call is made.
  ad.calssl = "org.example.Host";
  host->calls.clear();
  ad.showNative(10, 20, 3);
  ad.onEvent("level_5");
  ad.showslts(16, "notice");
  ad.androidToast("hi");
  ad.yizc();
  ad.more();
  ASSERT_EQ(host->calls.size(), 6u);
  for (auto& c : host->calls) EXPECT_EQ(c.className, "org.example.Host");
  using Args = std::vector<engine::JavaArg>;
  EXPECT_EQ(host->calls[0].args, (Args{10, 20, 3}));
  EXPECT_EQ(host->calls[1].args, (Args{std::string("level_5")}));
  // Some host methods are named differently from the C++ ones: showslts calls "slts" and yizc
  // calls "yszc".
  EXPECT_EQ(host->calls[2].method, "slts");
  EXPECT_EQ(host->calls[2].args, (Args{16, std::string("notice")}));
  EXPECT_EQ(host->calls[4].method, "yszc");
  EXPECT_EQ(logged("====unit=====onEvent:level_5"), 1);
}

// ---- rewarded video -------------------------------------------------------------------------

struct VideoCase {
  const char* name;
  gnhw area;
  // Whether showVideo receives a second action; without one it is given null.
  bool withNoReward;
  std::vector<std::string> messages;
  int rewards, noRewards;
  std::vector<std::string> toasts;
};

class VideoTest : public ADManagerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoTest, OutcomeRunsItsActionAndToasts) {
  const auto& c = GetParam();
  auto& ad = make({.area = c.area, .answer = 1});
  int rewards = 0, noRewards = 0;
  // Nothing is granted yet: the actions are kept until the host reports how the video went.
  ad.showVideo([&] { ++rewards; }, c.withNoReward ? ADManager::Action([&] { ++noRewards; }) : nullptr);
  EXPECT_EQ(host->count("showVideo"), 1);
  for (auto& m : c.messages) engine::JavaBridge::sendMessage("ADManager", m, "");
  engine::JavaBridge::deliver();
  EXPECT_EQ(rewards, c.rewards);
  EXPECT_EQ(noRewards, c.noRewards);
  EXPECT_EQ(host->toasts(), c.toasts);
}

// Every outcome shows a toast, in English for EN and Chinese for CN, even when there is no action
// to run. onVideoShow only shows its toast. The reward action is not cleared after use, so two
// completions grant two rewards.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VideoTest,
    ::testing::Values(
        VideoCase{"complete", gnhw::EN, false, {"onVideoComplete"}, 1, 0, {"Reward for success"}},
        VideoCase{"completeInChina", gnhw::CN, false, {"onVideoComplete"}, 1, 0, {"成功获得奖励"}},
        VideoCase{"closedWithoutNoReward",
                  gnhw::EN,
                  false,
                  {"onVideoClose"},
                  0,
                  0,
                  {"No reward for not watching full video"}},
        VideoCase{
            "closed", gnhw::EN, true, {"onVideoClose"}, 0, 1, {"No reward for not watching full video"}},
        VideoCase{"failed", gnhw::EN, true, {"onVideoFailed"}, 0, 1, {"No advertising for the time being"}},
        VideoCase{"shownThenComplete",
                  gnhw::CN,
                  true,
                  {"onVideoShow", "onVideoComplete"},
                  1,
                  0,
                  {"观看完整视频可获得奖励", "成功获得奖励"}},
        VideoCase{"repeatedCompleteRepeatsTheReward",
                  gnhw::EN,
                  false,
                  {"onVideoComplete", "onVideoComplete"},
                  2,
                  0,
                  {"Reward for success", "Reward for success"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ADManagerTest, AdsOffGrantsTheVideoAtOnce) {
  auto& ad = make({.answer = 0});
  int rewards = 0;
  // With ads off the reward runs inside this call, with the usual success toast and no request to
  // the host, so no message has to be delivered.
  ad.showVideo([&] { ++rewards; }, nullptr);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(host->count("showVideo"), 0);
  EXPECT_EQ(host->toasts(), (std::vector<std::string>{"成功获得奖励"}));
}

TEST_F(ADManagerTest, UnderAnotherNameTheVideoGrantsNothing) {
  auto& ad = make({.answer = 1});
  int rewards = 0;
  ad.showVideo([&] { ++rewards; }, nullptr);
  ad.gameObject().setName("Ads");
  // Called directly, because messages find their object by name and this one no longer answers to
  // "ADManager". The name is checked on completion, so renaming after showVideo is enough to
  // withhold the reward.
  ad.onVideoComplete();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(logged("ADManager"), 1);
  EXPECT_TRUE(host->toasts().empty());
}

// ---- ADGGType and InertEnable ---------------------------------------------------------------

TEST_F(ADManagerTest, AdOnlyControlsHideWhenAdsAreOff) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    // Each round builds a manager of its own, which must be the one in charge for the control to
    // read the right level.
    ADManager::_instance = {};
    auto& ad = make({.answer = level});
    auto& control = w.createObject("moreGames");
    control.addComponent<ADGGType>();
    w.frame(0.02f);
    EXPECT_EQ(control.activeSelf(), level != 0);
    w.destroy(ad.gameObject());
    w.destroy(control);
    // Lets both removals finish, so the next round does not meet the old objects.
    w.frame(0.02f);
  }
}

TEST_F(ADManagerTest, PanelOpeningsRequestInterstitialsFromTheConfiguredCount) {
  // Automatic interstitials are switched off, so only the panel can add to the count. Level 3 has
  // the shortest spacing, 1 s.
  auto& ad = make({.answer = 3, .autoInsert = false});
  ad.startAdtime = 3;
  host->calls.clear();
  auto& panel = w.createObject("popPause");
  // Inactive before the component is added, so that adding it does not count as an opening.
  panel.setActive(false);
  panel.addComponent<InertEnable>();
  std::vector<int> requests;
  for (int i = 0; i < 5; ++i) {
    panel.setActive(true);
    // Read without a frame in between, since opening the panel makes the request at once. With
    // startAdtime 3 the first two openings ask for nothing and each later one adds a request,
    // giving 0, 0, 1, 2, 3.
    requests.push_back(host->count("showInsert"));
    panel.setActive(false);
    seconds(1.5f);  // past the 1 s spacing
  }
  EXPECT_EQ(requests, (std::vector<int>{0, 0, 1, 2, 3}));
  EXPECT_EQ(logged("popPause==onenable5"), 1);
}

TEST_F(ADManagerTest, DelayedPanelAsksOneAndAHalfSecondsLater) {
  auto& ad = make({.answer = 3, .autoInsert = false});
  host->calls.clear();
  auto& panel = w.createObject("popVic");
  panel.setActive(false);
  // Set while the panel is still inactive, because the choice between asking now and asking later
  // is made when it opens.
  panel.addComponent<InertEnable>().isdelay = true;
  panel.setActive(true);
  seconds(1.4f);
  EXPECT_EQ(host->count("showInsert"), 0);
  seconds(0.2f);
  EXPECT_EQ(host->count("showInsert"), 1);
  // At 0 the very first opening already asks, so the wait seen above comes from isdelay alone.
  EXPECT_EQ(ad.startAdtime, 0);
}

}  // namespace
