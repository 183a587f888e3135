#include "engine/host/SimulatedHost.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Where listeners write. It is global because addComponent builds the listener without arguments;
// the fixture points it at its own vector before a listener exists and clears it after the world
// is gone.
std::vector<std::string>* heard = nullptr;

// The game hands in its names; these differ from the game's where a test can tell.
const HostNames kNames{.receiver = "Listener",
                       .rewardKey = "watched",
                       .showVideo = "showVideo",
                       .androidToast = "androidToast",
                       .exitGame = "exitGame",
                       .getGGtype = "getGGtype",
                       .getLanguageType = "getLanguageType",
                       .onVideoShow = "onVideoShow",
                       .onVideoComplete = "onVideoComplete",
                       .onVideoClose = "onVideoClose",
                       .onVideoFailed = "onVideoFailed"};

// Stands where the ad manager stands and notes the host's messages.
class VideoListener : public Behaviour {
 public:
  void onVideoShow() { heard->push_back("show"); }
  // The marker is already in the store when the message arrives.
  void onVideoComplete() {
    // Reads the store at the moment of delivery, so "complete 1" proves that the marker was
    // written first, and "complete 0" would show the wrong order.
    heard->push_back("complete " + std::to_string(World::current().prefs().getInt(kNames.rewardKey, 0)));
  }
  void onVideoClose() { heard->push_back("close"); }
  void onVideoFailed() { heard->push_back("failed"); }
  void echo(const std::string& t) { heard->push_back("echo " + t); }
  // The operation names are the texts that messages carry, so the video ones must equal the values
  // in kNames.
  static ClassInfo describe() {
    return ClassBuilder<VideoListener>("VideoListener")
        .op("onVideoShow", &VideoListener::onVideoShow)
        .op("onVideoComplete", &VideoListener::onVideoComplete)
        .op("onVideoClose", &VideoListener::onVideoClose)
        .op("onVideoFailed", &VideoListener::onVideoFailed)
        .op("echo", &VideoListener::echo)
        .build();
  }
};

class SimulatedHostTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  // A new world with a listener named as the host's receiver, and no host.
  void fresh() {
    // The registry outlives a single test, so the class is added just once.
    if (!Registry::instance().find("VideoListener")) Registry::instance().add(VideoListener::describe());
    // Removing the host first means it can queue nothing more while the old world is taken down.
    JavaBridge::setBackend(nullptr);
    // Drains the queue while the old world and its listener still exist. On the first call there
    // is no world yet. What this delivers lands in messages, which is why they are cleared
    // afterwards.
    if (world) JavaBridge::deliver();  // nothing of the last case may leak into the next
    world.reset();
    messages.clear();
    heard = &messages;
    world = std::make_unique<World>();
    world->createObject(kNames.receiver).addComponent<VideoListener>();
    // The bridge keeps its call record across tests, and several tests check its exact size.
    JavaBridge::clearCalls();
  }
  void TearDown() override {
    JavaBridge::setBackend(nullptr);
    JavaBridge::deliver();
    world.reset();
    heard = nullptr;
  }
  // The bridge takes ownership of the host. The returned reference is good until the backend is
  // next replaced, which fresh() and TearDown do.
  SimulatedHost& install(HostSettings s, const HostNames& names = kNames) {
    auto h = std::make_unique<SimulatedHost>(names, s);
    SimulatedHost& ref = *h;
    JavaBridge::setBackend(std::move(h));
    return ref;
  }
  // Real time passes in frames of 0.25 s: the host ticks, then messages arrive.
  void wait(int quarters) {
    for (int i = 0; i < quarters; ++i) {
      JavaBridge::backend()->tick(0.25f);
      JavaBridge::deliver();
    }
  }
  std::vector<std::string> messages;
  std::unique_ptr<World> world;
};

}  // namespace

TEST_F(SimulatedHostTest, VideoOutcomesArriveAsAPhoneSendsThem) {
  struct Case {
    HostSettings::Video video;
    std::vector<std::string> atOnce, afterDelay;
    int marker;
  };
  const Case cases[] = {
      {HostSettings::Video::Complete, {"show"}, {"show", "complete 1"}, 1},
      {HostSettings::Video::Close, {"show"}, {"show", "close"}, 0},
      {HostSettings::Video::Failed, {}, {"failed"}, 0},
  };
  // A new world per case also gives an empty store, so a marker of 1 from the first case cannot
  // show up in the next.
  for (const Case& c : cases) {
    fresh();
    install({.video = c.video, .videoDelay = 1});
    ASSERT_TRUE(JavaBridge::callStatic("com.game.common.HostMainActivity", "showVideo"));
    JavaBridge::deliver();
    EXPECT_EQ(messages, c.atOnce);
    // Three quarters make 0.75 s, short of the delay of 1 s; the fourth reaches it exactly, as
    // 0.25 has no rounding error in a float.
    wait(3);
    EXPECT_EQ(messages, c.atOnce) << "nothing more before the delay has passed";
    wait(1);
    EXPECT_EQ(messages, c.afterDelay);
    EXPECT_EQ(world->prefs().getInt(kNames.rewardKey, 0), c.marker);
    wait(8);
    EXPECT_EQ(messages, c.afterDelay) << "one video, one outcome";
  }
}

