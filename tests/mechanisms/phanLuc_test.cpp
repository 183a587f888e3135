// The push pad lifts whatever is in its area, any tag, by 10 × the smoothed frame time a physics step.
#include "mechanisms/phanLuc.hpp"

#include <gtest/gtest.h>

#include "tests/mechanisms/MechScene.hpp"

namespace {

TEST(PushPad, FiftyStepsAndSixtyFramesASecondLiftAboutEightAndAThirdUnitsASecond) {
  MechScene s("platform_pad.json");
  ASSERT_TRUE(s.loaded);
  s.seconds(1);
  float box = s.pos("Box").y, crate = s.pos("Crate").y;
  s.seconds(2);
  EXPECT_NEAR((s.pos("Box").y - box) / 2, 50 * 10.f / 60, 0.1f);
  EXPECT_NEAR((s.pos("Crate").y - crate) / 2, 50 * 10.f / 60, 0.1f) << "an untagged crate is lifted too";
  EXPECT_EQ(s.pos("Box").x, 19) << "straight up";
  // Two colliders of one body lift it once a step, and the child stays where it sits on the body.
  EXPECT_EQ(s.at("Crate/foot").transform().localPosition(), (engine::Vec3{0, -0.3f, 0}));
}

TEST(PushPad, APauseRunsNoStepsAndLiftsNothing) {
  MechScene s("platform_pad.json");
  ASSERT_TRUE(s.loaded);
  s.seconds(0.5f);
  float y = s.pos("Box").y;
  engine::Time::setTimeScale(0);
  s.seconds(2);
  engine::Time::setTimeScale(1);
  EXPECT_EQ(s.pos("Box").y, y);
}

}  // namespace
