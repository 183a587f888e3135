// Bodies and transforms agree: physics writes poses back, moved transforms move bodies.
#include "engine/core/Time.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, GravityScaleAndVelocityDriveTheTransform) {
  GameObject& light = object("Light", {0, 10});
  box(light, {1, 1});
  body(light).setGravityScale(0.5f);
  GameObject& heavy = object("Heavy", {5, 10});
  box(heavy, {1, 1});
  body(heavy);
  GameObject& pushed = object("Pushed", {10, 10});
  box(pushed, {1, 1});
  auto& rb = body(pushed);
  rb.setGravityScale(0);
  rb.setVelocity({2, 0});
  steps(50);  // one second
  EXPECT_NEAR(light.transform().position().y, 10 - 0.5f * 9.81f / 2, 0.15f);
  EXPECT_NEAR(heavy.transform().position().y, 10 - 9.81f / 2, 0.15f);
  EXPECT_NEAR(pushed.transform().position().x, 12, 1e-3f);
  EXPECT_EQ(rb.velocity(), Vec2(2, 0));
}

TEST_F(PhysicsTest, FixedRotationKeepsAnUprightBodyUpright) {
  // Dropped on a corner of a rotated block: a free body tips over, a fixed one does not.
  GameObject& wedge = object("Wedge", {0, 0});
  box(wedge, {1, 1});
  wedge.transform().setRotation(45);
  GameObject& free = object("Free", {0.3f, 2});
  box(free, {1, 0.4f});
  body(free);
  GameObject& held = object("Held", {10.3f, 2});
  box(held, {1, 0.4f});
  body(held).setFixedRotation(true);
  object("Wedge2", {10, 0}).transform().setRotation(45);
  box(*world.find("Wedge2"), {1, 1});
  steps(40);
  EXPECT_GT(std::fabs(free.transform().rotation()), 1);
  EXPECT_EQ(held.transform().rotation(), 0);
}

TEST_F(PhysicsTest, KinematicSwitchAtRunTime) {
  floor();
  GameObject& hero = character({0, 3});
  auto& rb = *hero.getComponent<Rigidbody2D>();
  steps(10);
  float falling = hero.transform().position().y;
  EXPECT_LT(falling, 3);
  // Dying: a slow rise, no gravity, no contacts with the static level.
  rb.setVelocity({0, 0.1f});
  rb.setKinematic(true);
  steps(50);
  EXPECT_NEAR(hero.transform().position().y, falling + 0.1f, 1e-3f);
  // Revived: falls again and lands.
  rb.setVelocity({0, 0});
  rb.setKinematic(false);
  steps(100);
  EXPECT_FALSE(rb.isKinematic());
  EXPECT_NEAR(hero.transform().position().y, 0.6f, 0.02f);
}

TEST_F(PhysicsTest, ChildBodyRidesItsMovingParent) {
  // A platform moved by its transform (a step toward its target every step) carries the
  // character that is its child exactly, velocity and all in the platform's frame; one that only
  // stands on it is driven by its friction and lags behind.
  GameObject& platform = object("Platform", {0, 0});
  box(platform, {20, 1});
  body(platform, BodyType::Kinematic);
  GameObject& rider = character({0, 1.1f}, "Rider");
  GameObject& bystander = character({4, 1.1f}, "Bystander");
  steps(20);
  rider.transform().setParent(&platform.transform());
  Vec3 riderAt = rider.transform().position(), byAt = bystander.transform().position();
  for (int i = 0; i < 50; ++i) {
    platform.transform().setPosition(moveTowards(platform.transform().position(), {3, 1, 0}, 0.1f));
    steps(1);
    EXPECT_NEAR(rider.getComponent<Rigidbody2D>()->velocity().x, 0, 0.01f) << "step " << i;
  }
  EXPECT_EQ(platform.transform().position(), Vec3(3, 1, 0));
  EXPECT_NEAR(rider.transform().position().x, riderAt.x + 3, 0.01f);
  EXPECT_NEAR(rider.transform().position().y, riderAt.y + 1, 0.01f);
  EXPECT_GT(bystander.transform().position().x, byAt.x + 1);
  EXPECT_LT(bystander.transform().position().x, byAt.x + 2.9f);
  EXPECT_NEAR(bystander.transform().position().y, byAt.y + 1, 0.02f);  // lifted
}

// Moves its object a fixed distance per second toward `to` every frame, as the game's gates and
// platforms do.
class StepMover : public Behaviour {
 public:
  void update() override {
    transform().setPosition(moveTowards(transform().position(), to, speed * Time::deltaTime()));
    placed.push_back(transform().position());
  }
  Vec3 to{};
  float speed = 1;
  std::vector<Vec3> placed;
};

