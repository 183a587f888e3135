// Shows its object only in Chinese or only in English, checked whenever it starts or is shown.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

class Chinese_show : public engine::Behaviour {
 public:
  enum class showType : int { chinese_show = 0, english_show = 1 };
  showType chinaShow = showType::chinese_show;  // designer

  void start() override;
  void onEnable() override;
  void showorhide();
  static engine::ClassInfo describe();
};
