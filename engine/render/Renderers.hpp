// Things drawn in the level: sprites, lines, and the orthographic camera that looks at them.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// A renderer's own material: the texture offset scrolls a repeated texture (chains).
struct Material {
  Vec2 textureOffset{};     // in texture repeats: (0, 0.5) shifts by half a tile
  Vec2 textureScale{1, 1};  // repeats per tile (2 = the texture twice as dense)
};

// In a scene file a material is {"textureOffset": [x, y], "textureScale": [x, y]}; both optional.
template <>
struct FieldTraits<Material> {
  static constexpr FieldType type = FieldType::Struct;
  static Value get(const Material& m) {
    return Value::object({{"textureOffset", FieldTraits<Vec2>::get(m.textureOffset)},
                          {"textureScale", FieldTraits<Vec2>::get(m.textureScale)}});
  }
  static bool set(Material& out, const Value& v, std::string& e) {
    if (v.kind() != Value::Kind::Object) return e = "expected a material object", false;
    Material m;
    for (auto& [key, item] : v.members()) {
      Vec2* f = key == "textureOffset" ? &m.textureOffset : key == "textureScale" ? &m.textureScale : nullptr;
      if (!f) return e = "unknown material field '" + key + "'", false;
      if (!FieldTraits<Vec2>::set(*f, item, e)) return e = key + ": " + e, false;
    }
    out = m;
    return true;
  }
};

// Draws a sprite at its object's world position, rotation and scale. Drawn in sortingOrder, then
// farther z first, then creation order; lines join the same order.
class SpriteRenderer : public Component {
 public:
  Sprite sprite;  // nothing is drawn while empty
  // Drawn size in world units; (0, 0) = the sprite's own size. Negative object scale flips.
  Vec2 size{};
  // Tiled draws repeat the sprite to fill `size` instead of stretching it.
  bool tiled = false;
  int sortingOrder = 0;
  Color color{};                      // multiplies the sprite's pixels
  bool flipX = false, flipY = false;  // mirror about the object's origin
  // Scrolls and scales the texture inside the drawn rectangle (repeating it).
  Material material;
  // Backdrops: drawn scaled up, keeping the aspect of `size` (or the sprite's), until it covers the
  // main camera's whole view around the object at any screen shape; never smaller than `size`.
  // Rotation is not taken into account.
  bool coverView = false;
  // The point of the drawn rectangle at the object's origin, 0-1 from its bottom-left: (0, 0.5)
  // hangs it from its left edge, so a growing scale x widens it to the right only.
  Vec2 pivot{0.5f, 0.5f};
};

// A polyline of quads `width` world units wide through `positions`; hidden while disabled.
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
  Sprite texture;  // repeated along the line (one repeat per width x aspect) when set
  int sortingOrder = 0;
  Material material;  // textureOffset.x scrolls the texture along the line

 private:
  std::vector<Vec3> positions_;
};

// An orthographic camera looking down -z at its object's position (rotation is ignored).
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  // Half the visible height in world units.
  float orthographicSize = 5;
  // Least visible width in world units (0 = none): on a screen too narrow to show it at
  // orthographicSize the view grows taller instead, so the level's width stays in view.
  float fitWidth = 0;
  Color background{0.1f, 0.1f, 0.15f, 1};
  // Among the current world's active cameras: the one tagged "MainCamera", else the first
  // created; nullptr when none.
  static Camera* main();
  // Screen pixels (origin top-left) to world at the camera's plane, and back.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  // Visible width / height in world units for the current screen.
  float aspect() const;
  // The screen size in pixels.
  float pixelWidth() const;
  float pixelHeight() const;
  // Half the height shown on a screen of `aspect` (width / height), in world units: the larger of
  // orthographicSize and what fitWidth needs.
  float viewHalfHeight(float aspect) const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;
};

// The size of the screen (window or virtual headless screen) in pixels.
class Screen {
 public:
  // In pixels; 1280 x 720 until a front end (or a test) sets the size.
  static int width();
  static int height();
  // Called by the front end each frame; sizes below 1 are raised to 1.
  static void setSize(int w, int h);
};

}  // namespace engine
