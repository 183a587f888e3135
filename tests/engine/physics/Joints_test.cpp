// Hinge and slider joints: what holds, what turns, what the limits stop, and what the scene load
// refuses.
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, HingedLeverFallsOntoItsLimitAndKeepsItsPivot) {
  // A lever 2 long pinned to the world at its foot, leaning a little right: gravity swings it
  // clockwise until the lower limit; the pivot never moves.
  GameObject& lever = object("Lever", {0, 0});
  lever.transform().setRotation(-5);
  box(lever, {0.2f, 2}).setOffset({0, 1});
  body(lever);
  auto& hinge = lever.addComponent<HingeJoint2D>();
  hinge.setUseLimits(true);
  hinge.setLowerAngle(-30);
  hinge.setUpperAngle(30);
  steps(150);
  EXPECT_NEAR(lever.transform().rotation(), -30, 1.0f);
  EXPECT_NEAR(hinge.angle(), -30, 1.0f);
  EXPECT_NEAR(lever.transform().position().x, 0, 0.01f);
  EXPECT_NEAR(lever.transform().position().y, 0, 0.01f);

  // Limits changed at run time take over at the next step: without them it swings down.
  hinge.setUseLimits(false);
  steps(150);
  EXPECT_LT(lever.transform().rotation(), -60);
  EXPECT_NEAR(lever.transform().position().y, 0, 0.01f);
}

TEST_F(PhysicsTest, HingeReadsWrappedAnglesAndFollowsItsConnectedBody) {
  // Placed turned by 350 degrees, the hinge reads -10; pinned to a carrier, it goes along with it.
  GameObject& carrier = object("Carrier", {0, 0});
  box(carrier, {1, 1});
  auto& crb = body(carrier, BodyType::Kinematic);
  GameObject& arm = object("Arm", {0, 0});
  arm.transform().setRotation(350);
  box(arm, {0.2f, 1}).setOffset({0, 0.5f});
  body(arm).setGravityScale(0);
  auto& hinge = arm.addComponent<HingeJoint2D>();
  hinge.setConnectedBody(&crb);
  steps(1);
  EXPECT_NEAR(hinge.angle(), -10, 0.01f);
  crb.setVelocity({1, 0});
  steps(50);
  EXPECT_NEAR(arm.transform().position().x, 1, 0.02f);
  EXPECT_NEAR(arm.transform().position().y, 0, 0.02f);
}

TEST_F(PhysicsTest, SliderRunsAlongItsParentsTiltedAxisBetweenItsLimits) {
  // A rail tilted 30 degrees; a knob on it slides down the rail under gravity and stops at the
  // lower limit, keeping its rotation and staying on the rail's x axis.
  GameObject& rail = object("Rail", {2, 1});
  rail.transform().setRotation(30);
  GameObject& knob = object("Knob", {0, 0}, &rail);
  knob.transform().setLocalPosition({1, 0, 0});
  box(knob, {0.3f, 0.3f});
  body(knob);
  auto& slider = knob.addComponent<SliderJoint2D>();
  slider.setUseLimits(true);
  slider.setLowerTranslation(-1.5f);
  slider.setUpperTranslation(2);
  steps(1);
  EXPECT_NEAR(slider.translation(), 1, 0.01f);
  steps(150);
  EXPECT_NEAR(knob.transform().localPosition().x, -1.5f, 0.02f);
  EXPECT_NEAR(knob.transform().localPosition().y, 0, 0.01f);
  EXPECT_NEAR(knob.transform().rotation(), 30, 0.01f);
  EXPECT_NEAR(slider.translation(), -1.5f, 0.02f);
}

TEST_F(PhysicsTest, JointWithoutItsBodiesHoldsNothingAndSaysSoOnce) {
  GameObject& loose = object("Loose", {0, 0});
  loose.addComponent<HingeJoint2D>();
  steps(3);
  int said = 0;
  for (auto& l : logs)
    said += l.find("'Loose' HingeJoint2D: the object has no Rigidbody2D") != std::string::npos;
  EXPECT_EQ(said, 1);

  // The connected body destroyed: the joint lets go and is not pinned to the world instead.
  GameObject& anchor = object("Anchor", {0, 0});
  box(anchor, {1, 1});
  auto& arb = body(anchor, BodyType::Kinematic);
  GameObject& weight = object("Weight", {0, -1});
  box(weight, {0.5f, 0.5f});
  body(weight);
  weight.addComponent<SliderJoint2D>().setConnectedBody(&arb);
  steps(20);
  EXPECT_NEAR(weight.transform().position().y, -1, 0.01f);
  world.destroy(anchor);
  steps(20);
  EXPECT_LT(weight.transform().position().y, -1.5f);
}

}  // namespace
}  // namespace physics_test
