// The shared motions: a step toward runs along the line at 1 unit a second and lands exactly; an
// ease toward closes the frame time's fraction of the angle left and never overshoots.
#include "mechanisms/Motion.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.hpp"

using engine::Vec3;

namespace {

struct Trip {
  const char* name;
  Vec3 to;
  int frames;  // at 60 a second
};
// Each frame count is the straight-line length times 60. The target {3, 4, 0} is 5 units away and
// so takes 300 frames; covering each axis separately at full speed would need only 240.
const Trip kTrips[] = {
    {"3 units right", {3, 0, 0}, 180},
    {"3 right and 4 up: along the line", {3, 4, 0}, 300},
    {"in depth too", {0, 0, -2}, 120},
    {"already there", {0, 0, 0}, 0},
};

TEST(StepToward, TakesTheDistanceInSecondsAlongTheLineAndLandsExactly) {
  for (const Trip& k : kTrips) {
    SCOPED_TRACE(k.name);
    engine::World w;
    auto& mover = w.createObject("gate").transform();
    auto& target = w.createObject("pos2").transform();
    target.setPosition(k.to);
    float length = k.to.length();
    int n = 0;
    // The comparison is exact, so the loop ends early only on a true landing; the cap of 1000
    // stops a mover that never lands from hanging the test. The row with no distance skips the
    // body, which also keeps its zero length out of the division below.
    while (mover.position() != k.to && n < 1000) {
      Vec3 before = mover.position();
      mech::stepToward(mover, target, 1.f / 60);
      ++n;
      Vec3 p = mover.position();
      // On the line from the start, never past the target.
      EXPECT_LE((p - before).length(), 1.f / 60 + 1e-5f);
      EXPECT_LE(p.length(), length + 1e-5f);
      // Scaling the target by the share of the length covered gives the point on the line as far
      // from the origin as the mover. Any sideways drift shows up as a gap between the two.
      EXPECT_NEAR((p - k.to * (p.length() / length)).length(), 0, 1e-4f);
    }
    // Sixtieths added up in floats can fall just short of the target and need one more small step,
    // hence the tolerance of one frame.
    EXPECT_NEAR(n, k.frames, 1);
    EXPECT_EQ(mover.position(), k.to);
    mech::stepToward(mover, target, 1.f / 60);
    EXPECT_EQ(mover.position(), k.to) << "it stays on the target";
    mech::stepToward(mover, target, 0);
    EXPECT_EQ(mover.position(), k.to);
  }
}

TEST(StepToward, APausedFrameStandsStill) {
  engine::World w;
  auto& mover = w.createObject("gate").transform();
  auto& target = w.createObject("pos2").transform();
  target.setPosition({3, 0, 0});
  mech::stepToward(mover, target, 0.5f);
  for (int i = 0; i < 100; ++i) mech::stepToward(mover, target, 0);
  EXPECT_EQ(mover.position(), (Vec3{0.5f, 0, 0}));
}

TEST(EaseToward, NinetyDegreesOffLeavesAboutAThirdAfterASecondAndNeverArrives) {
  engine::World w;
  auto& mirror = w.createObject("guong").transform();
  float last = 90;
  for (int i = 0; i < 60; ++i) {
    // Each call removes a sixtieth of what is left, so the remainder shrinks by 59/60 a frame: 90,
    // 88.5, 87.025 and so on, never reaching 0.
    mech::easeToward(mirror, 90, 1.f / 60);
    float left = 90 - mirror.rotation();
    EXPECT_LT(left, last);
    EXPECT_GT(left, 0) << "overshot at frame " << i;
    last = left;
  }
  EXPECT_NEAR(last, 90 * std::pow(59.f / 60, 60), 0.05f);  // ≈ 32.8°
  EXPECT_NEAR(last, 33, 0.5f);
}

struct Turn {
  const char* name;
  float from, to, fraction, expect;
};
// From 170 to -170 the short way is +20, so half of it ends at 180. A fraction of 3 counts as 1
// and lands on -90 instead of swinging past it.
const Turn kTurns[] = {
    {"a frame's share", 0, 90, 0.5f, 45},
    {"the shorter way across 180", 170, -170, 0.5f, 180},
    {"the shorter way back", -170, 170, 0.5f, 180},
    {"from a wound-up angle", 350, 0, 0.5f, -5},
    {"a long frame is capped at the whole way", 10, -90, 3, -90},
    {"paused", 10, -90, 0, 10},
};

TEST(EaseToward, TurnsTheShorterWayByTheFrameTimeCappedAtOne) {
  for (const Turn& k : kTurns) {
    SCOPED_TRACE(k.name);
    engine::World w;
    auto& mirror = w.createObject("guong").transform();
    mirror.setRotation(k.from);
    mech::easeToward(mirror, k.to, k.fraction);
    // Wrapping the difference makes equal headings match: 355 against -5 differs by 360, which
    // wraps to 0.
    EXPECT_NEAR(engine::wrapAngle(mirror.rotation() - k.expect), 0, 1e-3f);
  }
}

TEST(Detach, APointKeepsItsWorldPlaceAndNoLongerFollows) {
  engine::World w;
  auto& gate = w.createObject("gate");
  gate.transform().setPosition({2, 1, 0});
  // With the gate turned and moved, the point's local and world positions differ, so a detach that
  // kept the local values would visibly shift it.
  gate.transform().setRotation(30);
  auto& point = w.createObject("pos1", &gate);
  point.transform().setLocalPosition({1, 0, 0});
  Vec3 at = point.transform().position();
  mech::detach(&point);
  // A null point must be accepted and ignored.
  mech::detach(nullptr);
  EXPECT_EQ(point.transform().parent(), nullptr);
  EXPECT_NEAR((point.transform().position() - at).length(), 0, 1e-5f);
  gate.transform().setPosition({9, 9, 0});
  EXPECT_NEAR((point.transform().position() - at).length(), 0, 1e-5f);
}

}  // namespace
