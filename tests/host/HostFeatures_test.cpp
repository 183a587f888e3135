// The host features: the game centre's daily reward by day of the month, the buttons that show only
// where they apply, the rating dialog's single live copy, and the test screen's calls.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/WallClock.hpp"
#include "host/Demo.hpp"
#include "host/MoreScript.hpp"
#include "host/RateGameCallColtrol.hpp"
#include "host/VivoScript.hpp"
#include "tests/host/HostWorld.hpp"

namespace {

using engine::wallclock::parse;

// Drives the host-facing scripts in a test world whose host records calls, and checks what they
// show, log, store and ask of it. Each test sets up a manager and the scripts' objects, runs
// frames so start-up code and queued messages take effect, then reads the results. Host replies
// are imitated by sending messages to "ADManager". Time comes from a wall clock start that tests
// set through this helper, which turns a local time text into seconds and fails the test if the
// text does not parse.
int64_t at(const char* local) {
  int64_t t = 0;
  EXPECT_TRUE(parse(local, t)) << local;
  return t;
}

// Good times are turned back into text and compared, so a parse that succeeds with a shifted hour
// or day still fails. The bad ones cover a wrong separator, days missing from the calendar (29
// February 2023, 31 April), month 13, hour 24, unpadded fields, empty text and a trailing zone
// letter.
TEST(WallClock, ReadsOnlyRealLocalTimes) {
  for (const char* good : {"2027-01-05T12:00:00", "2024-02-29T23:59:59", "2000-12-31T00:00:00"}) {
    int64_t t = 0;
    EXPECT_TRUE(parse(good, t)) << good;
    auto d = engine::wallclock::fromSeconds(t);
    char back[32];
    std::snprintf(back, sizeof back, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                  d.minute, d.second);
    EXPECT_STREQ(back, good);
  }
  for (const char* bad :
       {"2027-01-05 12:00:00", "2023-02-29T00:00:00", "2027-13-01T00:00:00", "2027-01-05T24:00:00",
        "2027-1-5T1:2:3", "", "2027-01-05T12:00:00Z", "2027-04-31T00:00:00"}) {
    int64_t t = 0;
    EXPECT_FALSE(parse(bad, t)) << bad;
  }
}

class HostFeaturesTest : public HostWorld {
 protected:
  // The clock start belongs to no world, so it would carry over into later tests unless cleared
  // here.
  void TearDown() override {
    engine::wallclock::setStart(std::nullopt);
    HostWorld::TearDown();
  }
  struct Vivo {
    VivoScript* script;
    engine::GameObject *layer, *btn1, *btn2;
  };
  // The fields are filled after the component is added, so callers must run a frame before
  // checking the buttons. The layer and buttons are separate root objects: destroying the script's
  // object leaves them in the world.
  Vivo vivo() {
    auto& g = w.createObject("Vivo");
    Vivo v{&g.addComponent<VivoScript>(), &w.createObject("Layer"), &w.createObject("Btn1"),
           &w.createObject("Btn2")};
    v.layer->setActive(false);
    v.script->gamecenterLayer = v.layer;
    v.script->btn1 = v.btn1;
    v.script->btn2 = v.btn2;
    return v;
  }
  // Plays the host's success reply; the frame lets the message arrive before the caller checks
  // anything.
  void entered() {
    engine::JavaBridge::sendMessage("ADManager", "enterVivoGameCenterSucccess", "");
    frames(1);
  }
};

struct DayCase {
  const char* what;
  int stored;  // -1: no stored day
  const char* now;
  bool shown;
};

// Only the day number is compared, not the month: stored 5 against 5 February hides the button,
// while stored 20 against 5 January shows it.
TEST_F(HostFeaturesTest, DailyRewardButtonComparesDaysOfTheMonth) {
  const DayCase cases[] = {
      {"a fresh install", -1, "2027-01-05T10:00:00", true},
      {"taken today", 5, "2027-01-05T22:00:00", false},
      {"the next day", 5, "2027-01-06T00:00:01", true},
      {"the next month's 5th counts as taken", 5, "2027-02-05T09:00:00", false},
      {"a clock set back before the stored day shows it again", 20, "2027-01-05T09:00:00", true},
  };
  adManager();
  for (const auto& c : cases) {
    w.prefs().deleteAll();
    if (c.stored >= 0) w.prefs().setInt(VivoScript::kDayKey, c.stored);
    // The world's clock keeps running from row to row, so the time already elapsed is taken off
    // the start. With 3 s elapsed, the start is set 3 s before the row's time, and now lands on
    // it.
    engine::wallclock::setStart(at(c.now) - int64_t(w.clock.unscaledTime));
    Vivo v = vivo();
    frames(1);
    EXPECT_EQ(v.btn1->activeSelf(), c.shown) << c.what;
    // With no stored day the script reads 0, which matches no day of the month, so a fresh install
    // shows the button.
    EXPECT_EQ(logged("=======recourdday:" + std::to_string(std::max(c.stored, 0))), 1) << c.what;
    // Logs are emptied so that the count of 1 in the next row is that row's own line.
    logs.clear();
    w.destroy(v.script->gameObject());
    frames(1);
  }
}

// The day is taken when the success message arrives, not when the player opens the centre: opened
// on the 9th, stored as 10.
TEST_F(HostFeaturesTest, RewardTakenJustAfterMidnightWritesTheNewDay) {
  adManager();
  engine::wallclock::setStart(at("2027-03-09T23:59:58") - int64_t(w.clock.unscaledTime));
  Vivo v = vivo();
  frames(1);
  EXPECT_TRUE(v.btn1->activeSelf());
  v.script->clickbtn();
  EXPECT_TRUE(v.layer->activeSelf());
  v.script->open();
  EXPECT_EQ(host->count("enterVivoGameCenter"), 1);
  frames(250);  // five seconds: now 00:00:03 on the 10th
  entered();
  EXPECT_EQ(w.prefs().getInt(VivoScript::kDayKey, 0), 10);
  EXPECT_FALSE(v.btn1->activeSelf());
  EXPECT_FALSE(v.btn2->activeSelf());
  EXPECT_EQ(logged(" == enter=="), 1);
  EXPECT_EQ(host->toasts(), (std::vector<std::string>{"恭喜获得奖励"}));
  // The screen is gone: a repeated success message reaches nobody.
  w.destroy(v.script->gameObject());
  frames(1);
  entered();
  EXPECT_EQ(logged(" == enter=="), 1);
}

struct ShownCase {
  ADManager::gnhw area;
  bool hasMore, isApplication;
  bool more, privacy;
};

// The privacy button depends on the area alone in these rows, while the other one also needs
// hasMore set and isApplication unset.
TEST_F(HostFeaturesTest, MoreAndPrivacyButtonsShowOnlyWhereTheyApply) {
  const ShownCase cases[] = {
      {ADManager::gnhw::EN, true, false, false, false}, {ADManager::gnhw::CN, true, false, true, true},
      {ADManager::gnhw::CN, false, false, false, true}, {ADManager::gnhw::CN, true, true, false, true},
      {ADManager::gnhw::APP, true, false, true, true},
  };
  for (const auto& c : cases) {
    // Drops the manager of the previous row so that the new one can become the instance.
    ADManager::_instance = {};
    auto& ad = adManager({.area = c.area});
    ad.hasMore = c.hasMore;
    ad.isApplication = c.isApplication;
    auto& more = w.createObject("More");
    more.addComponent<MoreScript>();
    auto& privacy = w.createObject("Privacy");
    privacy.addComponent<YszcScripte>();
    frames(1);
    EXPECT_EQ(more.activeSelf(), c.more) << int(c.area) << c.hasMore << c.isApplication;
    EXPECT_EQ(privacy.activeSelf(), c.privacy) << int(c.area);
    // The handlers are called directly, so they reach the host even when the button is hidden. A
    // count of 1 in every row relies on the call record starting empty each time.
    more.getComponent<MoreScript>()->clickMore();
    privacy.getComponent<YszcScripte>()->clickMore();
    EXPECT_EQ(host->count("more"), 1);
    EXPECT_EQ(host->count("yszc"), 1);
    for (auto* g : {&more, &privacy, &ad.gameObject()}) w.destroy(*g);
    frames(1);
  }
}

// The two templates stay inactive under the canvas, so filtering its children by active state
// leaves just the copies, in the order they were made and under their templates' names.
TEST_F(HostFeaturesTest, RatingDialogFromItsTemplateAndOneLiveCopy) {
  adManager();
  auto& canvas = w.createObject("Canvas");
  auto& hc = w.createObject("Landscape", &canvas);
  auto& vc = w.createObject("Portrait", &canvas);
  hc.setActive(false);
  vc.setActive(false);
  auto& first = w.createObject("Rate").addComponent<RateGameCallColtrol>();
  first.hc = &hc;
  first.vc = &vc;
  EXPECT_EQ(RateGameCallColtrol::Instance.get(), &first);
  first.CallRate(2);
  first.CallRate(1);
  std::vector<std::string> dialogs;
  for (auto* t : canvas.transform().children())
    if (t->gameObject().activeSelf()) dialogs.push_back(t->gameObject().name());
  EXPECT_EQ(dialogs, (std::vector<std::string>{"Portrait", "Landscape"})) << "2 copies vc, 1 copies hc";

  // The next scene's copy takes over and removes the old one.
  engine::Ref<RateGameCallColtrol> old(&first);
  auto& second = w.createObject("Rate").addComponent<RateGameCallColtrol>();
  // The old copy is removed during this frame; the Ref then tests false, where a plain pointer
  // would dangle.
  frames(1);
  EXPECT_EQ(RateGameCallColtrol::Instance.get(), &second);
  EXPECT_FALSE(old);
}

struct DemoCall {
  void (Demo::*op)();
  const char* method;
  std::vector<engine::JavaArg> args;
};

TEST_F(HostFeaturesTest, TestScreenButtonsCallTheHost) {
  adManager({.area = ADManager::gnhw::EN});
  auto& g = w.createObject("Demo");
  auto& d = g.addComponent<Demo>();
  auto& menu = w.createObject("Menu");
  d.menu = &menu;
  EXPECT_TRUE(Demo::autoRotation);
  const DemoCall calls[] = {
      {&Demo::showInsertVideo, "FullScreenVideo", {}},
      {&Demo::nativeImageBtnClicked, "nativeImageBtnClicked_self", {}},
      {&Demo::onEvent, "onEvent", {std::string("enterGame")}},
      {&Demo::showBanner, "showBanner", {}},
      {&Demo::hidNative, "hideNative", {}},
      {&Demo::showNative, "showNative", {30, 10, 40}},
      {&Demo::slts, "slts", {16, std::string()}},
      {&Demo::more, "more", {}},
      {&Demo::yszc, "yszc", {}},
      {&Demo::showInsertSize, "showInsertSzie", {50}},
      {&Demo::showVideo, "showVideo", {}},
      {&Demo::enterGameCenter, "enterVivoGameCenter", {}},
  };
  for (const auto& c : calls) {
    // Cleared for each button, so exactly one call proves that the handler makes no extra ones.
    host->calls.clear();
    (d.*c.op)();
    // Must be an ASSERT: the next lines index the first call.
    ASSERT_EQ(host->calls.size(), 1u) << c.method;
    EXPECT_EQ(host->calls[0].method, c.method);
    EXPECT_EQ(host->calls[0].args, c.args) << c.method;
  }
  engine::JavaBridge::sendMessage("ADManager", "onVideoComplete", "");
  engine::JavaBridge::sendMessage("ADManager", "enterVivoGameCenterSucccess", "");
  frames(1);
  EXPECT_EQ(logged("这里写获得奖励的方法"), 1);
  EXPECT_EQ(logged("获得奖励"), 1);
  // The menu blinks off once: hidden from 2 s to 4 s.
  frames(100);
  // Frames last 0.02 s: 1 + 100 frames make 2.02 s, just past hiding, and 100 more make 4.02 s,
  // just past showing again.
  EXPECT_FALSE(menu.activeSelf());
  frames(100);
  EXPECT_TRUE(menu.activeSelf());
}

}  // namespace
