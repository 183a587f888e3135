// Ray casts see the world as the frame left it so far: colliders moved or turned earlier in the
// frame, static or kinematic, without the kinematic body losing the push it gives in the next step.
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

class RayMoved : public PhysicsTest {};

TEST_F(RayMoved, SeesStaticAndKinematicCollidersWhereTheFrameLeftThem) {
  GameObject& wall = object("Wall", {5.5f, 0});
  box(wall, {1, 1});
  GameObject& gate = object("Gate", {20, 0});
  body(gate, BodyType::Kinematic);
  box(gate, {1, 1});
  steps(2);
  ASSERT_NEAR(Physics2D::raycast({0, 0}, {1, 0}).point.x, 5, 1e-4f);
  wall.transform().setPosition({3.5f, 0});
  EXPECT_NEAR(Physics2D::raycast({0, 0}, {1, 0}).point.x, 3, 1e-4f) << "moved static";
  wall.transform().setRotation(90);
  wall.transform().setPosition({3.5f, 0});
  gate.transform().setPosition({2.5f, 0});
  RaycastHit2D hit = Physics2D::raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Gate");
  EXPECT_NEAR(hit.point.x, 2, 1e-4f) << "moved kinematic";
}

TEST_F(RayMoved, AKinematicBodyPlacedForARayStillPushesInTheStep) {
  floor();
  GameObject& pusher = object("Pusher", {0, 0.5f});
  body(pusher, BodyType::Kinematic);
  box(pusher, {1, 1});
  GameObject& crate = object("Crate", {0.76f, 0.25f});
  body(crate);
  box(crate, {0.5f, 0.5f});
  steps(10);
  float before = crate.transform().position().x;
  for (int i = 0; i < 25; ++i) {
    Vec3 p = pusher.transform().position();
    pusher.transform().setPosition({p.x + 0.02f, p.y, 0});
    Physics2D::raycast({-5, 0.5f}, {1, 0});
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-4f);
  EXPECT_GT(crate.transform().position().x, before + 0.4f) << "the crate was pushed, not overlapped";
  EXPECT_GT(crate.transform().position().x - pusher.transform().position().x, 0.7f);
}

}  // namespace
}  // namespace physics_test
