/*
 * Checks the screen rectangles that RectTransform computes under a Canvas for different screen
 * sizes, match settings and local scales. The parameterised test sets the screen size, builds a
 * canvas with a panel and a button inside it, and compares the button's rectangle in pixels. The
 * screen size is static state shared between tests, so each test sets it before it builds its
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"

using namespace engine;

namespace {

// The expected rectangle has y running down from the top of the screen. The mode comes last so
// that most cases can leave it out.
struct LayoutCase {
  int screenW, screenH;
  float match;
  RectTransform::ScreenRect expected;
  Canvas::ScreenMatchMode mode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
};

class CanvasLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CanvasLayout, ScalesFromTheReferenceResolution) {
  const LayoutCase& c = GetParam();
  Screen::setSize(c.screenW, c.screenH);
  World w;
  GameObject& canvasObj = w.createObject("Canvas");
  Canvas& canvas = canvasObj.addComponent<Canvas>();
  canvas.matchWidthOrHeight = c.match;
  canvas.screenMatchMode = c.mode;
  // A panel stretched over the bottom half, and a 200x100 button 40 px in from its bottom-left.
  GameObject& panel = w.createObject("Panel", &canvasObj);
  auto& pr = panel.addComponent<RectTransform>();
  pr.anchorMin = {0, 0};
  pr.anchorMax = {1, 0.5f};
  // With no size of its own the panel takes its size from the anchors alone, so it is half the
  // screen high at any scale, as checked at the end.
  pr.sizeDelta = {0, 0};
  GameObject& button = w.createObject("Button", &panel);
  auto& br = button.addComponent<RectTransform>();
  br.anchorMin = br.anchorMax = {0, 0};
  br.pivot = {0, 0};
  br.anchoredPosition = {40, 40};
  br.sizeDelta = {200, 100};

  RectTransform::ScreenRect r = br.screenRect();
  EXPECT_NEAR(r.x, c.expected.x, 0.01);
  EXPECT_NEAR(r.y, c.expected.y, 0.01);
  EXPECT_NEAR(r.w, c.expected.w, 0.01);
  EXPECT_NEAR(r.h, c.expected.h, 0.01);
  EXPECT_NEAR(pr.screenRect().h, c.screenH / 2.f, 0.01);
  // Puts back the size at which the scale is 1, for tests that do not set their own.
  Screen::setSize(1280, 720);
}

// At 1920x720 matching halfway, the scale is sqrt(1.5 * 1). Expand takes the smaller of the two
// scales (a portrait 720x1280: 0.5625), Shrink the larger (1.7778); the blend is ignored.
const float k = 1.22474487f, tall = 0.5625f, high = 1280.f / 720;
constexpr auto kExpand = Canvas::ScreenMatchMode::Expand, kShrink = Canvas::ScreenMatchMode::Shrink;
// At 1280x720 the button's top is 40 + 100 = 140 above the bottom, so y is 720 - 140. For 1024x768
// the scales are 0.8 and 1.067; Expand takes 0.8, which turns 40, 140, 200 and 100 into 32, 112,
// 160 and 80.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasLayout,
    ::testing::Values(
        LayoutCase{1280, 720, 0.5f, {40, 720 - 140, 200, 100}},
        LayoutCase{2560, 1440, 0.5f, {80, 1440 - 280, 400, 200}},
        LayoutCase{1920, 720, 0.f, {60, 720 - 210, 300, 150}},
        LayoutCase{1920, 720, 1.f, {40, 720 - 140, 200, 100}},
        LayoutCase{1920, 720, 0.5f, {40 * k, 720 - 140 * k, 200 * k, 100 * k}},
        LayoutCase{1920, 720, 1.f, {40, 720 - 140, 200, 100}, kExpand},
        LayoutCase{1024, 768, 0.5f, {32, 768 - 112, 160, 80}, kExpand},
        LayoutCase{720, 1280, 0.5f, {40 * tall, 1280 - 140 * tall, 200 * tall, 100 * tall}, kExpand},
        LayoutCase{720, 1280, 0.f, {40 * high, 1280 - 140 * high, 200 * high, 100 * high}, kShrink}));

TEST(CanvasLayoutScale, ZeroScaleCollapsesAndNegativeScaleMirrorsAboutThePivot) {
  Screen::setSize(1280, 720);
  World w;
  GameObject& canvasObj = w.createObject("Canvas");
  canvasObj.addComponent<Canvas>();
  GameObject& e = w.createObject("E", &canvasObj);
  auto& rt = e.addComponent<RectTransform>();
  rt.pivot = {0, 0.5f};
  rt.sizeDelta = {100, 50};  // anchored at the centre: x 640..740
  // The pivot is on the left edge at x 640, so mirroring moves the rectangle to 540..640; the
  // width is still reported as positive.
  e.transform().setLocalScale({-1, 1, 1});
  RectTransform::ScreenRect r = rt.screenRect();
  EXPECT_NEAR(r.x, 540, 0.01);
  EXPECT_NEAR(r.w, 100, 0.01);
  e.transform().setLocalScale({0, 0, 1});
  EXPECT_NEAR(rt.screenRect().w, 0, 0.01);
}

}  // namespace