// The host knows only the names it is handed: without them it acts on no call and sends nothing.
TEST_F(SimulatedHostTest, WithoutNamesNothingIsMatchedOrSent) {
  // With no delay, a video that had been matched by mistake would report within the two ticks
  // below.
  SimulatedHost& host = install({.videoDelay = 0}, HostNames{});
  int ggtype = -1;
  // A static call reports success as soon as a host is installed, even when the host does not know
  // the method. An activity call has to return a number, so it fails when the name is unknown.
  EXPECT_TRUE(JavaBridge::callStatic("com.game.common.HostMainActivity", "showVideo"));
  EXPECT_TRUE(
      JavaBridge::callStatic("com.game.common.HostMainActivity", "androidToast", {std::string("hi")}));
  EXPECT_FALSE(JavaBridge::callActivityInt("getGGtype", ggtype));
  wait(2);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(host.toasts().empty());
  EXPECT_EQ(host.pendingVideos(), 0);
  EXPECT_EQ(world->prefs().getInt(kNames.rewardKey, 0), 0);
  // The two static calls; the activity call is not in this list.
  EXPECT_EQ(host.received().size(), 2u) << "calls are still recorded";
}

TEST_F(SimulatedHostTest, AnswersTheActivityCallsFromItsSettings) {
  install({.ggtype = 2, .languageType = 2});
  int ggtype = -1, language = -1, other = -1;
  EXPECT_TRUE(JavaBridge::callActivityInt("getGGtype", ggtype));
  EXPECT_TRUE(JavaBridge::callActivityInt("getLanguageType", language));
  // An unknown method fails and leaves the output at -1, yet the bridge still records it as the
  // third call.
  EXPECT_FALSE(JavaBridge::callActivityInt("getBatteryLevel", other));
  EXPECT_EQ(ggtype, 2);
  EXPECT_EQ(language, 2);
  EXPECT_EQ(other, -1);
  ASSERT_EQ(JavaBridge::calls().size(), 3u);
  // Activity calls carry no class name, so the record holds an empty one.
  EXPECT_EQ(JavaBridge::calls()[0].className, "");
  EXPECT_EQ(JavaBridge::calls()[0].method, "getGGtype");
}

TEST_F(SimulatedHostTest, RecordsEveryCallAndShowsToasts) {
  SimulatedHost& host = install({});
  std::vector<std::string> lines;
  int id = addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  JavaBridge::callStatic("com.game.common.HostMainActivity", "androidToast", {std::string("成功获得奖励")});
  JavaBridge::callStatic("com.game.common.HostMainActivity", "showNative", {10, 20, 3});
  removeLogReceiver(id);
  EXPECT_EQ(host.toasts(), std::vector<std::string>{"成功获得奖励"});
  // An exact comparison, so showNative must be recorded without logging a line.
  EXPECT_EQ(lines, std::vector<std::string>{"toast: 成功获得奖励"});
  ASSERT_EQ(JavaBridge::calls().size(), 2u);
  const HostCall& c = JavaBridge::calls()[1];
  EXPECT_EQ(c.className, "com.game.common.HostMainActivity");
  EXPECT_EQ(c.method, "showNative");
  EXPECT_EQ(c.args, (std::vector<JavaArg>{10, 20, 3}));
  EXPECT_EQ(host.received().size(), 2u);
}

// The fixture installs no host, so the bridge has nobody to ask.
TEST_F(SimulatedHostTest, WithoutABackEndCallsFailButAreStillRecorded) {
  int r = 0;
  EXPECT_FALSE(JavaBridge::callStatic("com.game.common.HostMainActivity", "showBanner"));
  EXPECT_FALSE(JavaBridge::callActivityInt("getGGtype", r));
  EXPECT_EQ(JavaBridge::calls().size(), 2u);
}

