// A level built in code for the level controller's tests: the controller, both characters with
// their doors, the four panels, the indicators, the swap button and the three sounds. Build
// index 1 is "lv0", 2 is "MainMenu", every index from 3 to 51 is such a level.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameRegistry.hpp"
#include "characters/FireController.hpp"
#include "characters/IceController.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "host/ADManager.hpp"
#include "host/InertEnable.hpp"
#include "level/InputManager.hpp"
#include "level/touchButton.hpp"
#include "mechanisms/OpenDoor.hpp"
#include "mechanisms/controllerRope.hpp"
#include "mechanisms/openDoorIce.hpp"
#include "tests/host/FakeHost.hpp"

// Delayed calls run operations by name, so the classes must be in the registry.
inline void registerLevelClasses() {
  auto& r = engine::Registry::instance();
  auto add = [&](engine::ClassInfo info) {
    // Names already registered are skipped, so every test's SetUp can call this again in the same
    // process.
    if (!r.find(info.name)) r.add(std::move(info));
  };
  add(InputManager::describe());
  add(touchButton::describe());
  add(ADManager::describe());
  add(InertEnable::describe());
}

// What a fresh process starts from: the game's own reset, which benchmarks and the test listener use.
inline void resetProcessStatics() {
  game::resetProcessStatics();
}

// Pointers into the world, which owns the objects; buildLevel overwrites them on each level load,
// so read them again through the fixture after a reload. The last two fields go the other way: a
// test sets them before loading, and buildLevel reads them.
struct LevelObjects {
  engine::GameObject *popPause{}, *popVic{}, *popGO{}, *popHS{}, *imaRed{}, *imaBlue{}, *levelNumber{},
      *gameOverText{}, *fire{}, *ice{}, *doorF{}, *doorI{}, *bodyF{};
  InputManager* im{};
  touchButton* swap{};
  int counths = 0;
  // Builds a second InputManager wired to the same panels, doors and sounds.
  bool duplicateController = false;
};

