// Scene-file names, fields and settings of the render components.
#include "engine/core/Registry.hpp"
#include "engine/render/Renderers.hpp"

namespace engine {

// Binds the text names used in scene files to the members of the three render components, one
// builder chain per class. The strings are the data format: renaming a C++ member is harmless, but
// changing a string breaks scenes that use it.
void registerRenderClasses(Registry& r) {
  r.add(ClassBuilder<SpriteRenderer>("SpriteRenderer")
            .field("sprite", &SpriteRenderer::sprite)
            .field("size", &SpriteRenderer::size)
            .field("tiled", &SpriteRenderer::tiled)
            .field("sortingOrder", &SpriteRenderer::sortingOrder)
            .field("color", &SpriteRenderer::color)
            .field("flipX", &SpriteRenderer::flipX)
            .field("flipY", &SpriteRenderer::flipY)
            .field("material", &SpriteRenderer::material)
            .field("coverView", &SpriteRenderer::coverView)
            .field("pivot", &SpriteRenderer::pivot)
            .build());
  // The points are a private vector, so they go through accessors instead of a member pointer.
  // Setting replaces the whole list, and positionCount() follows: three points give 3.
  r.add(ClassBuilder<LineRenderer>("LineRenderer")
            .property<std::vector<Vec3>>(
                "positions", [](const LineRenderer& l) { return l.positions(); },
                [](LineRenderer& l, const std::vector<Vec3>& p) { l.setPositions(p); })
            .field("useWorldSpace", &LineRenderer::useWorldSpace)
            .field("width", &LineRenderer::width)
            .field("color", &LineRenderer::color)
            .field("texture", &LineRenderer::texture)
            .field("sortingOrder", &LineRenderer::sortingOrder)
            .field("material", &LineRenderer::material)
            .build());
  // Only stored settings are listed; the view height also depends on the screen. With fitWidth 20
  // at aspect 1 the half height is 10, not the default 5.
  r.add(ClassBuilder<Camera>("Camera")
            .field("orthographicSize", &Camera::orthographicSize)
            .field("fitWidth", &Camera::fitWidth)
            .field("background", &Camera::background)
            .build());
}

}  // namespace engine
