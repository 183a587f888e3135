// One-sided edges with ghost points, the pieces terrain is made of: solid only on their right,
// and a box sliding from one piece onto the next crosses the join without catching.
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

class OneSidedEdges : public PhysicsTest {
 protected:
  // A floor piece from x0 to x1 at y = 0 on its own object, solid below, ghosts level with it.
  void piece(const char* name, float x0, float x1) {
    float mid = (x0 + x1) / 2, h = (x1 - x0) / 2;
    auto& e = object(name, {mid, 0}).addComponent<EdgeCollider2D>();
    // Walked right to left, as the top of a counter-clockwise outline: outward (up) is its right.
    e.setPoints({{h + 1, 0}, {h, 0}, {-h, 0}, {-h - 1, 0}});
    e.setOneSided(true);
  }
};

struct Crossing {
  const char* what;
  float startY, velocityY;
  bool passes;  // through the edge
};

class OneSidedEdgeSides : public OneSidedEdges, public ::testing::WithParamInterface<Crossing> {};

TEST_P(OneSidedEdgeSides, StopsFromOutsidePassesFromInside) {
  piece("floor", -5, 5);
  GameObject& ball = object("ball", {0, GetParam().startY});
  ball.addComponent<CircleCollider2D>().setRadius(0.25f);
  auto& rb = body(ball);
  rb.setGravityScale(0);
  rb.setVelocity({0, GetParam().velocityY});
  steps(60);
  bool through =
      GetParam().velocityY < 0 ? ball.transform().position().y < -0.5f : ball.transform().position().y > 0.5f;
  EXPECT_EQ(through, GetParam().passes) << GetParam().what << ": y = " << ball.transform().position().y;
}

INSTANTIATE_TEST_SUITE_P(Cases, OneSidedEdgeSides,
                         ::testing::Values(Crossing{"falling_onto_it", 1, -3, false},
                                           Crossing{"rising_from_inside", -1, 3, true}),
                         [](const auto& i) { return std::string(i.param.what); });

TEST_F(OneSidedEdges, ABoxSlidesOverTheJoinOfTwoPieces) {
  piece("left", -5, 0);
  piece("right", 0, 5);
  GameObject& crate = object("crate", {-3, 0.26f});
  box(crate, {0.5f, 0.5f}).setFriction(0);
  auto& rb = body(crate);
  rb.setFixedRotation(true);
  rb.setVelocity({4, 0});
  steps(5);
  for (int i = 0; i < 100 && crate.transform().position().x < 3; ++i) {
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 4, 0.05f) << "at x = " << crate.transform().position().x;
    EXPECT_NEAR(rb.velocity().y, 0, 0.05f) << "at x = " << crate.transform().position().x;
  }
  EXPECT_GT(crate.transform().position().x, 3);
}

}  // namespace
}  // namespace physics_test
