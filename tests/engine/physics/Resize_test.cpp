// Colliders resized while something touches them (chains growing and drawing in): the touching
// pair goes on, what rests on the growing end is pushed, and a shape shrunk below what Box2D takes
// waits outside the world without a word.
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

// An upright static capsule (the chain) from y = 0 to its height, with a crate resting on top.
struct ChainWithCrate : PhysicsTest {
  void SetUp() override {
    PhysicsTest::SetUp();
    GameObject& chain = object("Chain", {0, 0});
    cap = &chain.addComponent<CapsuleCollider2D>();
    setHeight(2);
    crate = &object("Crate", {0, 2.5f});
    box(*crate, {1, 1});
    body(*crate).setFixedRotation(true);
    seen = &crate->addComponent<Reports>();
    steps(60);
    seen->take();
  }
  // The capsule keeps its lower end at y = 0.
  void setHeight(float h) {
    cap->setOffset({0, h / 2});
    cap->setSize({0.6f, h});
  }
  float crateBottom() const { return crate->transform().position().y - 0.5f; }

  CapsuleCollider2D* cap = nullptr;
  GameObject* crate = nullptr;
  Reports* seen = nullptr;
};

TEST_F(ChainWithCrate, GrowingEndPushesTheCrateAndTheContactGoesOn) {
  ASSERT_NEAR(crateBottom(), 2, 0.02f);
  float h = 2;
  for (int i = 0; i < 100; ++i) {
    h += 0.01f;
    setHeight(h);
    steps(1);
    ASSERT_EQ(seen->take(), "Stay") << "step " << i;
  }
  EXPECT_NEAR(crateBottom(), h, 0.03f);
  // Drawn in, the end moves away without a velocity of its own: the crate hovers within the
  // contact skin, drops and lands again, and comes down with it.
  for (int i = 0; i < 100; ++i) {
    h -= 0.01f;
    setHeight(h);
    steps(1);
  }
  steps(30);
  EXPECT_NEAR(crateBottom(), h, 0.03f);
  EXPECT_TRUE(logs.empty());
}

TEST_F(ChainWithCrate, ACapsuleTurningIntoACircleStillTouches) {
  setHeight(0.5f);  // not above its width: one circle (top at 0.55) instead of a box and two ends
  steps(60);
  EXPECT_NEAR(crateBottom(), 0.55f, 0.03f);
  seen->take();
  setHeight(1.5f);  // a box and two ends again
  steps(1);
  EXPECT_EQ(seen->take(), "Stay");
  steps(30);
  EXPECT_NEAR(crateBottom(), 1.5f, 0.03f);
}

TEST_F(PhysicsTest, ShapeScaledTooSmallForBox2DWaitsOutsideTheWorldUntilItGrows) {
  GameObject& chain = object("Chain", {0, 0});
  auto& cap = chain.addComponent<CapsuleCollider2D>();
  cap.setSize({1, 2});
  steps(1);
  ASSERT_TRUE(Physics2D::raycast({0, 5}, {0, -1}));
  chain.transform().setLocalScale({1e-3f, 1e-3f, 1});
  steps(1);
  EXPECT_FALSE(Physics2D::raycast({0, 5}, {0, -1}));
  GameObject& sheet = object("Sheet", {3, 0});
  box(sheet, {1, 1});
  sheet.transform().setLocalScale({1e-4f, 1e-4f, 1});
  steps(1);
  EXPECT_FALSE(Physics2D::raycast({3, 5}, {0, -1}));
  chain.transform().setLocalScale({1, 1, 1});
  sheet.transform().setLocalScale({1, 1, 1});
  steps(1);
  RaycastHit2D hit = Physics2D::raycast({0, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
  EXPECT_TRUE(Physics2D::raycast({3, 5}, {0, -1}));
  EXPECT_TRUE(logs.empty()) << logs.front();
}

}  // namespace
}  // namespace physics_test
