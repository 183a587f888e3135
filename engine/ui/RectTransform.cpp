/*
 * Answers rectangle and size queries by calling layoutOne each time, storing nothing here.
 */
#include "engine/ui/UiLayout.hpp"

namespace engine {

RectTransform::ScreenRect RectTransform::screenRect() const {
  return layoutOne(gameObject()).rect;
}

Vec2 RectTransform::rectSize() const {
  return layoutOne(gameObject()).size;
}

}  // namespace engine
