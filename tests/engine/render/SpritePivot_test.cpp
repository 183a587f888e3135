// A sprite's pivot is the point of its drawn rectangle at the object's origin: (0, 0.5) hangs it
// from its left edge, so scaling the object along x widens it to the right only (a growing sheet).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/render/Renderers.hpp"

using namespace engine;

namespace {

// Leftmost and rightmost lit columns on the screen's middle row (-1 when none).
std::pair<int, int> litColumns(const FrameCapture& c) {
  int left = -1, right = -1;
  for (int x = 0; x < c.width; ++x) {
    auto p = c.at(x, c.height / 2);
    if (p[0] || p[1] || p[2]) {
      if (left < 0) left = x;
      right = x;
    }
  }
  return {left, right};
}

TEST(SpritePivot, HangsTheRectangleFromItsPivotAndScalesAwayFromIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setLogToStderr(false);
  Resources::setAssetRoot(KF_SOURCE_DIR "/tests/fixtures/front");
  World w;
  GameObject& cam = w.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  Camera& c = cam.addComponent<Camera>();
  c.orthographicSize = 1;  // 200 px high: 100 px a unit, x from -1.6 to 1.6 on 320 px
  c.background = {0, 0, 0, 1};
  GameObject& sheet = w.createObject("Sheet");
  SpriteRenderer& sr = sheet.addComponent<SpriteRenderer>();
  sr.sprite = Resources::loadSprite("quads.png");
  sr.size = {1, 0.5f};
  auto fe = FrontEnd::create(w, {.headless = true, .width = 320, .height = 200});
  ASSERT_TRUE(fe);
  struct Case {
    Vec2 pivot;
    float scale;
    int left, right;
  };
  for (Case k : {Case{{0.5f, 0.5f}, 1, 110, 209}, Case{{0, 0.5f}, 1, 160, 259},
                 Case{{0, 0.5f}, 0.5f, 160, 209}, Case{{1, 0.5f}, 1, 60, 159}}) {
    SCOPED_TRACE(testing::Message() << "pivot " << k.pivot.x << " scale " << k.scale);
    sr.pivot = k.pivot;
    sheet.transform().setLocalScale({k.scale, 1, 1});
    w.frame(1.f / 60);
    auto [left, right] = litColumns(fe->capture());
    EXPECT_NEAR(left, k.left, 1);
    EXPECT_NEAR(right, k.right, 1);
  }
  Resources::setAssetRoot(KF_SOURCE_DIR "/assets");
  setLogToStderr(true);
}

}  // namespace
