// The characters in a small physics scene: landing, walking, walls, jumping, snow, hazards.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Input.hpp"
#include "tests/characters/CharacterRig.hpp"

using namespace engine;
using rig::Character;

namespace {

// Flat ground with its top at y = 0, from x = -20 to 20.
GameObject& box(World& w, const char* name, Vec3 centre, Vec2 size, const char* tag = nullptr,
                bool trigger = false) {
  // The position is the box's centre, so its top lies at centre.y + size.y / 2: the ground at -0.5
  // with height 1 has its top at y = 0.
  GameObject& g = w.createObject(name);
  if (tag) g.setTag(tag);
  g.transform().setPosition(centre);
  auto& c = g.addComponent<BoxCollider2D>();
  c.setSize(size);
  c.setTrigger(trigger);
  return g;
}

template <class C>
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    rig::resetStatics();
    Input::reset();
    installPhysics(w);
    installAnimation(w);
    // Has to follow resetStatics(), which clears this flag; it makes the character under test the
    // steered one.
    InputManager::fire = rig::Traits<C>::fire;
    ground = &box(w, "ground", {0, -0.5f, 0}, {40, 1});
    ch = std::make_unique<Character<C>>(w, Vec3{0, 1.5f, 0});
    ch->rb.setFixedRotation(true);
    ch->rb.setAllowSleep(false);
    // The tests' numbers rest on this size: standing on y = 0 puts the centre at y = 0.5, and each
    // side is 0.25 from the centre.
    ch->col.setSize({0.5f, 1});
    w.clock.smoothDt = 0.02f;
  }
  // Runs while the world still exists, so resetStatics() can also undo a time scale that a death
  // left at 0.
  void TearDown() override {
    Input::reset();
    rig::resetStatics();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      w.frame(0.02f);
      w.clock.smoothDt = 0.02f;  // keep the kinematic step exact
    }
  }

  // Declared before ch, so it is destroyed after it: the Character holds references to objects of
  // this world.
  World w;
  GameObject* ground = nullptr;
  std::unique_ptr<Character<C>> ch;
};

using Both = ::testing::Types<FireController, IceController>;
TYPED_TEST_SUITE(SceneTest, Both);

TYPED_TEST(SceneTest, LandsRidesTheGroundAndKeepsARevivalPointAboveIt) {
  auto& c = *this->ch;
  this->run(60);
  EXPECT_TRUE(c.ctl.ground);
  EXPECT_EQ(c.ctl.MoveDirection, Vec2(0, 1));
  EXPECT_EQ(c.obj.transform().parent(), &this->ground->transform());
  EXPECT_NEAR(c.pos().y, 0.5f, 0.05f);
  EXPECT_NEAR(c.ctl.hs.y, 1.f, 0.05f);
}

TYPED_TEST(SceneTest, WalksAtThreeUnitsPerSecondAndStopsAtAWall) {
  auto& c = *this->ch;
  this->run(60);
  const float x0 = c.pos().x;
  c.right.PressDown();
  this->run(50);
  EXPECT_NEAR(c.pos().x - x0, 3.f, 0.1f);

  // The near face is 2 - 0.5 = 1.5 ahead; less the capsule's 0.25, the centre can advance 1.25
  // more.
  GameObject& wall = box(this->w, "wall", {c.pos().x + 2, 1, 0}, {1, 4});
  this->run(100);
  EXPECT_NEAR(c.pos().x, x0 + 3 + 1.25f, 0.1f);  // against the wall's face
  EXPECT_EQ(c.ctl.ObjCan.get(), &wall) << "the wall is the obstacle";
  c.right.Release();
  c.left.PressDown();
  this->run(10);
  // It rested at about x0 + 4.25; 10 frames at 3 units a second would take it 0.6 back, so passing
  // x0 + 4 shows the wall no longer holds it.
  EXPECT_LT(c.pos().x, x0 + 4.f);
}

