/*
 * Picks the current world's main camera and converts between screen pixels and world units.
 * Cameras list themselves on construction and leave on destruction. Both conversions share one
 * scale, derived from the visible half height, so they stay inverses of each other.
 */
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"

namespace engine {
namespace {
// Every live camera of every world; main() filters by the current one.
std::vector<Camera*>& cameras() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

Camera::Camera() {
  cameras().push_back(this);
}

Camera::~Camera() {
  auto& l = cameras();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Camera* Camera::main() {
  if (!World::hasCurrent()) return nullptr;
  World& w = World::current();
  Camera* first = nullptr;
  auto tagged = [](const Camera* c) { return c->gameObject().compareTag("MainCamera"); };
  for (Camera* c : cameras()) {
    if (&c->gameObject().world() != &w || c->destroyPending() || !c->isActiveAndEnabled()) continue;
    // A tagged camera beats an untagged one; between equals the lower id wins, so list order does
    // not matter.
    if (!first || (tagged(c) != tagged(first) ? tagged(c) : c->id() < first->id())) first = c;
  }
  return first;
}

float Camera::pixelWidth() const {
  return float(Screen::width());
}
float Camera::pixelHeight() const {
  return float(Screen::height());
}
float Camera::aspect() const {
  return pixelWidth() / pixelHeight();
}
float Camera::viewHalfHeight(float aspect) const {
  float half = orthographicSize;
  // With orthographicSize 5 and fitWidth 10, an aspect of 0.5 needs 10 / (2 * 0.5) = 10, so the
  // half height grows to 10.
  if (fitWidth > 0 && aspect > 1e-6f) half = std::max(half, fitWidth / (2 * aspect));
  return half;
}

float Camera::pixelsPerUnit() const {
  float half = viewHalfHeight(aspect());
  // At 720 pixels high and half height 5 this gives 72; the fallback of 1 keeps screenToWorldPoint
  // from dividing by zero.
  return half > 1e-6f ? pixelHeight() / (2 * half) : 1.f;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  Vec3 c = transform().position();
  float ppu = pixelsPerUnit();
  // Screen y grows downwards and world y upwards, hence the swapped subtraction.
  return {c.x + (screen.x - pixelWidth() / 2) / ppu, c.y + (pixelHeight() / 2 - screen.y) / ppu,
          c.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 c = transform().position();
  float ppu = pixelsPerUnit();
  return {pixelWidth() / 2 + (world.x - c.x) * ppu, pixelHeight() / 2 - (world.y - c.y) * ppu, world.z - c.z};
}

}  // namespace engine
