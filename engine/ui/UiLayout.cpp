/*
 * Turns the tree of UI objects into screen rectangles. Both entry points start from a canvas frame
 * and derive each child's frame from its parent's, then convert the result to a top-left origin.
 * visitUi walks whole trees in drawing order, while layoutOne follows a single chain of parents.
 * Only the full walk moves slider fills and handles, so layoutOne sees the anchors that the last
 * walk left in the scene.
 */
#include "engine/ui/UiLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"

namespace engine {
namespace {

// A rectangle in an element's local reference pixels and the map from those to screen pixels
// (x right, y up): X = ax * x + bx, Y = ay * y + by.
struct Frame {
  float x = 0, y = 0, w = 0, h = 0;
  float ax = 1, bx = 0, ay = 1, by = 0;
};

Canvas* enabledCanvas(const GameObject& g) {
  for (auto* c : g.getComponents<Canvas>())
    if (c->enabled()) return c;
  return nullptr;
}

// The canvas rectangle is the screen divided by the scale: 1920x1080 at scale 1.5 gives 1280x720
// reference pixels. The canvas object's own RectTransform and local scale play no part.
Frame canvasFrame(const Canvas& c) {
  float s = c.scaleFactor();
  return {0, 0, float(Screen::width()) / s, float(Screen::height()) / s, s, 0, s, 0};
}

Frame childFrame(const Frame& p, const GameObject& g) {
  Frame f = p;
  Vec2 pivot{0.5f, 0.5f};
  // Anchors pick a span of the parent and sizeDelta is added to its length. In a parent 1280 wide,
  // both x anchors at 0.5 with size 100, pivot 0.5 and position 20 give w = 100 and x = 640 + 20 -
  // 50 = 610. Anchors 0 and 1 with sizeDelta -40 give w = 1240 and x = 20.
  if (const auto* rt = g.getComponent<RectTransform>()) {
    float ax0 = p.x + p.w * rt->anchorMin.x, ax1 = p.x + p.w * rt->anchorMax.x;
    float ay0 = p.y + p.h * rt->anchorMin.y, ay1 = p.y + p.h * rt->anchorMax.y;
    pivot = rt->pivot;
    f.w = ax1 - ax0 + rt->sizeDelta.x;
    f.h = ay1 - ay0 + rt->sizeDelta.y;
    f.x = ax0 + (ax1 - ax0) * pivot.x + rt->anchoredPosition.x - pivot.x * f.w;
    f.y = ay0 + (ay1 - ay0) * pivot.y + rt->anchoredPosition.y - pivot.y * f.h;
  }
  // Scale about the pivot point.
  Vec3 s = g.transform().localScale();
  // The offsets are chosen so that the pivot lands on the same screen point at any scale. With
  // p.ax = 2, p.bx = 0, px = 660 and s.x = 0.5, f.ax is 1 and f.bx is 660, so the pivot stays at
  // 1320.
  float px = f.x + pivot.x * f.w, py = f.y + pivot.y * f.h;
  f.bx = p.bx + p.ax * px * (1 - s.x);
  f.ax = p.ax * s.x;
  f.by = p.by + p.ay * py * (1 - s.y);
  f.ay = p.ay * s.y;
  return f;
}

UiNode nodeOf(GameObject& g, Canvas* canvas, const Frame& f) {
  UiNode n;
  n.object = &g;
  n.canvas = canvas;
  // A negative scale swaps the two edges, hence min, max and abs. Subtracting the upper edge from
  // the screen height flips y: edges 100 and 150 on a screen 720 high give a top of 570.
  float x0 = f.ax * f.x + f.bx, x1 = f.ax * (f.x + f.w) + f.bx;
  float y0 = f.ay * f.y + f.by, y1 = f.ay * (f.y + f.h) + f.by;
  float H = float(Screen::height());
  n.rect = {std::min(x0, x1), H - std::max(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
  n.mirrorX = f.ax < 0;
  n.mirrorY = f.ay < 0;
  n.pixelScale = std::abs(f.ay);
  n.size = {f.w, f.h};
  return n;
}

void layoutSlider(const Slider& s) {
  float t = s.normalizedValue();
  if (RectTransform* fill = s.fillRect.get()) fill->anchorMax.x = t;
  if (RectTransform* handle = s.handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void visitTree(GameObject& g, Canvas* canvas, const Frame& f, const std::function<void(const UiNode&)>& fn) {
  // Must come before the children are placed, because it writes the anchors their frames are
  // computed from.
  if (auto* s = g.getComponent<Slider>()) layoutSlider(*s);
  fn(nodeOf(g, canvas, f));
  // Iterates over a copy of the child list, so the callback may change the list without upsetting
  // the loop.
  for (Transform* ch : std::vector<Transform*>(g.transform().children())) {
    GameObject& c = ch->gameObject();
    if (!c.activeSelf() || c.destroyPending()) continue;
    visitTree(c, canvas, childFrame(f, c), fn);
  }
}

void findCanvases(GameObject& g, std::vector<Canvas*>& out) {
  if (!g.activeSelf() || g.destroyPending()) return;
  if (Canvas* c = g.getComponent<Canvas>()) {
    // A disabled root canvas hides its branch; nested canvases belong to it either way.
    if (c->enabled()) out.push_back(c);
    return;
  }
  for (Transform* ch : g.transform().children()) findCanvases(ch->gameObject(), out);
}

}  // namespace

float Canvas::scaleFactor() const {
  float rw = std::max(referenceResolution.x, 1.f), rh = std::max(referenceResolution.y, 1.f);
  // Logarithms make the blend even in ratio. A 2560x720 screen with a 1280x720 reference has lw =
  // 1 and lh = 0: Expand gives 1, Shrink 2, and a match of 0.5 about 1.41.
  float lw = std::log2(float(Screen::width()) / rw), lh = std::log2(float(Screen::height()) / rh);
  if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(lw, lh));
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::exp2(std::max(lw, lh));
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  return std::exp2(lw + (lh - lw) * m);
}

void visitUi(World& world, const std::function<void(const UiNode&)>& f) {
  std::vector<Canvas*> canvases;
  for (GameObject* r : world.roots()) findCanvases(*r, canvases);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : canvases) visitTree(c->gameObject(), c, canvasFrame(*c), f);
}

UiNode layoutOne(const GameObject& g) {
  // The chain from the topmost canvas (or the root) down to g.
  std::vector<const GameObject*> chain;
  size_t top = 0;
  bool found = false;
  for (const Transform* t = &g.transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    // Later hits are higher up and overwrite earlier ones, so the topmost enabled canvas remains.
    if (enabledCanvas(t->gameObject())) top = chain.size() - 1, found = true;
  }
  Canvas* canvas = nullptr;
  Frame f;
  size_t start = chain.size();
  if (found) {
    canvas = enabledCanvas(*chain[top]);
    f = canvasFrame(*canvas);
    start = top;
  } else {
    f = {0, 0, float(Screen::width()), float(Screen::height()), 1, 0, 1, 0};
  }
  // Runs from just below the canvas down to g at index 0. With no canvas it starts at the root
  // object itself; when g is the canvas it does nothing.
  for (size_t i = start; i-- > 0;) f = childFrame(f, *chain[i]);
  return nodeOf(const_cast<GameObject&>(g), canvas, f);
}

}  // namespace engine