TYPED_TEST(SceneTest, HeldJumpLeavesTheGroundOnceAndLandsAgain) {
  auto& c = *this->ch;
  this->run(60);
  c.jump.PressDown();
  this->run(2);
  EXPECT_GT(c.rb.velocity().y, 5.f);
  EXPECT_EQ(c.obj.transform().parent(), nullptr);
  this->run(100);
  EXPECT_TRUE(c.ctl.ground);
  EXPECT_NEAR(c.pos().y, 0.5f, 0.05f);
  EXPECT_LT(c.rb.velocity().y, 0.2f);  // still held: no second jump
}

TYPED_TEST(SceneTest, SnowSpeedAndNoJumpWhileOnIt) {
  // Snow speeds the fire character up and slows the ice one down, from the usual 3.
  constexpr float cold = rig::Traits<TypeParam>::fire ? 5.f : 1.f;
  auto& c = *this->ch;
  box(this->w, "snow", {0, 0.05f, 0}, {6, 0.1f}, "snow");
  this->run(60);
  EXPECT_EQ(c.ctl.playerSpeed, cold);
  EXPECT_FALSE(rig::Traits<TypeParam>::canJump());
  EXPECT_EQ(c.obj.transform().parent(), nullptr);  // never rides snow
}

TYPED_TEST(SceneTest, BlackPoolKillsAndTheDeathAnimationEndsTheLife) {
  constexpr bool fire = rig::Traits<TypeParam>::fire;
  auto& c = *this->ch;
  InputManager::IM = &this->w.createObject("level").template addComponent<InputManager>();
  box(this->w, "pool", {2, 0.5f, 0}, {1, 1}, "black", true);
  this->run(60);
  c.right.PressDown();
  // One frame at a time, so the position is checked where death struck. The cap of 100 frames is 2
  // s, ample for the 1.25 units to the pool.
  for (int i = 0; i < 100 && !c.dead(); ++i) this->run(1);
  ASSERT_TRUE(c.dead());
  EXPECT_NEAR(c.pos().x, 2 - 0.5f - 0.25f, 0.1f);  // at the pool's edge
  EXPECT_FALSE(c.col.enabled());
  EXPECT_TRUE(c.rb.isKinematic());
  EXPECT_EQ(Time::timeScale(), 1.f);
  this->run(30);  // the death clip (0.5 s) ends with pDie
  EXPECT_EQ(c.anim.currentState(), "Die");
  // The end of the death clip stops time for the fire character only.
  EXPECT_EQ(Time::timeScale(), fire ? 0.f : 1.f);
  // The static outlives this test's world, so it must not keep referring to an object in it.
  InputManager::IM = {};
}

TYPED_TEST(SceneTest, RidesAMovingPlatform) {
  auto& c = *this->ch;
  GameObject& lift = box(this->w, "lift", {0, 0.25f, 0}, {4, 0.5f});
  lift.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
  this->run(60);
  ASSERT_EQ(c.obj.transform().parent(), &lift.transform());
  const float x0 = c.pos().x;
  // No button is held, so the 25 * 0.02 = 0.5 units can come only from being carried by the
  // platform.
  for (int i = 0; i < 25; ++i) {
    lift.transform().translate({0.02f, 0, 0});
    this->run(1);
  }
  EXPECT_NEAR(c.pos().x - x0, 0.5f, 0.02f);
}

TYPED_TEST(SceneTest, MeltedSnowDoesNotTakeTheCharacterAlong) {
  auto& c = *this->ch;
  GameObject& snow = box(this->w, "snow", {0, 0.1f, 0}, {4, 0.2f}, "snow");
  this->run(60);
  // Proves the snow contact had begun; otherwise the later return to 3 would show nothing.
  ASSERT_NE(c.ctl.playerSpeed, 3.f);
  // Deactivating an object also deactivates its children, so a character parented to the snow
  // would vanish with it.
  snow.setActive(false);  // melted by a beam
  this->run(30);
  EXPECT_TRUE(c.obj.activeInHierarchy());
  EXPECT_NEAR(c.pos().y, 0.5f, 0.05f);  // fell onto the ground below
  EXPECT_EQ(c.ctl.playerSpeed, 3.f);    // the contact ended with the snow
  EXPECT_TRUE(rig::Traits<TypeParam>::canJump());
}

}  // namespace
