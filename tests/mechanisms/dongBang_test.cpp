// Freezing and melting: one algorithm, 0.02 of scale x a frame whatever the frame time or pause,
// exact at the end, the pool leaving play in that same frame.
#include "mechanisms/dongBang.hpp"

#include <gtest/gtest.h>

#include "mechanisms/tanBang.hpp"
#include "tests/mechanisms/MechScene.hpp"

namespace {

// (The first frame starts the scene, which clears the flags.)
int framesToFull(MechScene& s, float dt, float start, float max) {
  s.frames(1);
  s.at("Ice").transform().setLocalScale({start, 1, 1});
  auto& pool = s.get<dongBang>("Pool");
  pool.snowScaleMax = max;
  pool.Freeze(true);
  int n = 0;
  while (s.at("Pool").activeSelf() && n < 1000) {
    s.w.frame(dt);
    ++n;
    EXPECT_TRUE(s.at("Ice").activeSelf());
  }
  return n;
}

TEST(Freeze, GrowsPerFrameNotPerSecondAndEndsExactly) {
  int counts[2];
  int i = 0;
  for (float dt : {1 / 60.f, 1 / 30.f}) {
    SCOPED_TRACE(dt);
    MechScene s("beams.json");
    counts[i++] = framesToFull(s, dt, 0, 1);
    EXPECT_EQ(s.at("Ice").transform().localScale().x, 1.f);
    EXPECT_FALSE(s.get<dongBang>("Pool").dongbang);
  }
  EXPECT_EQ(counts[0], counts[1]);
  EXPECT_NEAR(counts[0], 50, 1);
}

TEST(Freeze, AMaximumBelowTheStartShrinksTheSheetAndEndsAtOnce) {
  MechScene s("beams.json");
  EXPECT_EQ(framesToFull(s, 1 / 60.f, 1.5f, 1), 1);
  EXPECT_EQ(s.at("Ice").transform().localScale().x, 1.f);
  EXPECT_EQ(s.at("Ice").transform().localScale().y, 1.f);
}

TEST(Freeze, StopsPartlyGrownAndResumesAndGoesOnWhilePaused) {
  MechScene s("beams.json");
  auto& pool = s.get<dongBang>("Pool");
  s.frames(1);
  pool.Freeze(true);
  s.frames(10);
  pool.Freeze(false);
  s.frames(10);
  float part = s.at("Ice").transform().localScale().x;
  EXPECT_NEAR(part, 0.2f, 1e-5f);
  EXPECT_TRUE(s.at("Pool").activeSelf());
  engine::Time::setTimeScale(0);
  pool.Freeze(true);
  s.frames(10);
  engine::Time::setTimeScale(1);
  EXPECT_NEAR(s.at("Ice").transform().localScale().x, 0.4f, 1e-5f);
}

TEST(Melt, IsTheSameAlgorithmOnTheWaterSheet) {
  MechScene s("beams.json");
  auto& patch = s.get<tanBang>("Patch");
  s.frames(1);
  patch.tan(true);
  int n = 0;
  while (s.at("Patch").activeSelf() && n < 1000) {
    s.frames(1);
    ++n;
  }
  EXPECT_NEAR(n, 50, 1);
  EXPECT_TRUE(s.at("Water").activeSelf());
  EXPECT_EQ(s.at("Water").transform().localScale().x, 1.f);
  // The grown sheet is in the world where it grew (offset 1 scaled with it: x 249 to 251).
  EXPECT_TRUE(engine::Physics2D::raycast({250.5f, 5}, {0, -1}));
}

}  // namespace
