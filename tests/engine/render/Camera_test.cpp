#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"

using namespace engine;

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
  Screen::setSize(1280, 720);
  World w;
  GameObject& g = w.createObject("Main Camera");
  g.setTag("MainCamera");
  g.transform().setPosition({3, -2, -10});
  Camera& cam = g.addComponent<Camera>();
  cam.orthographicSize = 5;  // 720 px over 10 units: 72 px a unit
  ASSERT_EQ(Camera::main(), &cam);

  Vec3 centre = cam.worldToScreenPoint({3, -2, 0});
  EXPECT_FLOAT_EQ(centre.x, 640);
  EXPECT_FLOAT_EQ(centre.y, 360);
  Vec3 corner = cam.screenToWorldPoint({0, 0, 10});
  EXPECT_NEAR(corner.x, 3 - 640.f / 72, 1e-4);
  EXPECT_NEAR(corner.y, -2 + 5, 1e-4);  // the top edge of the screen
  EXPECT_NEAR(corner.z, 0, 1e-4);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-7.5f, 4.25f, 0}, Vec3{12, -9, 0}}) {
    Vec3 back = cam.screenToWorldPoint(cam.worldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
  EXPECT_FLOAT_EQ(cam.aspect(), 1280.f / 720.f);
}

TEST(Camera, MainPrefersTheTaggedCameraAndSkipsInactiveOnes) {
  World w;
  Camera& plain = w.createObject("Plain").addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &plain);
  GameObject& tagged = w.createObject("Tagged");
  tagged.setTag("MainCamera");
  Camera& main = tagged.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &main);
  tagged.setActive(false);
  EXPECT_EQ(Camera::main(), &plain);
  plain.setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}
