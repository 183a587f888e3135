// The lever: leaning counter-clockwise (its world rotation's quaternion z above 0) sends the gate to
// pos2 and the mirrors to 0° and -90°; upright or leaning clockwise, to pos1 and 90° both.
#include "mechanisms/gatCan.hpp"

#include <gtest/gtest.h>

#include "tests/mechanisms/MechScene.hpp"

using engine::Vec3;

namespace {

struct Lean {
  const char* name;
  float base, lever;  // the parent's and the lever's own rotation, degrees
  // This is the sine of half the world angle: 30 degrees gives sin 15 = 0.2588, and 180 gives sin
  // 90 = 1.
  float z;            // expected quaternion z
  bool toPos2;
};
// Angles have to be brought within half a turn before halving. Taken raw, 330 would give sin 165 =
// +0.2588 and pick the wrong side; as -30 it gives -0.2588. The turned bases show that the lean is
// read in the world, not against the parent: 170 + 160 = 330, again -30.
const Lean kLeans[] = {
    {"upright counts as not leaning", 0, 0, 0, false},
    {"+30 degrees", 0, 30, 0.2588f, true},
    {"-30 degrees", 0, -30, -0.2588f, false},
    {"330 reads as -30", 0, 330, -0.2588f, false},
    {"under a turned base: 200 - 170 = +30", 200, -170, 0.2588f, true},
    {"under a turned base: 170 + 160 = -30", 170, 160, -0.2588f, false},
    {"upside down", 0, 180, 1, true},
};

TEST(Lever, WhichWayItLeansPicksTheGatePointAndTheMirrorAngles) {
  for (const Lean& k : kLeans) {
    SCOPED_TRACE(k.name);
    MechScene s("lever.json");
    ASSERT_TRUE(s.loaded);
    for (const char* base : {"GateBase", "MirrorBase"}) s.at(base).transform().setRotation(k.base);
    for (const char* lever : {"GateBase/GateLever", "MirrorBase/MirrorLever"})
      s.at(lever).transform().setLocalRotation(k.lever);
    auto& gate = s.get<gatCan>("GateBase/GateLever");
    EXPECT_NEAR(gate.lean(), k.z, 1e-3f);
    s.seconds(2.2f);  // the points are 2 units apart
    Vec3 want = k.toPos2 ? Vec3{7, 0, 0} : Vec3{5, 0, 0};
    EXPECT_EQ(s.pos("Gate"), want);
    EXPECT_EQ(gate.pos1->transform().position(), (Vec3{5, 0, 0})) << "pos1 rode with the gate";
    EXPECT_EQ(gate.pos2->transform().position(), (Vec3{7, 0, 0}));
    // Easing only approaches its angle, so the mirrors get far longer than the gate and are
    // compared with a tolerance, while the gate must match exactly.
    s.seconds(8);
    EXPECT_NEAR(s.rot("M1"), k.toPos2 ? 0 : 90, 0.1f);
    EXPECT_NEAR(s.rot("M2"), k.toPos2 ? -90 : 90, 0.1f);
  }
}

TEST(Lever, FlippedBackMidWayTheGateTurnsRoundFromWhereItIs) {
  MechScene s("lever.json");
  ASSERT_TRUE(s.loaded);
  s.at("GateBase/GateLever").transform().setLocalRotation(30);
  s.seconds(1);
  float x = s.pos("Gate").x;
  // One second from x = 5 at 1 unit a second gives 6; the tolerance leaves room for about one
  // frame of 1/60.
  EXPECT_NEAR(x, 6, 0.02f);
  s.at("GateBase/GateLever").transform().setLocalRotation(-30);
  s.seconds(0.5f);
  EXPECT_NEAR(s.pos("Gate").x, x - 0.5f, 1e-4f);
}

TEST(Lever, APauseHoldsTheGateAndTheMirrors) {
  MechScene s("lever.json");
  ASSERT_TRUE(s.loaded);
  s.at("GateBase/GateLever").transform().setLocalRotation(30);
  s.at("MirrorBase/MirrorLever").transform().setLocalRotation(30);
  s.seconds(0.5f);
  Vec3 gate = s.pos("Gate");
  float m1 = s.rot("M1"), m2 = s.rot("M2");
  engine::Time::setTimeScale(0);
  s.seconds(3);
  // The time scale is static state outside the scene, so it is restored here; the last frame below
  // also needs running time to move M2.
  engine::Time::setTimeScale(1);
  EXPECT_EQ(s.pos("Gate"), gate);
  EXPECT_EQ(s.rot("M1"), m1);
  EXPECT_EQ(s.rot("M2"), m2);
  s.frames(1);
  // M2 is heading for -90, so its angle must fall.
  EXPECT_LT(s.rot("M2"), m2) << "and they go on from there";
}

}  // namespace
