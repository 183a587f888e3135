// Things drawn in the level: sprites, lines, and the orthographic camera that looks at them.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// A renderer's own material: the texture offset scrolls a repeated texture (chains).
struct Material {
  Vec2 textureOffset{};
  Vec2 textureScale{1, 1};
};

class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  // Drawn size in world units; (0, 0) = the sprite's own size. Negative object scale flips.
  Vec2 size{};
  // Tiled draws repeat the sprite to fill `size` instead of stretching it.
  bool tiled = false;
  int sortingOrder = 0;
  Color color{};
  bool flipX = false, flipY = false;
  Material material;
};

class LineRenderer : public Component {
 public:
  // Number of vertices used from `positions` (the array may hold more).
  int positionCount() const { return int(positions_.size()); }
  void setPositionCount(int n) { positions_.resize(size_t(n < 0 ? 0 : n)); }
  Vec3 position(int i) const { return positions_.at(size_t(i)); }
  void setPosition(int i, Vec3 p) { positions_.at(size_t(i)) = p; }
  const std::vector<Vec3>& positions() const { return positions_; }
  void setPositions(std::vector<Vec3> p) { positions_ = std::move(p); }
  // World positions (true) or local to the object.
  bool useWorldSpace = true;
  float width = 0.1f;
  Color color{};
  Sprite texture;  // repeated along the line when set
  int sortingOrder = 0;
  Material material;

 private:
  std::vector<Vec3> positions_;
};

class Camera : public Component {
 public:
  // Half the visible height in world units.
  float orthographicSize = 5;
  Color background{0.1f, 0.1f, 0.15f, 1};
  // The camera tagged "MainCamera" (or the first one), nullptr when none.
  static Camera* main();
  // Screen pixels (origin top-left) to world at the camera's plane, and back.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  // Visible width / height in world units for the current screen.
  float aspect() const;
  float pixelWidth() const;
  float pixelHeight() const;
};

// The size of the screen (window or virtual headless screen) in pixels.
class Screen {
 public:
  static int width();
  static int height();
  static void setSize(int w, int h);
};

}  // namespace engine
