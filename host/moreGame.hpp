// Three more-games buttons: fed by the catalogue when one is loaded, by three fixed store links
// otherwise. DemoScript is its test twin, which also quits on the back key.
#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Ui.hpp"

class moreGame : public engine::Behaviour {
 public:
  static inline int countPlay = 0;
  bool isLoadedPlayGame = false;
  engine::Ref<engine::Image> btn_mg1, btn_mg2, btn_mg3;

  void start() override;
  void OnClickMoregame(const std::string& link);

  static engine::ClassInfo describe();

 protected:
  // Points the buttons at the catalogue's entries or at the fallback links.
  void wireButtons(const char* className);
};

class DemoScript : public moreGame {
 public:
  int countbanner = 0;

  void start() override;
  void update() override;
  void LogEventTest() {}
  void RateGame() {}
  void gamePlayOnclick() {}
  void ShowTimeAds() {}
  void ShowBanner() {}

  static engine::ClassInfo describe();
};
