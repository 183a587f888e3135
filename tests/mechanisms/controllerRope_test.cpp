// The shared switches: every controllerRope of a level opens its gate while either character is on
// any of them; boxes press only the box switch (controllerRope2).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "mechanisms/controllerRope.hpp"
#include "mechanisms/controllerRope2.hpp"
#include "tests/mechanisms/MechScene.hpp"

using engine::Vec3;

namespace {

const std::map<std::string, Vec3> kSwitchAt = {{"A", {0, 0, 0}}, {"B", {10, 0, 0}}, {"C", {20, 0, 0}}};

struct Press {
  const char* name;
  const char *fire, *ice, *box;  // the switch each stands on, or nullptr
  bool sharedOpen;               // gates A and B
  bool boxSwitchOpen;            // gate C
};

const Press kPresses[] = {
    {"nobody", nullptr, nullptr, nullptr, false, false},
    {"fire on A opens both shared gates", "A", nullptr, nullptr, true, false},
    {"ice on B opens both shared gates", nullptr, "B", nullptr, true, false},
    {"one character on each", "A", "B", nullptr, true, false},
    {"a box on a shared switch does nothing", nullptr, nullptr, "A", false, false},
    {"a box holds the box switch", nullptr, nullptr, "C", false, true},
    {"a character holds the box switch too", nullptr, "C", nullptr, false, true},
};

// Gate height after `s` seconds: opening gates rise 1 unit a second from their rest point.
float gateY(MechScene& s, const char* gate) {
  return s.pos(gate).y;
}

TEST(SharedSwitches, WhoPressesWhat) {
  for (const Press& p : kPresses) {
    SCOPED_TRACE(p.name);
    MechScene s("switches.json");
    ASSERT_TRUE(s.loaded);
    s.frames(1);
    if (p.fire) s.place("Fire", kSwitchAt.at(p.fire));
    if (p.ice) s.place("Ice", kSwitchAt.at(p.ice));
    if (p.box) s.place("Box", kSwitchAt.at(p.box));
    s.seconds(1);
    EXPECT_EQ(controllerRope::down, p.sharedOpen);
    float up = 0.9f;  // a second of rising, less the frame before the first report
    EXPECT_EQ(gateY(s, "GateA") > up, p.sharedOpen);
    EXPECT_EQ(gateY(s, "GateB") > up, p.sharedOpen);
    EXPECT_EQ(gateY(s, "GateC") > up, p.boxSwitchOpen);
    EXPECT_EQ(s.get<controllerRope2>("C").down3, p.box && std::string(p.box) == "C");
    // Plates sink with their own switch's gate.
    EXPECT_EQ(s.pos("A/Plate").y < 0.1f, p.sharedOpen);
  }
}

TEST(SharedSwitches, BothOnOneSwitchAndOneStepsOffKeepsTheGatesOpen) {
  MechScene s("switches.json");
  ASSERT_TRUE(s.loaded);
  s.place("Fire", {-0.2f, 0, 0});
  s.place("Ice", {0.2f, 0, 0});
  s.seconds(1);
  s.place("Fire", {-20, 0, 0});
  s.seconds(1.5f);
  EXPECT_FALSE(controllerRope::down1);
  EXPECT_TRUE(controllerRope::down2);
  EXPECT_EQ(s.pos("GateA"), s.get<controllerRope>("A").pos2->transform().position());
  s.place("Ice", {-30, 0, 0});
  s.seconds(2.2f);
  EXPECT_FALSE(controllerRope::down);
  EXPECT_EQ(s.pos("GateA"), (Vec3{3, 0, 0}));
  EXPECT_EQ(s.pos("GateB"), (Vec3{13, 0, 0}));
}

// The old scene goes with a character still on a switch (no exit is reported): the flags must
// not open the gates of the level entered next.
TEST(SharedSwitches, ReEnteringTheLevelClearsTheSharedFlags) {
  MechScene s("switches.json");
  ASSERT_TRUE(s.loaded);
  s.place("Fire", {0, 0, 0});
  s.seconds(0.5f);
  ASSERT_TRUE(controllerRope::down1);
  ASSERT_TRUE(s.w.loadNow(0));
  s.frames(1);
  EXPECT_FALSE(controllerRope::down1);
  EXPECT_FALSE(controllerRope::down);
  s.seconds(1);
  EXPECT_EQ(s.pos("GateA"), (Vec3{3, 0, 0}));
}

}  // namespace
