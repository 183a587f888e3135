// Placement of UI elements on the screen, shared by drawing and pointer hit tests.
// Engine-internal.
#pragma once

#include <functional>

#include "engine/ui/Ui.hpp"

namespace engine {

class World;

struct UiNode {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;               // root canvas of the branch; nullptr outside any canvas
  RectTransform::ScreenRect rect;         // screen pixels, origin top-left
  bool mirrorX = false, mirrorY = false;  // an odd number of negative scales on the way down
  float pixelScale = 1;                   // screen pixels per reference pixel (vertical), for text sizes
  Vec2 size;                              // the rectangle in the element's own reference pixels
};

// Visits every active object below every enabled root canvas of `world` (the canvas object too):
// canvases by sortingOrder (ties: hierarchy order), then parents before children in hierarchy
// order, which is the drawing order. Lays out sliders' fill and handle on the way.
void visitUi(World& world, const std::function<void(const UiNode&)>& f);

// Places one element on its own by walking up its parents (outside a canvas the screen is the
// parent rectangle, at scale 1).
UiNode layoutOne(const GameObject& g);

}  // namespace engine