TEST_F(SimulatedHostTest, MessagesWaitForDeliveryAndCarryTheirText) {
  JavaBridge::sendMessage(kNames.receiver, "echo", "clickBnText,Go");
  // sendMessage just queues; the listener hears nothing until deliver() runs.
  EXPECT_TRUE(messages.empty());
  JavaBridge::deliver();
  EXPECT_EQ(messages, std::vector<std::string>{"echo clickBnText,Go"});
}

TEST_F(SimulatedHostTest, MessagesForMissingObjectsOrOperationsAreLoggedAndDropped) {
  std::vector<std::string> lines;
  int id = addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  // Differs from the receiver's name only in case, so the lookup must be case-sensitive. The next
  // message has one letter more than a real operation, so a matching prefix is not enough.
  JavaBridge::sendMessage("listener", "onVideoShow", "");
  JavaBridge::sendMessage(kNames.receiver, "onVideoShown", "");
  JavaBridge::deliver();
  removeLogReceiver(id);
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("'listener'"), std::string::npos);
  EXPECT_NE(lines[1].find("onVideoShown"), std::string::npos);
}

TEST(HostSettings, ReadsBothFormats) {
  HostSettings a, b;
  std::string error;
  ASSERT_TRUE(HostSettings::parse(R"({"ggtype": 3, "languageType": 2, "video": "close", "videoDelay": 0.5})",
                                  "h.json", a, error))
      << error;
  // The plain format allows a comment line and spaces around the equals sign.
  ASSERT_TRUE(HostSettings::parse("# phone\nggtype = 3\nlanguageType=2\nvideo=close\nvideoDelay=0.5\n",
                                  "h.txt", b, error))
      << error;
  for (const HostSettings* s : {&a, &b}) {
    EXPECT_EQ(s->ggtype, 3);
    EXPECT_EQ(s->languageType, 2);
    EXPECT_EQ(s->video, HostSettings::Video::Close);
    EXPECT_FLOAT_EQ(s->videoDelay, 0.5f);
  }
  HostSettings d;
  // Empty text is valid and leaves the defaults in place.
  ASSERT_TRUE(HostSettings::parse("", "empty", d, error));
  EXPECT_EQ(d.ggtype, 0);
  EXPECT_EQ(d.languageType, 1);
  EXPECT_EQ(d.video, HostSettings::Video::Complete);
  EXPECT_FLOAT_EQ(d.videoDelay, 2);
}

TEST(HostSettings, RefusesBadSettingsNamingFileLineAndKey) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"ggtype=1\nvideo=maybe\n", "h:2: setting 'video': expected complete, close, failed or none"},
      {"ggtype=7\n", "h:1: setting 'ggtype': expected 0, 1, 2 or 3"},
      {"videoDelay=-1\n", "h:1: setting 'videoDelay'"},
      {"colour=red\n", "h:1: setting 'colour': unknown setting"},
      {"ggtype\n", "h:1: expected key=value"},
      {R"({"ggtype": [1]})", "h:1: setting 'ggtype': expected a number or a text"},
      {R"({"ggtype": 1,)", "h:1: not valid JSON"},
      {"{\n  \"ggtype\": 1,\n  \"video\": \"closed\"\n}", "h:3: setting 'video'"},
      {"{\n  \"ggtype\": 1\n  \"video\": 2\n}", "h:3: not valid JSON"},
      {"{\n  \"ggtype\": 1,\n  \"videoDelay\": 17771e3877\n}", "h:3: not valid JSON (a number out of range)"},
      // Only plain decimals: no hex floats, signs or padding that the C library would take.
      {"videoDelay=0x1p3\n", "h:1: setting 'videoDelay'"},
      {"ggtype=+1\n", "h:1: setting 'ggtype'"},
      {"ggtype=1\nlanguageType=0x2\n", "h:2: setting 'languageType'"},
      {"ggtype=1\nvideo=close\x01\n", "h:2: a control character"},
  };
  for (const Case& c : cases) {
    HostSettings s;
    std::string error;
    EXPECT_FALSE(HostSettings::parse(c.text, "h", s, error)) << c.text;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
  }
  HostSettings s;
  std::string error;
  EXPECT_FALSE(HostSettings::parse(std::string("ggtype=1\0junk\n", 14), "h", s, error));
  EXPECT_EQ(error.rfind("h:1: a control character", 0), 0u) << error;
  // A long line is cut in the message, never echoed whole.
  EXPECT_FALSE(HostSettings::parse("colour" + std::string(1 << 20, 'x') + "=1\n", "h", s, error));
  EXPECT_LT(error.size(), 400u);
}