// A test sets the inputs in `lv` if it needs them, calls load(), then steps time with frames() or
// seconds() and checks `lv`, logged() and played().
class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerLevelClasses();
    resetProcessStatics();
    engine::setLogToStderr(false);
    // The receiver captures this fixture, so TearDown has to remove it before the fixture goes
    // away.
    logId = engine::addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
    engine::clearAudioJournal();
    // 52 entries give indices 0 to 51, so the loop below names the last one "level51".
    std::vector<engine::SceneEntry> build(52);
    build[0] = {"splash", ""};
    build[1] = {"lv0", ""};
    build[2] = {"MainMenu", ""};
    for (int i = 3; i < 52; ++i) build[size_t(i)] = {"level" + std::to_string(i), ""};
    w.setBuildList(build);
    w.setSceneBuilder([this](engine::World& w, const engine::SceneEntry& e) {
      // With position 0, rfind tests only the prefix. "level3" matches, while "splash", "lv0" and
      // "MainMenu" do not and get no objects here.
      if (e.name.rfind("level", 0) == 0) buildLevel(w);
      return true;
    });
  }
  void TearDown() override {
    engine::removeLogReceiver(logId);
    // The bridge backend and the input state are global, so a host installed by addAdManager would
    // otherwise reach the next test.
    engine::JavaBridge::setBackend(nullptr);
    engine::Input::reset();
  }

  // The ad manager as the first scene would create it (kept across loads).
  ADManager& addAdManager(std::optional<int> answer, ADManager::gnhw area = ADManager::gnhw::CN) {
    host = &FakeHost::install(answer);
    auto& g = w.createObject("ADManager");
    // The fields are set in building mode and activatePending() comes last; set any further field
    // inside this bracket too.
    w.setBuilding(true);
    auto& ad = g.addComponent<ADManager>();
    ad.Locale_area = area;
    ad.hasInsert_Seconds = false;
    w.setBuilding(false);
    w.activatePending();
    return ad;
  }

  void buildLevel(engine::World& w) {
    auto& o = lv;
    auto panel = [&](const char* name) {
      auto& g = w.createObject(name);
      g.setActive(false);
      return &g;
    };
    o.popPause = panel("popPause");
    o.popVic = panel("popVic");
    o.popGO = panel("popGO");
    o.popHS = panel("popHS");
    o.gameOverText = panel("gameOverText");
    o.imaRed = &w.createObject("ImaRed");
    o.imaBlue = &w.createObject("ImaBlue");
    o.levelNumber = &w.createObject("LevelNumber");
    o.swap = &w.createObject("btnSwap").addComponent<touchButton>();
    o.swap->keyboardKey = "Tab";
    // The doors are bare objects at x = 10 and x = -10, with no door behaviour attached here.
    o.doorF = &w.createObject("doorF");
    o.doorF->transform().setPosition({10, 2, 0});
    o.doorI = &w.createObject("doorI");
    o.doorI->transform().setPosition({-10, 2, 0});
    o.fire = &w.createObject("fire");
    o.fire->setTag("Player");
    o.fire->addComponent<FireController>();
    auto& animF = o.fire->addComponent<engine::Animator>();
    o.bodyF = &w.createObject("BodyF", o.fire);
    o.ice = &w.createObject("ice");
    o.ice->setTag("PlayerIce");
    o.ice->addComponent<IceController>();
    auto& animI = o.ice->addComponent<engine::Animator>();
    // The clip name doubles as the object name, and it is the string to pass to played().
    auto sound = [&](const char* clip) {
      auto& a = w.createObject(clip).addComponent<engine::AudioSource>();
      a.clip = clip;
      return &a;
    };
    auto* win = sound("win");
    auto* bg = sound("bg");
    auto* click = sound("click");
    auto controller = [&](const char* name) {
      auto& im = w.createObject(name).addComponent<InputManager>();
      im.btnSwap = o.swap;
      im.audioWin = win;
      im.audioBG = bg;
      im.audioClick = click;
      im.doorF = o.doorF;
      im.doorI = o.doorI;
      im.popPause = o.popPause;
      im.popVic = o.popVic;
      im.popGO = o.popGO;
      im.popHS = o.popHS;
      im.gameOverText = o.gameOverText;
      im.animF = &animF;
      im.animI = &animI;
      im.BodyF = o.bodyF;
      // Each controller gets four fresh parts of its own; the other objects it is wired to are
      // shared with a duplicate.
      for (auto* part : {&im.HeadF, &im.sangF, &im.HeadI, &im.sangI}) *part = &w.createObject("part", o.fire);
      im.ImaRed = o.imaRed;
      im.ImaBlue = o.imaBlue;
      im.counths = o.counths;
      return &im;
    };
    o.im = controller("InputManager");
    // The copy comes second and its pointer is dropped, so `lv.im` stays the first controller.
    if (o.duplicateController) controller("InputManager copy");
  }

  // A failed ASSERT leaves only this function; the calling test runs on unless it checks for fatal
  // failures itself.
  void load(int index) { ASSERT_TRUE(w.loadNow(index)); }
  // Frames of 20 ms (one physics step each).
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) w.frame(dt);
  }
  // Adding 0.5 rounds to the nearest frame: 0.5 s gives 25, even if the float division lands just
  // under 25.
  void seconds(float s) { frames(int(s / 0.02f + 0.5f)); }
  // Counts whole lines equal to `line`; a line that merely contains it does not count.
  int logged(const std::string& line) const { return int(std::count(logs.begin(), logs.end(), line)); }
  // Counts since SetUp, which clears the journal.
  int played(const std::string& clip) const {
    auto& j = engine::audioJournal();
    return int(std::count(j.begin(), j.end(), clip));
  }

  // Declared before `logs`, so destroyed after it; this is fine because TearDown has already
  // removed the receiver that writes there.
  engine::World w;
  LevelObjects lv;
  // Null until addAdManager installs the fake host.
  FakeHost* host = nullptr;
  std::vector<std::string> logs;
  int logId = 0;
};
