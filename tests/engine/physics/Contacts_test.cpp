// Contact reports: points and normals as the character rules read them, and the report sequence.
#include <functional>

#include "tests/engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

struct SurfaceCase {
  const char* name;
  bool boxMover;          // a box instead of the capsule character
  Vec2 start;             // mover's start
  float pushPerStep;      // moved right by its transform each step, as the controller walks
  bool slope, wall;       // what stands in the level besides the floor
  Vec2 normal;            // expected normal from the surface toward the mover
  int points;             // expected contact count
  float normalTolerance;  // 0 = exact
};

class SurfaceContact : public PhysicsTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(SurfaceContact, PointsAndNormalsSeenByTheMover) {
  const SurfaceCase& c = GetParam();
  GameObject* surface = &floor();
  if (c.slope) {
    // Rises to the right with gradient 3/4: normal (-0.6, 0.8).
    surface = &object("Slope", {0, 0});
    surface->addComponent<PolygonCollider2D>().setPoints({{-4, -3}, {4, -3}, {4, 3}});
  }
  if (c.wall) {
    surface = &object("Wall", {2.5f, 2});
    box(*surface, {1, 4});
  }
  GameObject& mover = object("Mover", c.start);
  if (c.boxMover) {
    box(mover, {1, 1});
    body(mover);
  } else {
    mover.addComponent<CapsuleCollider2D>().setSize({0.5f, 1.2f});
    body(mover).setFixedRotation(true);
  }
  auto& rep = mover.addComponent<Reports>();
  for (int i = 0; i < 100; ++i) {
    mover.transform().translate({c.pushPerStep, 0, 0});
    steps(1);
  }
  ASSERT_TRUE(rep.byOther.count(surface->name())) << c.name;
  const Collision2D* seen = &rep.byOther[surface->name()];
  ASSERT_EQ(seen->contactCount(), c.points) << c.name;
  for (const ContactPoint2D& p : seen->contacts) {
    if (c.normalTolerance == 0) {
      EXPECT_EQ(p.normal, c.normal) << c.name;
    } else {
      EXPECT_NEAR(p.normal.x, c.normal.x, c.normalTolerance) << c.name;
      EXPECT_NEAR(p.normal.y, c.normal.y, c.normalTolerance) << c.name;
    }
  }
  // The character tells ground from obstacle by the first point's height and the points' heights.
  if (!c.wall) {
    EXPECT_LT(seen->contacts[0].point.y, mover.transform().position().y) << c.name;
  }
  if (c.points == 2) {
    if (c.wall) {
      EXPECT_NE(seen->contacts[0].point.y, seen->contacts[1].point.y);
    } else {
      EXPECT_EQ(seen->contacts[0].point.y, seen->contacts[1].point.y);
    }
  }
  EXPECT_EQ(&seen->transform(), &surface->transform());
  EXPECT_TRUE(seen->enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, SurfaceContact,
    ::testing::Values(
        SurfaceCase{"CapsuleOnFloor", false, {0, 1}, 0, false, false, {0, 1}, 1, 0},
        SurfaceCase{"BoxRestingOnFloor", true, {0.3f, 0.7f}, 0, false, false, {0, 1}, 2, 0},
        SurfaceCase{"CapsuleOnSlope", false, {0, 1.2f}, 0, true, false, {-0.6f, 0.8f}, 1, 1e-5f},
        SurfaceCase{"CapsuleWalksIntoWall", false, {0, 0.65f}, 0.05f, false, true, {-1, 0}, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CapsulePushedIntoAWallIsOneContactThatNeverLetsGo) {
  floor();
  GameObject& mover = object("Mover", {0, 0.51f});
  mover.addComponent<CapsuleCollider2D>().setSize({0.5f, 1});
  body(mover).setFixedRotation(true);
  // Made after the mover, the wall is the second fixture: Box2D then clips against the capsule's
  // core box, whose points land a skin beyond the end circles' points.
  GameObject& wall = object("Wall", {2.5f, 2});
  box(wall, {1, 4});
  auto& rep = mover.addComponent<Reports>();
  std::string kinds;
  for (int i = 0; i < 100; ++i) {
    mover.transform().translate({0.06f, 0, 0});  // a walk at 3 units per second, into the wall
    steps(1);
    for (const std::string& e : rep.events)
      if (e.ends_with(":Wall")) kinds += e.substr(0, e.find(':')) + " ";
    rep.events.clear();
    if (!rep.byOther.count("Wall")) continue;
    // Core box and end circles report as one capsule: a point, or two at different heights.
    const auto p = rep.byOther["Wall"].contacts;
    rep.byOther.erase("Wall");
    ASSERT_LE(p.size(), 2u) << "step " << i;
    if (p.size() == 2) {
      EXPECT_NE(p[0].point.y, p[1].point.y) << "step " << i;
    }
    for (const ContactPoint2D& q : p) EXPECT_EQ(q.normal, Vec2(-1, 0)) << "step " << i;
  }
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.substr(0, 6), "Enter ");
  EXPECT_EQ(kinds.find("Exit"), std::string::npos) << kinds;
}

TEST_F(PhysicsTest, FlatRestingContactHasBitIdenticalHeightsOnBothSides) {
  floor();
  // Slightly rotated at rest would break equal heights if they were not snapped.
  GameObject& crate = object("Crate", {1.37f, 0.6f});
  box(crate, {0.8f, 0.8f});
  body(crate);
  auto& onCrate = crate.addComponent<Reports>();
  auto& onFloor = world.find("Floor")->addComponent<Reports>();
  steps(60);
  ASSERT_EQ(onCrate.last.contactCount(), 2);
  ASSERT_EQ(onFloor.last.contactCount(), 2);
  EXPECT_EQ(onCrate.last.contacts[0].point.y, onCrate.last.contacts[1].point.y);
  EXPECT_NEAR(onCrate.last.contacts[0].point.y, 0, 0.01f);
  EXPECT_EQ(onFloor.last.contacts[0].normal, Vec2(0, -1));  // from the crate toward the floor
  EXPECT_EQ(onFloor.last.contacts[0].point, onCrate.last.contacts[0].point);
}

TEST_F(PhysicsTest, EnterStayExitSequenceReachesBothObjects) {
  GameObject& ground = floor();
  GameObject& crate = object("Crate", {0, 0.52f});
  box(crate, {1, 1});
  body(crate);
  auto& onCrate = crate.addComponent<Reports>();
  auto& onGround = ground.addComponent<Reports>();
  steps(5);
  EXPECT_EQ(onCrate.take(), "Enter Stay Stay Stay Stay");
  EXPECT_EQ(onGround.take(), "Enter Stay Stay Stay Stay");
  EXPECT_EQ(onCrate.events.size(), 0u);
  crate.transform().setPosition({0, 5, 0});  // lifted away by a behaviour
  steps(3);
  EXPECT_EQ(onCrate.take(), "Exit");
  EXPECT_EQ(onGround.take(), "Exit");
}

TEST_F(PhysicsTest, TriggerEnterStayExitWithTheOtherCollider) {
  GameObject& area = object("Water", {0, 0});
  box(area, {2, 1}).setTrigger(true);
  auto& onArea = area.addComponent<Reports>();
  GameObject& ball = object("Ball", {0, 2});
  ball.addComponent<CircleCollider2D>().setRadius(0.25f);
  body(ball);
  auto& onBall = ball.addComponent<Reports>();
  steps(80);  // falls through the area and on: a trigger does not hold it
  EXPECT_LT(ball.transform().position().y, -1);
  ASSERT_FALSE(onBall.events.empty());
  EXPECT_EQ(onBall.events.front(), "TriggerEnter:Water");
  EXPECT_EQ(onArea.events.front(), "TriggerEnter:Ball");
  std::string seq = onBall.take();
  EXPECT_EQ(seq, onArea.take());
  EXPECT_EQ(seq.substr(0, 25), "TriggerEnter TriggerStay ");
  EXPECT_EQ(seq.substr(seq.size() - 12), " TriggerExit");
  EXPECT_EQ(seq.find("TriggerEnter", 1), std::string::npos);  // once in, once out
}

TEST_F(PhysicsTest, StayGoesOnWhileTheBodySleeps) {
  floor();
  GameObject& crate = object("Crate", {0, 0.51f});
  box(crate, {1, 1});
  auto& rb = body(crate);
  auto& rep = crate.addComponent<Reports>();
  steps(150);  // Box2D puts a resting body to sleep after half a second
  ASSERT_FALSE(rb.isAwake());
  rep.take();
  steps(10);
  EXPECT_EQ(rep.take(), "Stay Stay Stay Stay Stay Stay Stay Stay Stay Stay");
  EXPECT_EQ(rep.last.contactCount(), 2);
}

// Ending a contact from outside the physics step: the survivor hears Exit once; the dead say nothing.
struct EndCase {
  const char* name;
  std::function<void(World&, GameObject& floor, GameObject& crate)> end;
  const char* floorHears;
  const char* crateHears;
};

class EndContact : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndContact, EndsCleanly) {
  GameObject& ground = floor();
  GameObject& crate = object("Crate", {0, 0.52f});
  box(crate, {1, 1});
  body(crate);
  auto& onCrate = crate.addComponent<Reports>();
  auto& onGround = ground.addComponent<Reports>();
  steps(3);
  onCrate.take();
  onGround.take();
  GetParam().end(world, ground, crate);
  steps(4);
  EXPECT_EQ(onGround.take(), GetParam().floorHears);
  if (world.find("Crate")) {
    EXPECT_EQ(onCrate.take(), GetParam().crateHears);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndContact,
    ::testing::Values(
        EndCase{
            "ColliderDisabled",
            [](World&, GameObject&, GameObject& c) { c.getComponent<BoxCollider2D>()->setEnabled(false); },
            "Exit", "Exit"},
        EndCase{"ObjectDeactivated", [](World&, GameObject&, GameObject& c) { c.setActive(false); }, "Exit",
                ""},
        EndCase{"ObjectDestroyed", [](World& w, GameObject&, GameObject& c) { w.destroy(c); }, "Exit", ""},
        EndCase{"FloorColliderDestroyed",
                [](World& w, GameObject& f, GameObject&) { w.destroy(*f.getComponent<BoxCollider2D>()); },
                "Exit", "Exit"}),
    [](const auto& info) { return std::string(info.param.name); });

// Handlers run after the step and may change the world freely.
class Meddler : public Behaviour {
 public:
  std::function<void(const Collision2D&)> onEnter;
  void onCollisionEnter2D(const Collision2D& c) override { onEnter(c); }
};

struct HandlerCase {
  const char* name;
  std::function<void(World&, const Collision2D&, GameObject& self)> act;
  const char* floorHearsFirst;  // in the step of the change
  const char* floorHearsAfter;  // in the three steps after it
};

class HandlerChanges : public PhysicsTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerChanges, AreSafe) {
  GameObject& ground = floor();
  auto& onGround = ground.addComponent<Reports>();
  GameObject& crate = object("Crate", {0, 0.52f});
  box(crate, {1, 1});
  body(crate);
  auto& m = crate.addComponent<Meddler>();
  m.onEnter = [&](const Collision2D& c) { GetParam().act(world, c, crate); };
  steps(1);
  EXPECT_EQ(onGround.take(), GetParam().floorHearsFirst);
  steps(3);
  EXPECT_EQ(onGround.take(), GetParam().floorHearsAfter);
}

INSTANTIATE_TEST_SUITE_P(Handlers, HandlerChanges,
                         ::testing::Values(HandlerCase{"DestroysItself",
                                                       [](World& w, const Collision2D&, GameObject& s) {
                                                         w.destroy(s);
                                                       },
                                                       "Enter Exit", ""},
                                           HandlerCase{"DisablesOwnCollider",
                                                       [](World&, const Collision2D&, GameObject& s) {
                                                         s.getComponent<Collider2D>()->setEnabled(false);
                                                       },
                                                       "Enter Exit", ""},
                                           HandlerCase{"TurnsKinematic",
                                                       [](World&, const Collision2D&, GameObject& s) {
                                                         s.getComponent<Rigidbody2D>()->setKinematic(true);
                                                       },
                                                       "Enter", "Exit"},
                                           HandlerCase{"RidesTheOther",
                                                       [](World&, const Collision2D& c, GameObject& s) {
                                                         s.transform().setParent(&c.gameObject->transform());
                                                       },
                                                       "Enter", "Stay Stay Stay"},
                                           HandlerCase{"DeactivatesTheOther",
                                                       [](World&, const Collision2D& c, GameObject&) {
                                                         c.gameObject->setActive(false);
                                                       },
                                                       "Enter", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records the most contact points any report from "Ball" carried.
class BallPoints : public Behaviour {
 public:
  void onCollisionEnter2D(const Collision2D& c) override { note(c); }
  void onCollisionStay2D(const Collision2D& c) override { note(c); }
  int most = 0, reports = 0;

 private:
  void note(const Collision2D& c) {
    if (c.gameObject->name() != "Ball") return;
    ++reports;
    most = std::max(most, c.contactCount());
  }
};

// A capsule walked into a ball (a lever's handle) touches it with one round end: one point, at
// every height the ball can meet that end, however deep the walk presses in. The capsule's core
// box reaches that end circle's equator, and its corner must not add a second point at another
// height (the character rules read two points at two heights as a wall).
struct BallCase {
  float degrees;  // the ball's centre above the upper end's centre, seen from it
  float push;     // moved right by its transform each step
};

class CapsuleIntoBall : public PhysicsTest, public ::testing::WithParamInterface<BallCase> {};

TEST_P(CapsuleIntoBall, SeesOnePoint) {
  const BallCase& c = GetParam();
  floor();
  GameObject& hero = character({0, 0.6f});  // radius 0.25, upper end's centre at y 0.95
  float a = c.degrees * 3.14159265f / 180;
  object("Ball", {1.5f, 0.95f + 0.56f * std::sin(a)}).addComponent<CircleCollider2D>().setRadius(0.3f);
  auto& seen = hero.addComponent<BallPoints>();
  steps(5);
  for (int i = 0; i < 80; ++i) {
    hero.transform().translate({c.push, 0, 0});
    steps(1);
  }
  EXPECT_GT(seen.reports, 0);
  EXPECT_EQ(seen.most, 1);
}

INSTANTIATE_TEST_SUITE_P(Heights, CapsuleIntoBall,
                         ::testing::Values(BallCase{2, 0.02f}, BallCase{8, 0.05f}, BallCase{15, 0.05f},
                                           BallCase{15, 0.1f}, BallCase{25, 0.05f}, BallCase{40, 0.1f}));

}  // namespace
}  // namespace physics_test
