// A daily reward for entering the phone vendor's game centre: the reward button shows unless the
// reward was taken on today's day of the month.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

class VivoScript : public engine::Behaviour {
 public:
  static constexpr const char* kDayKey = "vivo_gamecenter_day";
  engine::Ref<engine::GameObject> gamecenterLayer, btn1, btn2;

  void start() override;
  void clickbtn();
  void open();
  // The host reports that the game centre was entered.
  void entered();

  static engine::ClassInfo describe();
};
