// Ray casts: the first solid collider along the ray, or nothing.
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

// One row of the table. When hits is "" the test returns before it reads point, so those rows
// leave it {}.
struct RayCase {
  const char* name;
  Vec2 origin, direction;
  float distance;
  int mask;
  const char* hits;  // object name, "" for nothing
  Vec2 point;
};

class Ray : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    floor(20);  // top at y = 0
    // Spans x 1.5 to 2.5 and y 0.5 to 1.5, so a ray along y = 1 from x = 0 crosses it before the
    // wall's face at x = 5.5.
    box(object("Water", {2, 1}), {1, 1}).setTrigger(true);
    GameObject& wall = object("Wall", {6, 1});
    box(wall, {1, 2});
    // A layer of its own lets one row mask out the wall alone with ~(1 << 3).
    wall.setLayer(3);
    world.find("Water")->setLayer(0);
  }
};

TEST_P(Ray, FindsTheFirstSolidCollider) {
  const RayCase& c = GetParam();
  RaycastHit2D hit = Physics2D::raycast(c.origin, c.direction, c.distance, c.mask);
  // A miss has to be settled first: the checks below go through hit.collider.
  if (c.hits[0] == 0) {
    EXPECT_FALSE(hit) << c.name;
    return;
  }
  ASSERT_TRUE(hit) << c.name;
  EXPECT_EQ(hit.collider->gameObject().name(), c.hits) << c.name;
  EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f) << c.name;
  EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f) << c.name;
  // Distance is in world units whatever the direction's length: {0, -7} from y = 3 must give 3,
  // not 3/7.
  EXPECT_NEAR(hit.distance, (hit.point - c.origin).length(), 1e-4f) << c.name;
  EXPECT_EQ(hit.transform(), &hit.collider->transform());
}

constexpr float kInf = Physics2D::kInfinity;
constexpr int kAll = Physics2D::kDefaultRaycastLayers;

// Points follow from the layout: from (4, -0.2) along {1, 0.5} the face at x = 5.5 is 1.5 further
// on, so y = -0.2 + 0.75 = 0.55. A length of 5 stops short of that face. 3e38 is finite, but its
// square overflows a float.
INSTANTIATE_TEST_SUITE_P(
    Rays, Ray,
    ::testing::Values(
        RayCase{"DownOntoTheFloor", {0, 3}, {0, -1}, kInf, kAll, "Floor", {0, 0}},
        RayCase{"UnnormalisedDirection", {0, 3}, {0, -7}, kInf, kAll, "Floor", {0, 0}},
        RayCase{"ThroughTheTriggerToTheWall", {0, 1}, {1, 0}, kInf, kAll, "Wall", {5.5f, 1}},
        RayCase{"FromInsideTheFloorGoesOut", {0, -0.5f}, {0, -1}, kInf, kAll, "", {}},
        RayCase{"FromInsideTheFloorToTheWall", {4, -0.2f}, {1, 0.5f}, kInf, kAll, "Wall", {5.5f, 0.55f}},
        RayCase{"TooShort", {0, 1}, {1, 0}, 5, kAll, "", {}},
        RayCase{"FarAway", {0, 5000}, {0, -1}, kInf, kAll, "Floor", {0, 0}},
        RayCase{"WallMaskedOut", {0, 1}, {1, 0}, kInf, ~(1 << 3), "", {}},
        RayCase{"UpIntoNothing", {0, 1}, {0, 1}, kInf, kAll, "", {}},
        RayCase{"ZeroDirection", {0, 1}, {0, 0}, kInf, kAll, "", {}},
        RayCase{"InfiniteDirection", {0, 1}, {kInf, 0}, kInf, kAll, "", {}},
        RayCase{"HugeDirectionFindsTheFace", {0, 1}, {3e38f, 0}, kInf, kAll, "Wall", {5.5f, 1}},
        RayCase{"FromNearTheWorldsEdge", {-99990, 1}, {1, 0}, kInf, kAll, "Wall", {5.5f, 1}},
        RayCase{"NotANumber", {std::nanf(""), 1}, {1, 0}, kInf, kAll, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
