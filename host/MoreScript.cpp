/*
 * Two buttons that decide once, at start, whether to hide, and hand their clicks to the ad
 * manager. Without an ad manager they stay as the scene set them and clicks do nothing.
 */
#include "host/MoreScript.hpp"

#include "engine/core/GameObject.hpp"
#include "host/ADManager.hpp"

void MoreScript::start() {
  auto* ad = ADManager::_instance.get();
  if (!ad) return;
  // The flags must be set before start(); a later change does not bring the button back.
  if (!ad->isGuoNei || !ad->hasMore || ad->isApplication) gameObject().setActive(false);
}

void MoreScript::clickMore() {
  if (auto* ad = ADManager::_instance.get()) ad->more();
}

engine::ClassInfo MoreScript::describe() {
  return engine::ClassBuilder<MoreScript>("MoreScript").op("clickMore", &MoreScript::clickMore).build();
}

void YszcScripte::start() {
  auto* ad = ADManager::_instance.get();
  if (ad && !ad->isGuoNei) gameObject().setActive(false);
}

void YszcScripte::clickMore() {
  if (auto* ad = ADManager::_instance.get()) ad->yizc();
}

engine::ClassInfo YszcScripte::describe() {
  return engine::ClassBuilder<YszcScripte>("YszcScripte").op("clickMore", &YszcScripte::clickMore).build();
}
