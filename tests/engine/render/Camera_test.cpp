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

// fitWidth keeps a width in view: on screens narrower than it needs the view grows taller, on wider
// ones orthographicSize rules.
struct FitCase {
  int w, h;
  float fitWidth, halfHeight;
};

class CameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, ShowsTheWidthAndTheHeight) {
  const FitCase& c = GetParam();
  Screen::setSize(c.w, c.h);
  World w;
  GameObject& g = w.createObject("Main Camera");
  g.transform().setPosition({11.5f, 6.5f, -10});
  Camera& cam = g.addComponent<Camera>();
  cam.orthographicSize = 6.5f;
  cam.fitWidth = c.fitWidth;
  EXPECT_NEAR(cam.viewHalfHeight(cam.aspect()), c.halfHeight, 1e-4);
  EXPECT_NEAR(cam.pixelsPerUnit(), c.h / (2 * c.halfHeight), 1e-3);
  // The screen's edges in the world: at least the fit width and 13 units high, centred.
  Vec3 topLeft = cam.screenToWorldPoint({0, 0, 10}),
       bottomRight = cam.screenToWorldPoint({float(c.w), float(c.h), 10});
  EXPECT_GE(bottomRight.x - topLeft.x, c.fitWidth - 1e-3);
  EXPECT_NEAR(topLeft.y - bottomRight.y, 2 * c.halfHeight, 1e-3);
  EXPECT_NEAR((topLeft.x + bottomRight.x) / 2, 11.5f, 1e-3);
  Screen::setSize(1280, 720);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFit,
                         ::testing::Values(FitCase{1280, 720, 23,
                                                   6.5f},  // 16:9 shows 23.1 wide: height rules
                                           FitCase{1680, 720, 23, 6.5f},         // 21:9: wider still
                                           FitCase{1024, 768, 23, 23 * 0.375f},  // 4:3: 23 wide, 17.25 high
                                           FitCase{720, 1280, 23, 23 * 1280.f / 720 / 2},
                                           FitCase{1024, 768, 0, 6.5f}));  // no fit: the height only
