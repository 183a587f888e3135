// The keyboard test mover: its own contact rules, the Space jump, riding that never ends.
#include "characters/moveTestObj.hpp"

#include <gtest/gtest.h>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "tests/characters/CharacterRig.hpp"

using namespace engine;
using rig::at;
using rig::hit;

namespace {

// The mover sits at (0, 1), so a contact at y 0.5 is below it and one at y 1.5 is above. The tests
// call the collision callbacks by hand with made-up contacts.
class MoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    Input::reset();
    GameObject& g = w.createObject("mover");
    rb = &g.addComponent<Rigidbody2D>();
    g.addComponent<CapsuleCollider2D>();
    mover = &g.addComponent<moveTestObj>();
    g.transform().setPosition({0, 1, 0});
    floor = &w.createObject("floor");
    floor->setTag("snow");  // tags mean nothing to the mover
    w.frame(0.02f);
  }
  void TearDown() override { Input::reset(); }

  World w;
  Rigidbody2D* rb = nullptr;
  moveTestObj* mover = nullptr;
  GameObject* floor = nullptr;
};

// vy is the body's vertical speed when the callback runs. Enter and Stay have separate expected
// results because they treat a rising body differently.
struct MoverCase {
  const char* name;
  std::vector<ContactPoint2D> points;
  float vy;
  bool enterGround, enterObstacle, stayGround, stayObstacle;
};
// One point at y 0.5 with vy 0.5 grounds on Enter but not on Stay. Two points must be level to
// ground: 0.5 with 0.5 does, while 0.5 with 0.7 makes the object an obstacle. Three points give
// neither.
const MoverCase kMover[] = {
    {"one point below", {at(0, 0.5f)}, 0, true, false, true, false},
    {"one point below while rising", {at(0, 0.5f)}, 0.5f, true, false, false, false},
    {"wall below own height", {at(0.2f, 0.5f, {1, 0})}, 0, false, true, false, true},
    {"one point above", {at(0, 1.5f)}, 0, false, false, false, false},
    {"two level points below", {at(0, 0.5f), at(0.2f, 0.5f)}, 0, true, false, true, false},
    {"two level points while rising", {at(0, 0.5f), at(0.2f, 0.5f)}, 0.5f, true, false, false, false},
    {"two points at different heights", {at(0.2f, 0.5f), at(0.2f, 0.7f)}, 0, false, true, false, true},
    {"two points at different heights while rising",
     {at(0.2f, 0.5f), at(0.2f, 0.7f)},
     1,
     false,
     true,
     false,
     true},
    {"three points", {at(0, 0.5f), at(0.1f, 0.5f), at(0.2f, 0.5f)}, 0, false, false, false, false},
};

TEST_F(MoverTest, ContactRules) {
  for (const auto& k : kMover) {
    SCOPED_TRACE(k.name);
    rb->setVelocity({0, k.vy});
    for (bool stay : {false, true}) {
      // Ground, obstacle and parent are cleared before each callback, so Stay cannot pass on what
      // Enter left behind.
      mover->isGround = false;
      mover->ObjCan = {};
      mover->transform().setParent(nullptr);
      if (stay)
        mover->onCollisionStay2D(hit(*floor, k.points));
      else
        mover->onCollisionEnter2D(hit(*floor, k.points));
      EXPECT_EQ(mover->isGround, stay ? k.stayGround : k.enterGround) << (stay ? "stay" : "enter");
      EXPECT_EQ(mover->ObjCan.get() == floor, stay ? k.stayObstacle : k.enterObstacle)
          << (stay ? "stay" : "enter");
      // It rides on whatever it grounds on, snow included.
      EXPECT_EQ(mover->transform().parent() == &floor->transform(), mover->isGround);
    }
  }
  mover->isGround = false;
  // This point grounds the mover in the first table row; with false as the third argument of hit
  // it must not.
  mover->onCollisionEnter2D(hit(*floor, {at(0, 0.5f)}, false));
  EXPECT_FALSE(mover->isGround);
}

TEST_F(MoverTest, HoldingSpaceJumpsOnceAndTheNextJumpNeedsANewPressAndGround) {
  mover->onCollisionEnter2D(hit(*floor, {at(0, 0.5f)}));
  Input::keyEvent(Key::Space, true);
  w.frame(0.02f);
  EXPECT_EQ(rb->velocity(), Vec2(0, 8));
  EXPECT_FALSE(mover->isGround);
  // Speed and ground are put back by hand, so the held key is all that can stop a second jump.
  rb->setVelocity({});
  mover->isGround = true;
  w.frame(0.02f);  // still held
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  // The release gets a frame of its own so that the next press counts as new. Only the missing
  // ground then prevents the jump.
  Input::keyEvent(Key::Space, false);
  w.frame(0.02f);
  mover->isGround = false;
  Input::keyEvent(Key::Space, true);
  w.frame(0.02f);  // a new press, but in the air
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
}

TEST_F(MoverTest, MovesAlongTheSurfaceAtTwoUnitsPerSecondAndRespectsTheObstacle) {
  w.clock.smoothDt = 0.1f;
  mover->isGround = true;
  // directionMove acts as the surface normal: (-0.6, 0.8) turned a quarter clockwise is (0.8,
  // 0.6). At 2 units per second for 0.1 s the step is 0.2 long, giving (0.16, 0.12).
  mover->directionMove = {-0.6f, 0.8f};
  Vec3 p0 = mover->transform().position();
  mover->Movement({1, 0});
  Vec3 d = mover->transform().position() - p0;
  EXPECT_NEAR(d.x, 0.8f * 2 * 0.1f, 1e-5f);
  EXPECT_NEAR(d.y, 0.6f * 2 * 0.1f, 1e-5f);

  GameObject& wall = w.createObject("wall");
  // The wall lies to the left, so input -1 is blocked. Input +1 leads away from it and also clears
  // ObjCan.
  wall.transform().setPosition({-3, 0, 0});
  mover->ObjCan = &wall;
  p0 = mover->transform().position();
  mover->Movement({-1, 0});
  EXPECT_EQ(mover->transform().position(), p0);
  mover->Movement({1, 0});
  EXPECT_EQ(mover->ObjCan.get(), nullptr);
}

TEST_F(MoverTest, WalkingOffAPlatformKeepsItRidingThatPlatform) {
  GameObject& platform = w.createObject("platform");
  mover->onCollisionEnter2D(hit(platform, {at(0, 0.5f)}));
  // Exit changes neither the parent nor isGround, so moving the platform to x 5 carries the mover
  // along.
  mover->onCollisionExit2D(hit(platform, {}));
  EXPECT_EQ(mover->transform().parent(), &platform.transform());
  EXPECT_TRUE(mover->isGround);
  platform.transform().setPosition({5, 0, 0});
  EXPECT_EQ(mover->transform().position().x, 5.f);
  // Until it grounds on something else.
  mover->onCollisionEnter2D(hit(*floor, {at(5, 0.5f)}));
  EXPECT_EQ(mover->transform().parent(), &floor->transform());
}

}  // namespace
