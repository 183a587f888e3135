#include "host/VivoScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/core/World.hpp"
#include "host/ADManager.hpp"

void VivoScript::start() {
  const int today = engine::wallclock::now().day;
  const int stored = gameObject().world().prefs().getInt(kDayKey, 0);
  engine::log("=======recourdday:" + std::to_string(stored));
  // Only day numbers are compared: the same day of a later month counts as taken.
  if (auto* b = need(btn1, "btn1")) b->setActive(today != stored);
}

void VivoScript::clickbtn() {
  if (auto* layer = need(gamecenterLayer, "gamecenterLayer")) layer->setActive(true);
}

void VivoScript::open() {
  auto* ad = ADManager::_instance.get();
  if (!ad) return engine::log("VivoScript: no ADManager in this run; the game centre cannot be asked for");
  engine::Ref<VivoScript> self(this);
  ad->enterVivoGameCenter(
      [self] {
        if (auto* v = self.get()) v->entered();
      },
      this);
}

void VivoScript::entered() {
  engine::log(" == enter==");
  if (auto* b = btn1.get()) b->setActive(false);
  if (auto* b = btn2.get()) b->setActive(false);
  if (auto* ad = ADManager::_instance.get()) ad->androidToast("恭喜获得奖励");
  // The day of the success, not of the opening: a screen opened before midnight writes the new day.
  auto& prefs = gameObject().world().prefs();
  prefs.setInt(kDayKey, engine::wallclock::now().day);
  prefs.flush();
}

engine::ClassInfo VivoScript::describe() {
  using C = VivoScript;
  return engine::ClassBuilder<C>("VivoScript")
      .field("gamecenterLayer", &C::gamecenterLayer)
      .field("btn1", &C::btn1)
      .field("btn2", &C::btn2)
      .op("clickbtn", &C::clickbtn)
      .op("open", &C::open)
      .build();
}
