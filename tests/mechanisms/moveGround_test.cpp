// The moving platform: first to pos1 wherever it starts, then back and forth at 1 unit a second,
// turning in the frame it arrives; points placed under it stay put.
#include "mechanisms/moveGround.hpp"

#include <gtest/gtest.h>

#include "mechanisms/Motion.hpp"
#include "tests/mechanisms/MechScene.hpp"

using engine::Vec3;

namespace {

struct Shuttle {
  const char* name;
  float start;  // platform x; pos1 at -4, pos2 at 0 (world)
  float pos2x;  // where pos2 is
  int toPos1;   // frames to reach pos1
};
const Shuttle kShuttles[] = {
    {"starting at pos2 it goes to pos1 first", 0, 0, 240},
    {"starting between them, to pos1 first", -1, 0, 180},
    {"starting past pos2, to pos1 first", 2, 0, 360},
    {"points coinciding: it arrives and stays", 3, -4, 420},
};

TEST(MovingPlatform, HeadsForPos1FirstThenShuttles) {
  for (const Shuttle& k : kShuttles) {
    SCOPED_TRACE(k.name);
    MechScene s("platform_pad.json");
    ASSERT_TRUE(s.loaded);
    auto& p = s.get<moveGround>("Platform");
    engine::Transform& self = s.at("Platform").transform();
    // Before the first frame the points are still under the platform: place them in the world.
    self.setPosition({k.start, 0, 0});
    p.pos1->transform().setPosition({-4, 0, 0});
    p.pos2->transform().setPosition({k.pos2x, 0, 0});
    int n = 0;
    while (!mech::samePlace(self.position(), p.pos1->transform().position()) && n < 1000) {
      s.frames(1);
      ++n;
    }
    // Within 0.00001 of a point counts as on it (frames of 1/60 s add up to a little less than 4).
    EXPECT_NEAR(n, k.toPos1, 1);
    EXPECT_NEAR(p.pos1->transform().position().x, -4, 1e-5f) << "pos1 rode with the platform";
    bool coincide = k.pos2x == -4;
    EXPECT_EQ(p.pos.get(), coincide ? p.pos1.get() : p.pos2.get()) << "turns on the arrival frame";
    s.seconds(1);
    EXPECT_NEAR(self.position().x, coincide ? -4 : -3, 1e-4f);
  }
}

TEST(MovingPlatform, FourUnitsApartMakeAnEightSecondRoundTrip) {
  MechScene s("platform_pad.json");
  ASSERT_TRUE(s.loaded);
  auto& p = s.get<moveGround>("Platform");
  engine::Transform& self = s.at("Platform").transform();
  int first = 0;
  while (!mech::samePlace(self.position(), {-4, 0, 0}) && first < 1000) {
    s.frames(1);
    ++first;
  }
  ASSERT_NEAR(first, 240, 1);
  int frames = 0;
  bool turnedAtPos2 = false;
  while (frames < 1000) {
    s.frames(1);
    ++frames;
    if (mech::samePlace(self.position(), {0, 0, 0})) turnedAtPos2 = p.pos.get() == p.pos1.get();
    if (mech::samePlace(self.position(), {-4, 0, 0})) break;
  }
  EXPECT_TRUE(turnedAtPos2);
  EXPECT_NEAR(frames, 480, 1);
  EXPECT_EQ(p.pos2->transform().position(), (Vec3{0, 0, 0}));
}

TEST(MovingPlatform, ABoxOnItRidesAlong) {
  MechScene s("platform_pad.json");
  ASSERT_TRUE(s.loaded);
  s.seconds(0.5f);
  float start = s.pos("Rider").x;
  s.seconds(2);
  EXPECT_NEAR(s.pos("Rider").x - start, -2, 0.1f);
  EXPECT_NEAR(s.pos("Rider").y, 0.4f, 0.05f) << "on the platform, not through it";
}

TEST(MovingPlatform, APauseHoldsIt) {
  MechScene s("platform_pad.json");
  ASSERT_TRUE(s.loaded);
  s.seconds(1);
  Vec3 at = s.pos("Platform");
  engine::Time::setTimeScale(0);
  s.seconds(2);
  engine::Time::setTimeScale(1);
  EXPECT_EQ(s.pos("Platform"), at);
}

}  // namespace
