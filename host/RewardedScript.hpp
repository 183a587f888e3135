// A status panel for a video source that raises loaded/closed/finished events: it shows the state
// of the video in a text. Nothing in the game raises those events; they are entry points.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Value.hpp"
#include "engine/ui/Ui.hpp"

class RewardedScript : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtCheckCompleted;

  void start() override;
  void HandleVideoAdLoaded(const engine::Value& sender = {}, const engine::Value& args = {});
  void HandleVideoAdsCloseBeforeRewarded(const engine::Value& sender = {}, const engine::Value& args = {});
  void HandleVideoFinish(const engine::Value& sender = {}, const engine::Value& args = {});

  static engine::ClassInfo describe();

 private:
  void show(const char* text);
};
