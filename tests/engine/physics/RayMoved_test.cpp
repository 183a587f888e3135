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

// A query after a few moves looks only at what moved; these are the moves that reach further
// (a parent carrying its child, a re-parented object) or come in greater number than it keeps.
TEST_F(RayMoved, SeesEveryKindOfMoveBetweenTwoRays) {
  GameObject& holder = object("Holder", {0, 0});
  GameObject& wall = object("Wall", {5.5f, 0}, &holder);
  box(wall, {1, 1});
  GameObject& gate = object("Gate", {20, 0});
  body(gate, BodyType::Kinematic);
  box(gate, {1, 1});
  GameObject& post = object("Post", {1.5f, 10});
  box(post, {1, 1});
  GameObject& other = object("Other", {0, 30});
  steps(2);
  auto firstHitX = [] {
    RaycastHit2D hit = Physics2D::raycast({0, 0}, {1, 0});
    return hit ? hit.point.x : -1.f;
  };
  ASSERT_NEAR(firstHitX(), 5, 1e-4f);
  holder.transform().setPosition({-1, 0});
  EXPECT_NEAR(firstHitX(), 4, 1e-4f) << "a parent moved its static child";
  wall.transform().setParent(&gate.transform());
  gate.transform().setPosition({19, 0});
  EXPECT_NEAR(firstHitX(), 3, 1e-4f) << "re-parented under a body that then moved";
  gate.transform().setPosition({12, 0});
  for (int i = 0; i < 20; ++i) other.transform().setPosition({float(i), 30});
  EXPECT_NEAR(firstHitX(), 11.5f, 1e-4f) << "more moves than are kept (the wall went left with the gate)";
  post.transform().setPosition({1.5f, 0});
  other.transform().setPosition({0, 31});
  EXPECT_NEAR(firstHitX(), 1, 1e-4f) << "a moved leaf among a few other moves";
  post.transform().setPosition({1.5f, 10});
  EXPECT_NEAR(firstHitX(), 11.5f, 1e-4f) << "and moved away again";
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
