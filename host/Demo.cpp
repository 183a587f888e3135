/*
 * Forwards parameterless button operations to the single ad manager and switches two scene objects
 * on or off itself. The manager is looked up afresh on each press, so a run without one only logs
 * a line. The operations become reachable by name through the entry built at the end.
 */
#include "host/Demo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "host/ADManager.hpp"

namespace {

// Callers must test the result: null means there is no manager, which has been logged here
// already.
ADManager* manager() {
  ADManager* ad = ADManager::_instance.get();
  if (!ad) engine::log("Demo: no ADManager in this run; the button does nothing");
  return ad;
}

}  // namespace

void Demo::awake() {
  // The flag is static, so it stays set after this object is gone.
  autoRotation = true;
}

void Demo::start() {
  // Both delays count from this call, so the menu is off from second 2 to second 4.
  invoke("hide", 2);
  invoke("show", 4);
}

void Demo::hide() {
  if (auto* m = need(menu, "menu")) m->setActive(false);
}

void Demo::show() {
  if (auto* m = need(menu, "menu")) m->setActive(true);
}

void Demo::showInsert() {
  if (auto* ad = manager()) ad->showInsert();
}

void Demo::showInsertVideo() {
  if (auto* ad = manager()) ad->showFullScreenVideo();
}

void Demo::showVideo() {
  // The null second callback means that a failed or closed video triggers nothing. Passing this as
  // owner makes the reward count as unset once the screen is destroyed.
  if (auto* ad = manager()) ad->showVideo([] { engine::log("这里写获得奖励的方法"); }, nullptr, this);
}

void Demo::showNativeImg() {
  if (auto* n = need(nativeImg, "nativeImg")) n->setActive(true);
}

void Demo::nativeImageBtnClicked() {
  if (auto* ad = manager()) ad->nativeImageBtnClicked();
}

void Demo::onEvent() {
  if (auto* ad = manager()) ad->onEvent("enterGame");
}

void Demo::showBanner() {
  if (auto* ad = manager()) ad->showBanner();
}

void Demo::hidNative() {
  if (auto* ad = manager()) ad->hideNative();
}

void Demo::showNative() {
  if (auto* ad = manager()) ad->showNative(30, 10, 40);
}

void Demo::slts() {
  if (auto* ad = manager()) ad->showslts(16, "");
}

void Demo::more() {
  if (auto* ad = manager()) ad->more();
}

void Demo::yszc() {
  // The manager spells this method yizc, while the operation here and the host's method are called
  // yszc.
  if (auto* ad = manager()) ad->yizc();
}

void Demo::exitgame() {
  if (auto* ad = manager()) ad->exitGame();
}

void Demo::enterGameCenter() {
  // Owned by this screen like the video reward, so a late host message finds no callback after the
  // screen is destroyed.
  if (auto* ad = manager()) ad->enterVivoGameCenter([] { engine::log("获得奖励"); }, this);
}

void Demo::showInsertSize() {
  if (auto* ad = manager()) ad->showInsertCloseSize(50);
}

engine::ClassInfo Demo::describe() {
  using C = Demo;
  // Fields and operations are registered under these exact texts, so renaming a method doesn't
  // change its registered name, but changing the text does.
  return engine::ClassBuilder<C>("Demo")
      .field("goodnum", &C::goodnum)
      .field("btnName", &C::btnName)
      .field("menu", &C::menu)
      .field("nativeImg", &C::nativeImg)
      .op("hide", &C::hide)
      .op("show", &C::show)
      .op("showInsert", &C::showInsert)
      .op("showInsertVideo", &C::showInsertVideo)
      .op("showVideo", &C::showVideo)
      .op("showNativeImg", &C::showNativeImg)
      .op("nativeImageBtnClicked", &C::nativeImageBtnClicked)
      .op("onEvent", &C::onEvent)
      .op("showBanner", &C::showBanner)
      .op("hidNative", &C::hidNative)
      .op("showNative", &C::showNative)
      .op("slts", &C::slts)
      .op("more", &C::more)
      .op("yszc", &C::yszc)
      .op("exitgame", &C::exitgame)
      .op("enterGameCenter", &C::enterGameCenter)
      .op("showInsertSize", &C::showInsertSize)
      .build();
}
