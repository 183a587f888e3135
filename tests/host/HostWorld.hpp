// A world with the ad manager of the first scene (and its ad canvas) and a fake host, for the host
// behaviours' tests; pictures are served from memory through the download's test seam.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/GameRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Net.hpp"
#include "engine/ui/Ui.hpp"
#include "host/ADManager.hpp"
#include "host/HostSettingsFile.hpp"
#include "tests/host/FakeHost.hpp"

struct HostWorldSetup {
  ADManager::gnhw area = ADManager::gnhw::CN;
  int ggtype = 1;
  bool hasMore = false;
};

class HostWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    game::registerAllClasses();
    ADManager::_instance = {};
    hostsettings::current() = {};
    engine::setLogToStderr(false);
    logId = engine::addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
    engine::net::installNet(w);
    engine::net::setDownloadSource(
        [this](const std::string& url, std::vector<unsigned char>& bytes, std::string& error) {
          requested.push_back(url);
          auto it = served.find(url);
          if (it == served.end()) return error = "404", false;
          bytes = it->second;
          return true;
        });
  }
  void TearDown() override {
    engine::net::setDownloadSource({});
    engine::net::clearOpenedUrls();
    engine::removeLogReceiver(logId);
    engine::JavaBridge::setBackend(nullptr);
  }

  ADManager& adManager(HostWorldSetup s = {}) {
    host = &FakeHost::install(s.ggtype);
    auto& g = w.createObject("ADManager");
    w.setBuilding(true);
    auto& ad = g.addComponent<ADManager>();
    ad.Locale_area = s.area;
    ad.hasMore = s.hasMore;
    ad.hasInsert_Seconds = false;
    w.setBuilding(false);
    w.activatePending();
    return ad;
  }
  // Runs frames of 1/50 s (downloads and host messages arrive at the start of a frame).
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::JavaBridge::deliver();
      w.frame(0.02f);
    }
  }
  int logged(const std::string& line) const { return int(std::count(logs.begin(), logs.end(), line)); }
  bool loggedStart(const std::string& prefix) const {
    return std::any_of(logs.begin(), logs.end(), [&](auto& l) { return l.rfind(prefix, 0) == 0; });
  }
  engine::GameObject& uiObject(const std::string& name, engine::GameObject* parent = nullptr) {
    auto& g = w.createObject(name, parent);
    g.addComponent<engine::RectTransform>();
    return g;
  }

  engine::World w;
  FakeHost* host = nullptr;
  std::vector<std::string> logs;
  int logId = 0;
  std::map<std::string, std::vector<unsigned char>> served;  // url -> bytes
  std::vector<std::string> requested;
};

// A w x h PNG made by the engine's own decoder's counterpart (SDL_image), for the download seam.
std::vector<unsigned char> pngBytes(int w, int h, unsigned char shade = 200);
