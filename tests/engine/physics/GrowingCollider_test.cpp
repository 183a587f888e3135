// A collider follows its object's scale in place: a sheet at scale 0 waits outside the world without
// a word, joins once it grows, and a box resting on it as it widens is neither dropped nor reported
// as a new contact.
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

class GrowingCollider : public PhysicsTest {};

TEST_F(GrowingCollider, AtScaleZeroStaysOutQuietlyAndJoinsAsItGrows) {
  // Pivot at the left edge: the shape's offset scales with it, so it widens to the right.
  GameObject& sheet = object("Sheet", {0, 0});
  sheet.transform().setLocalScale({0, 1, 1});
  box(sheet, {4, 0.5f}).setOffset({2, 0});
  steps(3);
  EXPECT_TRUE(logs.empty()) << logs.front();
  EXPECT_FALSE(Physics2D::raycast({1, 5}, {0, -1}));
  for (int i = 0; i < 25; ++i) {  // scale x 0.5: the sheet spans x 0 to 2
    Vec3 s = sheet.transform().localScale();
    sheet.transform().setLocalScale({s.x + 0.02f, 1, 1});
    steps(1);
  }
  EXPECT_TRUE(logs.empty());
  RaycastHit2D hit = Physics2D::raycast({1, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 0.25f, 1e-4f);
  EXPECT_FALSE(Physics2D::raycast({2.5f, 5}, {0, -1})) << "grew past its scale";
}

TEST_F(GrowingCollider, ARiderStaysInTouchWithoutANewFirstReport) {
  GameObject& sheet = object("Sheet", {0, 0});
  sheet.transform().setLocalScale({0.5f, 1, 1});
  box(sheet, {4, 0.5f}).setOffset({2, 0});
  GameObject& crate = object("Crate", {1, 0.5f});
  body(crate);
  box(crate, {0.5f, 0.5f});
  auto& seen = crate.addComponent<Reports>();
  steps(30);
  ASSERT_EQ(seen.take().substr(0, 5), "Enter");
  for (int i = 0; i < 25; ++i) {
    Vec3 s = sheet.transform().localScale();
    sheet.transform().setLocalScale({s.x + 0.02f, 1, 1});
    steps(1);
  }
  std::string after = seen.take();
  EXPECT_EQ(after.find("Enter"), std::string::npos) << after;
  EXPECT_EQ(after.find("Exit"), std::string::npos) << after;
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
