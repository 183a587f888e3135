/*
 * Sets up a promotion tile with its picture, store link and placement, then lets its idle
 * animation give way to "rung" after a random wait; a click opens the stored link.
 */
#include "host/itemMoreGame.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Net.hpp"
#include "host/HostSettingsFile.hpp"

void itemMoreGame::init(const std::string& packageId, engine::Sprite icon, engine::Vec2 size,
                        engine::Vec2 position, engine::GameObject* parent) {
  if (auto* img = need(_img, "_img")) img->sprite = std::move(icon);
  urlMore = hostsettings::storeLink(packageId);
  auto* rect = need(_rect, "_rect");
  // One non-zero axis is enough to apply the size, so {120, 0} also sets the height to 0.
  if (rect && (size.x != 0 || size.y != 0)) rect->sizeDelta = size;
  if (parent) transform().setParent(&parent->transform(), true);
  if (position.x != 0 || position.y != 0) {
    transform().setLocalPosition({position.x, position.y, 0});
    // UI layout places the tile by its rectangle.
    if (rect) rect->anchoredPosition = position;
  }
  rung();
}

void itemMoreGame::ClickMe() {
  engine::net::openUrl(urlMore);
}

void itemMoreGame::rung() {
  if (auto* a = need(_ani, "_ani")) a->play("idle");
  // Each tile draws its own wait of 0.8 to 2 seconds, so tiles set up together do not ring in
  // step.
  invoke("callrung", gameObject().world().randomRange(0.8f, 2.0f));
}

void itemMoreGame::callrung() {
  if (auto* a = need(_ani, "_ani")) a->play("rung");
}

engine::ClassInfo itemMoreGame::describe() {
  using C = itemMoreGame;
  return engine::ClassBuilder<C>("itemMoreGame")
      .field("urlMore", &C::urlMore)
      .field("_img", &C::_img)
      .field("_rect", &C::_rect)
      .field("_ani", &C::_ani)
      .op("ClickMe", &C::ClickMe)
      .op("rung", &C::rung)
      .op("callrung", &C::callrung)
      .build();
}
