#include "host/RewardedScript.hpp"

#include "engine/core/Log.hpp"

void RewardedScript::show(const char* text) {
  if (auto* t = need(txtCheckCompleted, "txtCheckCompleted")) t->text = text;
}

void RewardedScript::start() {
  show("AAAAAAAAA");
  engine::log("Khoi tao va set event rewared");
}

void RewardedScript::HandleVideoAdLoaded(const engine::Value&, const engine::Value&) {
  show("Load Admob video completed");
  engine::log("Load Admob video completed");
}

void RewardedScript::HandleVideoAdsCloseBeforeRewarded(const engine::Value&, const engine::Value&) {
  show("Closed Video ads.");
}

void RewardedScript::HandleVideoFinish(const engine::Value&, const engine::Value&) {
  show("XEM xong Video Ads ");
  engine::log("Xem xong video - Show phần thưởng");
}

engine::ClassInfo RewardedScript::describe() {
  // The handlers take a sender and event arguments: they are for a video source's events, not for
  // scene bindings, so only the field is declared.
  return engine::ClassBuilder<RewardedScript>("RewardedScript")
      .field("txtCheckCompleted", &RewardedScript::txtCheckCompleted)
      .build();
}
