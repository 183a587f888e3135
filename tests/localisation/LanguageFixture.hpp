// A small screen for the localisation tests: the ad manager and the language manager first, then
// a canvas; the simulated host answers (and fails what the settings say).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/host/SimulatedHost.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Ui.hpp"
#include "host/ADManager.hpp"
#include "host/HostContract.hpp"
#include "localisation/Chinese_show.hpp"
#include "localisation/FileManager.hpp"
#include "localisation/ItemTransalte.hpp"
#include "localisation/LanguageManager.hpp"
#include "localisation/TranslateObject.hpp"
#include "localisation/TranslateObject_enable.hpp"
#include "localisation/guoneishow.hpp"

namespace langtest {

using gnhw = ADManager::gnhw;

// What make() builds. Each field has a default, so a test names only what differs, in the order of
// declaration. isChinese tells which language the screen is written in, while area is the region
// it runs in.
struct Screen {
  gnhw area = gnhw::CN;
  bool adManager = true, languageManager = true;
  bool isChinese = false;
  std::string font = "WenQuanYi Micro Hei";
  std::vector<std::string> fail = {};  // host methods that fail
};

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = engine::Registry::instance();
    // The registry is one object for the whole process and SetUp runs before each test, so a class
    // is added only when its name is not there yet.
    for (auto info : {ADManager::describe(), LanguageManager::describe(), TranslateObject::describe(),
                      TranslateObject_enable::describe(), ItemTransalte::describe(), Chinese_show::describe(),
                      guoneishow::describe()})
      if (!r.find(info.name)) r.add(std::move(info));
    // These statics outlive a test. A manager left in _instance would make the next test's manager
    // a second one, which removes itself, and a stale hasshow would keep the China notice from
    // showing its loading object.
    ADManager::_instance = {};
    ADManager::regionOverride = -1;
    LanguageManager::_instance = {};
    LanguageManager::changeType = 2;
    LanguageManager::notices.clear();
    guoneishow::hasshow = false;
    FileManager::addht.clear();
    FileManager::outputPath.clear();
    engine::setLogToStderr(false);
    // The receiver captures this fixture, so TearDown must remove it. Otherwise a later log line
    // would be written into a destroyed vector.
    logId = engine::addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
  }
  void TearDown() override {
    engine::removeLogReceiver(logId);
    engine::JavaBridge::setBackend(nullptr);
    engine::setLogToStderr(true);
    // The world is a member and is destroyed only after TearDown, so the statics let go of its
    // managers first.
    LanguageManager::_instance = {};
    LanguageManager::changeType = 2;
    ADManager::_instance = {};
  }

  // The managers (as the setup says) and an empty "Canvas", all woken; nothing started yet.
  void make(const Screen& s) {
    engine::HostSettings hs;
    hs.fail = s.fail;
    engine::JavaBridge::setBackend(
        std::make_unique<engine::SimulatedHost>(hostcontract::simulatedHostNames(), hs));
    // Building holds back the wake-up steps, so the area, isChinese and the font are in place when
    // activatePending() wakes the components.
    w.setBuilding(true);
    if (s.adManager) {
      auto& ad = w.createObject("ADManager").addComponent<ADManager>();
      ad.Locale_area = s.area;
    }
    // Without a language manager lm keeps its former value, which is null in a test that calls
    // make() once.
    if (s.languageManager) {
      lm = &w.createObject("LanguageManager").addComponent<LanguageManager>();
      lm->isChinese = s.isChinese;
      lm->font = s.font;
    }
    canvas = &w.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    w.setBuilding(false);
    w.activatePending();
  }
  engine::Text& text(const std::string& name, const std::string& s, engine::GameObject* parent = nullptr) {
    auto& g = w.createObject(name, parent ? parent : canvas);
    auto& t = g.addComponent<engine::Text>();
    t.text = s;
    return t;
  }
  // The pixels are all zero, four bytes each. The tests use only the name, the size and the
  // identity of the sprite.
  static engine::Sprite sprite(const std::string& name, int wpx, int hpx) {
    return engine::Resources::spriteFromPixels(name, wpx, hpx,
                                               std::vector<unsigned char>(size_t(wpx * hpx * 4)));
  }
  // Components that act at their start do so during the first of these frames, so fields set after
  // addComponent but before this call are still in time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(1.f / 60);
  }
  // Counts whole lines, while loggedWith counts lines that contain the part. Both cover everything
  // logged since SetUp, over repeated make() calls too.
  int logged(const std::string& line) const { return int(std::count(logs.begin(), logs.end(), line)); }
  int loggedWith(const std::string& part) const {
    return int(
        std::count_if(logs.begin(), logs.end(), [&](auto& l) { return l.find(part) != std::string::npos; }));
  }

  engine::World w;
  LanguageManager* lm = nullptr;
  engine::GameObject* canvas = nullptr;
  std::vector<std::string> logs;
  int logId = 0;
};

}  // namespace langtest
