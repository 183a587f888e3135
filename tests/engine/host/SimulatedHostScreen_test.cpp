// What a desktop player sees of the simulated host: one video at a time, shown until it ends or is
// closed from its close button; toasts for two seconds; native content and the game centre answered
// from the settings.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/core/World.hpp"
#include "engine/front/HostOverlay.hpp"
#include "engine/host/SimulatedHost.hpp"

using namespace engine;

namespace {

const HostNames kNames{.receiver = "Receiver",
                       .rewardKey = "watched",
                       .showVideo = "showVideo",
                       .androidToast = "androidToast",
                       .exitGame = "exitGame",
                       .getGGtype = "getGGtype",
                       .getLanguageType = "getLanguageType",
                       .onVideoShow = "onVideoShow",
                       .onVideoComplete = "onVideoComplete",
                       .onVideoClose = "onVideoClose",
                       .onVideoFailed = "onVideoFailed",
                       .showNativeImage = "native",
                       .onNativeContent = "content",
                       .enterGameCenter = "centre",
                       .onGameCenterEntered = "entered"};

std::vector<std::string>* heard = nullptr;

class ScreenListener : public Behaviour {
 public:
  void onVideoShow() { heard->push_back("show"); }
  void onVideoComplete() { heard->push_back("complete"); }
  void onVideoClose() { heard->push_back("close"); }
  void content(const std::string& t) { heard->push_back("content " + t); }
  void entered() { heard->push_back("entered"); }
  static ClassInfo describe() {
    return ClassBuilder<ScreenListener>("ScreenListener")
        .op("onVideoShow", &ScreenListener::onVideoShow)
        .op("onVideoComplete", &ScreenListener::onVideoComplete)
        .op("onVideoClose", &ScreenListener::onVideoClose)
        .op("content", &ScreenListener::content)
        .op("entered", &ScreenListener::entered)
        .build();
  }
};

class SimulatedHostScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Registry::instance().find("ScreenListener")) Registry::instance().add(ScreenListener::describe());
    heard = &messages;
    world.createObject(kNames.receiver).addComponent<ScreenListener>();
  }
  void TearDown() override {
    JavaBridge::setBackend(nullptr);
    JavaBridge::deliver();
    wallclock::setStart(std::nullopt);
    heard = nullptr;
  }
  SimulatedHost& install(HostSettings s) {
    auto h = std::make_unique<SimulatedHost>(kNames, std::move(s));
    SimulatedHost& ref = *h;
    JavaBridge::setBackend(std::move(h));
    return ref;
  }
  void wait(float seconds) {
    for (int i = 0, n = int(seconds / 0.1f + 0.5f); i < n; ++i) {
      JavaBridge::backend()->tick(0.1f);
      JavaBridge::deliver();
    }
  }
  bool call(const char* method) { return JavaBridge::callStatic("Host", method); }

  World world;
  std::vector<std::string> messages;
};

TEST_F(SimulatedHostScreenTest, OneVideoAtATimeAndTheCloseButtonEndsItEarly) {
  SimulatedHost& host = install({.ggtype = 1, .videoDelay = 3});
  call("showVideo");
  wait(1);
  call("showVideo");  // refused: one watch, one reward
  EXPECT_EQ(host.pendingVideos(), 1);
  ASSERT_TRUE(host.videoOnScreen());
  EXPECT_NEAR(*host.videoOnScreen(), 2, 1e-4);
  EXPECT_TRUE(hostoverlay::takesPointer({10, 700}, true, 1280, 720)) << "the placeholder covers the game";
  EXPECT_TRUE(host.videoOnScreen()) << "a press beside the close button closes nothing";
  EXPECT_TRUE(hostoverlay::takesPointer({1230, 50}, true, 1280, 720));
  EXPECT_FALSE(host.videoOnScreen());
  wait(5);
  EXPECT_EQ(messages, (std::vector<std::string>{"show", "close"}));
  EXPECT_EQ(world.prefs().getInt("watched", 0), 0);
  EXPECT_FALSE(hostoverlay::takesPointer({1230, 50}, true, 1280, 720)) << "nothing covers the game now";
}

TEST_F(SimulatedHostScreenTest, ToastsStayForTwoSeconds) {
  SimulatedHost& host = install({});
  JavaBridge::callStatic("Host", "androidToast", {std::string("one")});
  wait(1.5f);
  JavaBridge::callStatic("Host", "androidToast", {std::string("two")});
  EXPECT_EQ(host.visibleToasts(), (std::vector<std::string>{"one", "two"}));
  wait(1);
  EXPECT_EQ(host.visibleToasts(), (std::vector<std::string>{"two"}));
  wait(1.5f);
  EXPECT_TRUE(host.visibleToasts().empty());
}

TEST_F(SimulatedHostScreenTest, NativeContentGameCentreAndNoAnswer) {
  install({.video = HostSettings::Video::None, .nativeContent = "clickBnText,Go", .gameCenter = true});
  call("showVideo");
  call("native");
  call("centre");
  wait(10);
  EXPECT_EQ(messages, (std::vector<std::string>{"content clickBnText,Go", "entered"}))
      << "none: no video answer";
  messages.clear();
  install({.gameCenter = false});
  call("native");
  call("centre");
  wait(1);
  EXPECT_TRUE(messages.empty()) << "no content set: the host never answers";
}

TEST_F(SimulatedHostScreenTest, TheClockStartsAtTheSettingAndRunsInRealTime) {
  int64_t t = 0;
  ASSERT_TRUE(wallclock::parse("2027-01-31T23:59:59", t));
  install({.clock = t});
  EXPECT_EQ(wallclock::now().day, 31);
  for (int i = 0; i < 4; ++i) world.frame(0.3f);
  auto d = wallclock::now();
  EXPECT_EQ(d.month, 2);
  EXPECT_EQ(d.day, 1);
}

}  // namespace