TEST_F(PhysicsTest, KinematicPlankMovedByLogicCarriesAndPushesWithoutTunnelling) {
  // Frames at 60 a second, steps at 50: the plank's transform is set each frame; the step drives
  // its body there by velocity. At 1 unit a second a box on it rides along; at 15 a thin block in
  // its way is shoved, not jumped over, though the plank moves further per step than the block is
  // wide. The transform stays exactly where the logic put it.
  floor();
  GameObject& plank = object("Plank", {-4, 0.25f});
  box(plank, {2, 0.5f});
  body(plank, BodyType::Kinematic);
  auto& mover = plank.addComponent<StepMover>();
  mover.to = {-2, 0.25f, 0};
  GameObject& rider = object("Rider", {-4, 0.75f});
  box(rider, {0.5f, 0.5f}).setFriction(1);
  body(rider);
  GameObject& block = object("Block", {0, 0.6f});
  box(block, {0.2f, 1.2f}).setFriction(0);
  body(block).setFixedRotation(true);
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      world.frame(1.f / 60);
      ASSERT_EQ(plank.transform().position(), mover.placed.back()) << "frame " << i;
    }
  };
  run(150);
  EXPECT_EQ(plank.transform().position(), Vec3(-2, 0.25f, 0));
  EXPECT_NEAR(rider.transform().position().x, -2, 0.02f);  // no slip, though steps follow one frame or two
  EXPECT_NEAR(rider.transform().position().y, 0.75f, 0.02f);

  mover.to = {6, 0.25f, 0};
  mover.speed = 15;  // 0.3 units a step
  run(60);
  EXPECT_EQ(plank.transform().position(), Vec3(6, 0.25f, 0));
  EXPECT_GT(block.transform().position().x, 7 - 0.05f) << "pushed ahead of the plank's front";

  // Put 8 units back at once, it jumps there: a block on the way is not swept along.
  mover.setEnabled(false);
  block.transform().setPosition({2, 0.6f, 0});
  block.getComponent<Rigidbody2D>()->setVelocity({0, 0});
  steps(5);
  Vec3 blockAt = block.transform().position();
  plank.transform().setPosition({-2, 0.25f, 0});
  steps(2);
  EXPECT_EQ(plank.transform().position(), Vec3(-2, 0.25f, 0));
  EXPECT_NEAR(block.transform().position().x, blockAt.x, 0.01f);
}

TEST_F(PhysicsTest, TransformTurnedOrMovedTurnsItsBodyAndWakesWhatRestsOnIt) {
  // A box asleep on a shelf: turning the shelf's transform turns its collider and wakes the box,
  // which falls.
  GameObject& shelf = object("Shelf", {0, 0});
  box(shelf, {4, 0.2f});
  GameObject& crate = object("Crate", {0, 0.35f});
  box(crate, {0.5f, 0.5f});
  auto& crb = body(crate);
  steps(120);
  ASSERT_FALSE(crb.isAwake());
  shelf.transform().setRotation(90);
  steps(1);
  EXPECT_TRUE(crb.isAwake());
  RaycastHit2D hit = Physics2D::raycast({1.5f, 3}, {0, -1});
  EXPECT_FALSE(hit && hit.collider->gameObject().name() == "Shelf") << "the turned shelf is upright now";
  steps(100);
  EXPECT_LT(crate.transform().position().y, -1);
}

TEST_F(PhysicsTest, ChildColliderMovesWithItsParentsBody) {
  GameObject& cart = object("Cart", {0, 5});
  box(cart, {1, 1});
  auto& rb = body(cart);
  rb.setGravityScale(0);
  GameObject& flag = object("Flag", {3, 5}, &cart);
  box(flag, {1, 1});
  EXPECT_EQ(flag.getComponent<Collider2D>()->attachedRigidbody(), &rb);
  rb.setVelocity({0, -5});
  steps(50);
  EXPECT_NEAR(flag.transform().position().y, 0, 1e-3f);
  RaycastHit2D hit = Physics2D::raycast({3, 10}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, flag.getComponent<Collider2D>());
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, ColliderFollowsTheBodyAboveItThroughReparentingAndRemoval) {
  GameObject& cart = object("Cart", {0, 5});
  auto& rb = body(cart);
  rb.setGravityScale(0);
  GameObject& crate = object("Crate", {3, 5});
  auto& col = box(crate, {1, 1});
  EXPECT_EQ(col.attachedRigidbody(), nullptr);
  crate.transform().setParent(&cart.transform());
  steps(1);
  EXPECT_EQ(col.attachedRigidbody(), &rb);
  rb.setVelocity({0, -5});
  steps(10);
  float y = crate.transform().position().y;
  EXPECT_NEAR(y, 4, 0.01f);
  world.destroy(rb);  // goes at the end of the next frame, after one more step of 0.1
  steps(10);
  EXPECT_EQ(col.attachedRigidbody(), nullptr);
  RaycastHit2D hit = Physics2D::raycast({3, 10}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, y - 0.1f + 0.5f, 1e-3f);  // static again where the body left it
}

TEST_F(PhysicsTest, MovedStaticAndResizedCapsuleAreSeenByTheNextStep) {
  GameObject& gate = object("Gate", {0, 0});
  auto& cap = gate.addComponent<CapsuleCollider2D>();
  cap.setSize({1, 2});
  gate.transform().setPosition({5, 0, 0});  // moved by a behaviour
  cap.setSize({1, 4});                      // a chain grows
  steps(1);
  RaycastHit2D hit = Physics2D::raycast({5, 10}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &cap);
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
  EXPECT_FALSE(Physics2D::raycast({0, 10}, {0, -1}));
}

TEST_F(PhysicsTest, LayerMatrixLetsChosenLayersPassThrough) {
  GameObject& ground = floor();
  ground.setLayer(8);
  GameObject& ghost = object("Ghost", {0, 1});
  ghost.setLayer(9);
  box(ghost, {1, 1});
  body(ghost);
  Physics2D::ignoreLayerCollision(8, 9);
  steps(50);
  Physics2D::ignoreLayerCollision(8, 9, false);
  EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(8, 8) == false);
  EXPECT_LT(ghost.transform().position().y, -1);
}

}  // namespace
}  // namespace physics_test
