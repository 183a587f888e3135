// The rewarded video's listener form, how it mixes with the actions form, and the stored host
// callbacks that must not outlive their owners.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "host/RewardedScript.hpp"
#include "level/InputManager.hpp"
#include "tests/host/HostWorld.hpp"

namespace {

struct Listener : ADCallback {
  std::vector<std::string> heard;
  void onVideoComplete(int i) override { heard.push_back("complete " + std::to_string(i)); }
  void onVideoFailed(int i) override { heard.push_back("failed " + std::to_string(i)); }
  void onVideoClose(int i) override { heard.push_back("close " + std::to_string(i)); }
  void onVideoShow(int i) override { heard.push_back("show " + std::to_string(i)); }
};

// A listener that is itself a behaviour: destroyed with its scene object.
struct ListenerBehaviour : engine::Behaviour, Listener {};

using Lines = std::vector<std::string>;

class RewardedVideoTest : public HostWorld {
 protected:
  void message(const char* m) {
    engine::JavaBridge::sendMessage("ADManager", m, "");
    engine::JavaBridge::deliver();
  }
};

TEST_F(RewardedVideoTest, ListenerHearsEveryOutcomeWithItsIndex) {
  auto& ad = adManager({.area = ADManager::gnhw::EN});
  Listener l;
  ad.showVideo(&l, 7);
  EXPECT_EQ(host->count("showVideo"), 1);
  EXPECT_EQ(logged("==showVideo=="), 1);
  for (const char* m : {"onVideoShow", "onVideoComplete", "onVideoClose", "onVideoFailed"}) message(m);
  EXPECT_EQ(l.heard, (Lines{"show 7", "complete 7", "close 7", "failed 7"}));
  EXPECT_EQ(host->toasts(),
            (Lines{"Watch the full video for a reward", "Reward for success",
                   "No reward for not watching full video", "No advertising for the time being"}));
}

// The listener form clears the reward action but leaves the no-reward action of an earlier request.
TEST_F(RewardedVideoTest, ListenerAfterAnActionsRequest) {
  auto& ad = adManager({.area = ADManager::gnhw::CN});
  int rewards = 0, noRewards = 0;
  ad.showVideo([&] { ++rewards; }, [&] { ++noRewards; });
  Listener l;
  ad.showVideo(&l, 7);
  message("onVideoComplete");
  EXPECT_EQ(l.heard, (Lines{"complete 7"}));
  EXPECT_EQ(rewards, 0) << "the reward action was cleared";
  message("onVideoClose");
  EXPECT_EQ(l.heard, (Lines{"complete 7", "close 7"}));
  EXPECT_EQ(noRewards, 1) << "the old no-reward action still runs";
  EXPECT_EQ(host->toasts(), (Lines{"成功获得奖励", "未观看完整视频无法获得奖励"}));
  // A later actions request takes the reward back from the listener.
  ad.showVideo([&] { ++rewards; }, nullptr);
  message("onVideoComplete");
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(l.heard.size(), 2u);
}

TEST_F(RewardedVideoTest, AdsOffGrantAtOnceWithoutAHostCall) {
  auto& ad = adManager({.area = ADManager::gnhw::CN, .ggtype = 0});
  Listener l;
  ad.showVideo(&l, 3);
  EXPECT_EQ(l.heard, (Lines{"complete 3"}));
  EXPECT_EQ(logged("==ggtype=0="), 1);
  int rewards = 0;
  ad.showVideo([&] { ++rewards; }, nullptr);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(host->count("showVideo"), 0);
  EXPECT_EQ(host->count("androidToast"), 2) << "one toast per grant";
}

// Stored callbacks are held by weak handles to their owners: a message after the owner is gone
// reaches nobody, but still logs and toasts.
TEST_F(RewardedVideoTest, CallbacksOfAGoneOwnerCountAsUnset) {
  auto& ad = adManager({.area = ADManager::gnhw::EN});
  auto& owner = w.createObject("Panel");
  auto& listenerObject = w.createObject("Listener");
  auto& listener = listenerObject.addComponent<ListenerBehaviour>();
  Lines ran;
  ad.showVideo([&] { ran.push_back("reward"); }, [&] { ran.push_back("no reward"); }, &owner);
  ad.enterVivoGameCenter([&] { ran.push_back("centre"); }, &owner);
  ad.showNativeImage([&](const std::string&) { ran.push_back("content"); }, &owner);
  ad.reigstExitCb([&] { ran.push_back("exit"); }, &owner);
  w.destroy(owner);
  frames(1);
  for (const char* m : {"onVideoComplete", "onVideoClose", "enterVivoGameCenterSucccess", "hostExitGame"})
    message(m);
  engine::JavaBridge::sendMessage("ADManager", "onRetrurnBtnStr", "clickBnText,Go");
  engine::JavaBridge::deliver();
  EXPECT_TRUE(ran.empty()) << ran.front();
  EXPECT_EQ(logged("==onVideoComplete=="), 1);
  EXPECT_EQ(logged("==hostExitGame=="), 1);
  EXPECT_EQ(host->toasts().size(), 2u);

  ad.showVideo(&listener, 4);
  w.destroy(listenerObject);  // gone as soon as it is destroyed, not only once freed
  message("onVideoShow");
  frames(1);
  message("onVideoFailed");
  EXPECT_EQ(logged("==onVideoFailed=="), 1);
  EXPECT_EQ(host->toasts().size(), 4u);
}

TEST_F(RewardedVideoTest, UnknownMessagesAreLoggedOnce) {
  adManager();
  message("onVideoMaybe");
  EXPECT_EQ(logged("host message onVideoMaybe dropped: no behaviour on 'ADManager' has that operation"), 1);
}

// Entry points for a video source that raises events: the level controller's handlers only log,
// the status panel shows the state in its text.
TEST_F(RewardedVideoTest, EventHandlersLogAndShowTheirLines) {
  auto& g = w.createObject("Handlers");
  auto& im = g.addComponent<InputManager>();
  im.RequestRewardBasedVideo();
  im.HandleRewardBasedVideoLoaded();
  im.HandleRewardBasedVideoOpened();
  im.HandleRewardBasedVideoStarted();
  im.HandleRewardBasedVideoClosed();
  im.odulukapat();
  im.HandleRewardBasedVideoLeftApplication();
  im.Showrewarded();
  for (const char* h : {"Loaded", "Opened", "Started", "LeftApplication"})
    EXPECT_EQ(logged(std::string("HandleRewardBasedVideo") + h + " event received"), 1) << h;
  EXPECT_EQ(logged("HandleRewardBasedVideoClosed event received"), 0);

  auto& textObject = uiObject("Status");
  auto& status = w.createObject("Panel").addComponent<RewardedScript>();
  status.txtCheckCompleted = &textObject.addComponent<engine::Text>();
  frames(1);
  EXPECT_EQ(status.txtCheckCompleted->text, "AAAAAAAAA");
  EXPECT_EQ(logged("Khoi tao va set event rewared"), 1);
  status.HandleVideoAdLoaded();
  EXPECT_EQ(status.txtCheckCompleted->text, "Load Admob video completed");
  EXPECT_EQ(logged("Load Admob video completed"), 1);
  status.HandleVideoAdsCloseBeforeRewarded();
  EXPECT_EQ(status.txtCheckCompleted->text, "Closed Video ads.");
  status.HandleVideoFinish();
  EXPECT_EQ(status.txtCheckCompleted->text, "XEM xong Video Ads ");
  EXPECT_EQ(logged("Xem xong video - Show phần thưởng"), 1);
}

}  // namespace
