// The machine both characters share: contact analysis, movement, jumping, surfaces, death, revival.
// Contacts are handed to the handlers as the physics layer reports them, with exact heights.
#include "characters/CharacterMachine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/characters/CharacterRig.hpp"

using namespace engine;
using rig::at;
using rig::Character;
using rig::hit;

namespace {

// Gives each test a fresh world holding one character of type C and a bare floor object. The
// static state is reset before and after, because the controllers' flags outlive any single world.
template <class C>
class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    rig::resetStatics();
    InputManager::fire = rig::Traits<C>::fire;  // this character is the steered one
    ch = std::make_unique<Character<C>>(w);
    floor = &w.createObject("floor");
    // Tests begin after this frame, with the component references filled in and movement and
    // jumping allowed.
    w.frame(0.02f);  // start-up
  }
  void TearDown() override { rig::resetStatics(); }

  // Declared before ch so that it is destroyed after it: the character is built on objects of this
  // world.
  World w;
  std::unique_ptr<Character<C>> ch;
  GameObject* floor = nullptr;
};

using Both = ::testing::Types<FireController, IceController>;
// Every TYPED_TEST below runs once with FireController and once with IceController; where the two
// differ, the test picks its expectation through rig::Traits.
TYPED_TEST_SUITE(CharacterTest, Both);

TYPED_TEST(CharacterTest, StartUpArmsMovementButLeavesDieAlone) {
  auto& c = *this->ch;
  EXPECT_TRUE(rig::Traits<TypeParam>::canMove());
  EXPECT_TRUE(rig::Traits<TypeParam>::canJump());
  EXPECT_EQ(c.ctl.rb.get(), &c.rb);
  EXPECT_EQ(c.ctl.col.get(), &c.col);
  EXPECT_EQ(c.ctl.anim.get(), &c.anim);

  // A death left over from the previous level stays set through the next level's start-up.
  World next;
  // Set before the character is built, so both its construction and its first frame have to leave
  // the flag alone.
  rig::Traits<TypeParam>::die() = true;
  Character<TypeParam> again(next);
  next.frame(0.02f);
  EXPECT_TRUE(rig::Traits<TypeParam>::die());
}

// ---- first contact ------------------------------------------------------------------------------

struct ContactCase {
  const char* name;
  std::vector<ContactPoint2D> points;
  bool enabled;
  // Expected results. Both false means the contact is ignored; no row expects both to be true.
  bool ground, obstacle;
};

// The character stands at y = 1.
const ContactCase kFirstContact[] = {
    {"one point below, floor normal", {at(0, 0.5f)}, true, true, false},
    {"one point below, wall normal +x", {at(0.3f, 0.5f, {1, 0})}, true, false, true},
    {"one point below, wall normal -x", {at(-0.3f, 0.5f, {-1, 0})}, true, false, true},
    {"one point below, steep but not vertical", {at(0, 0.5f, {0.9999f, 0.0141f})}, true, true, false},
    {"one point at own height", {at(0, 1.f)}, true, false, false},
    {"one point above (a wall higher up)", {at(0.3f, 1.5f, {-1, 0})}, true, false, false},
    {"two level points below", {at(-0.2f, 0.5f), at(0.2f, 0.5f)}, true, true, false},
    {"two level points above", {at(-0.2f, 1.5f), at(0.2f, 1.5f)}, true, false, false},
    {"two points at different heights", {at(0.3f, 0.5f), at(0.3f, 0.50001f)}, true, false, true},
    {"two points at different heights above", {at(0.3f, 1.2f), at(0.3f, 1.6f)}, true, false, true},
    {"three points", {at(-0.2f, 0.5f), at(0, 0.5f), at(0.2f, 0.5f)}, true, false, false},
    {"no points", {}, true, false, false},
    {"disabled contact", {at(0, 0.5f)}, false, false, false},
};

// The rows pin down exact comparisons. Heights of 0.5 and 0.50001 count as different and make an
// obstacle, even above the character, while a normal of (0.9999, 0.0141) is still ground because
// it is not fully horizontal. Three points decide nothing.
TYPED_TEST(CharacterTest, FirstContactDecidesGroundOrObstacle) {
  for (const auto& k : kFirstContact) {
    SCOPED_TRACE(k.name);
    auto& c = this->ch->ctl;
    // One character serves all rows, so whatever the previous row left behind is cleared before
    // the next contact.
    c.ground = false;
    c.ObjCan = {};
    c.MoveDirection = {};
    c.transform().setParent(nullptr);
    c.onCollisionEnter2D(hit(*this->floor, k.points, k.enabled));
    EXPECT_EQ(c.ground, k.ground);
    EXPECT_EQ(c.ObjCan.get() == this->floor, k.obstacle);
    EXPECT_EQ(c.transform().parent() == &this->floor->transform(), k.ground);  // grounding rides along
    // The normal is compared only where the contact grounds the character; the first point's
    // normal is the one kept.
    if (k.ground) {
      EXPECT_EQ(c.MoveDirection, k.points[0].normal);
    }
  }
}

// ---- continuing contact -------------------------------------------------------------------------

struct StayCase {
  const char* name;
  std::vector<ContactPoint2D> points;
  // Upward velocity when the contact is reported. The rows show 0.1 still grounding and 0.5 no
  // longer doing so.
  float vy;
  // Whether the contact updates hs, the place the character is revived at.
  bool ground, obstacle, revivalPoint;
};

// The character is at y = 1 here too. A single point below stores a revival point even when it is
// a wall or the character is rising. Two level points store one only when they ground it, and turn
// into an obstacle while it rises, whether below or above. Points at different heights, an
// obstacle at first contact, are ignored here.
const StayCase kStay[] = {
    {"one point below, resting", {at(0.25f, 0.5f)}, 0, true, false, true},
    {"one point below, rising", {at(0.25f, 0.5f)}, 0.5f, false, false, true},
    {"one point below, rising just at the limit", {at(0.25f, 0.5f)}, 0.1f, true, false, true},
    {"one point below, wall", {at(0.25f, 0.5f, {-1, 0})}, 0, false, true, true},
    {"one point below, wall while rising", {at(0.25f, 0.5f, {-1, 0})}, 1, false, false, true},
    {"one point above", {at(0.25f, 1.5f)}, 0, false, false, false},
    {"two points at different heights", {at(0.3f, 0.5f), at(0.3f, 0.6f)}, 0, false, false, false},
    {"two level points below", {at(0.25f, 0.5f), at(0.5f, 0.5f)}, 0, true, false, true},
    {"two level points while rising", {at(0.25f, 0.5f), at(0.5f, 0.5f)}, 0.5f, false, true, false},
    {"two level points above while rising", {at(0.25f, 1.5f), at(0.5f, 1.5f)}, 0.5f, false, true, false},
    {"two level points above", {at(0.25f, 1.5f), at(0.5f, 1.5f)}, 0, false, false, false},
};

TYPED_TEST(CharacterTest, ContinuingContactGroundsBlocksAndKeepsTheRevivalPoint) {
  for (const auto& k : kStay) {
    SCOPED_TRACE(k.name);
    auto& c = this->ch->ctl;
    c.ground = false;
    c.ObjCan = {};
    // A marker no row can produce, so an untouched hs can be told from a newly written one.
    c.hs = {9, 9, 9};
    this->ch->rb.setVelocity({0, k.vy});
    c.onCollisionStay2D(hit(*this->floor, k.points));
    EXPECT_EQ(c.ground, k.ground);
    EXPECT_EQ(c.ObjCan.get() == this->floor, k.obstacle);
    // The revival point lies one unit above the first contact point: (0.25, 0.5) gives (0.25, 1.5,
    // 0).
    EXPECT_EQ(c.hs, k.revivalPoint ? Vec3(k.points[0].point.x, k.points[0].point.y + 1, 0) : Vec3(9, 9, 9));
  }
}

// ---- differences between the two characters ----------------------------------------------------

struct TagCase {
  const char* tag;
  bool fireRides, iceRides;  // grounding at first contact makes it a child
  bool fireStays, iceStays;  // the continuing-contact analysis looks at it
};

// Riding and staying are separate decisions. Snow and Finish ground both characters but carry
// neither. In continuing contact each character skips the surfaces that kill it: watter for fire,
// Fire for ice, and black for both, although the first contact may still attach it to them.
const TagCase kTags[] = {
    {"Untagged", true, true, true, true}, {"snow", false, false, true, true},
    {"freeze", true, true, true, true},   {"Finish", false, false, true, true},
    {"watter", true, false, false, true}, {"Fire", true, true, true, false},
    {"black", true, true, false, false},  {"Player", true, true, true, true},
};

TYPED_TEST(CharacterTest, WhatEachCharacterRidesOnAndSkips) {
  constexpr bool fire = rig::Traits<TypeParam>::fire;
  for (const auto& k : kTags) {
    SCOPED_TRACE(k.tag);
    auto& c = this->ch->ctl;
    GameObject& other = this->w.createObject(k.tag);
    other.setTag(k.tag);
    c.transform().setParent(nullptr);
    c.ground = false;
    c.onCollisionEnter2D(hit(other, {at(0, 0.5f)}));
    // First contact grounds on every tag in the table, including those the character does not
    // ride.
    EXPECT_TRUE(c.ground);
    EXPECT_EQ(c.transform().parent() == &other.transform(), fire ? k.fireRides : k.iceRides);

    // Undoes the first contact, so that the next expectation depends on the stay handler alone.
    c.transform().setParent(nullptr);
    c.ground = false;
    c.onCollisionStay2D(hit(other, {at(0, 0.5f)}));
    EXPECT_EQ(c.ground, fire ? k.fireStays : k.iceStays);
  }
}

TYPED_TEST(CharacterTest, BoxIsNeverGroundedOnByTheAnalysisButCanBeJumpedFrom) {
  constexpr bool fire = rig::Traits<TypeParam>::fire;
  auto& c = this->ch->ctl;
  GameObject& box = this->w.createObject("box");
  box.setTag("box");
  // An unusual direction and a jump pose are planted here: the direction must survive both
  // contacts, and the pose must be cleared by grounding on the box.
  c.MoveDirection = {0.6f, 0.8f};
  this->ch->animHead.setBool("isJumpUp", true);

  c.onCollisionEnter2D(hit(box, {at(0, 0.5f)}));
  EXPECT_EQ(c.ground, !fire);  // the ice character tests boxes at first contact
  c.ground = false;
  c.onCollisionStay2D(hit(box, {at(0, 0.5f)}));
  EXPECT_EQ(c.ground, fire);  // the fire character on every step of contact

  // Neither rides, and the surface normal stays that of the last real ground.
  EXPECT_EQ(c.transform().parent(), nullptr);
  EXPECT_EQ(c.MoveDirection, Vec2(0.6f, 0.8f));
  EXPECT_FALSE(this->ch->animHead.getBool("isJumpUp"));
  EXPECT_EQ(c.ObjCan.get(), nullptr);

  // A box beside (contact at own height) is no ground.
  c.ground = false;
  // Both handlers get the side contact, since each character tests boxes in a different one.
  c.onCollisionEnter2D(hit(box, {at(0.3f, 1.f)}));
  c.onCollisionStay2D(hit(box, {at(0.3f, 1.f)}));
  EXPECT_FALSE(c.ground);
}

TYPED_TEST(CharacterTest, SnowAndFrozenGroundChangeSpeedAndForbidJumps) {
  // The same surfaces speed the fire character up from the default 3 to 5 and slow the ice
  // character down to 1.
  constexpr float cold = rig::Traits<TypeParam>::fire ? 5.0f : 1.0f;
  for (const char* tag : {"snow", "freeze"}) {
    SCOPED_TRACE(tag);
    auto& c = this->ch->ctl;
    // Different from the default 3, so the check after leaving can tell a reset to the default
    // from a restored earlier speed.
    c.playerSpeed = 4.0f;  // a speed set in the scene
    GameObject& cold_ = this->w.createObject(tag);
    cold_.setTag(tag);
    // A disabled contact or a side contact still counts as touching it.
    c.onCollisionEnter2D(hit(cold_, {at(0.4f, 1.2f, {-1, 0})}, false));
    EXPECT_EQ(c.playerSpeed, cold);
    EXPECT_FALSE(rig::Traits<TypeParam>::canJump());

    // Allowed again by hand, so that the stay handler has to forbid the jump itself rather than
    // inherit the ban from first contact.
    rig::Traits<TypeParam>::canJump() = true;
    c.onCollisionStay2D(hit(cold_, {at(0, 0.5f)}));
    EXPECT_FALSE(rig::Traits<TypeParam>::canJump());

    c.onCollisionExit2D(hit(cold_, {}));
    EXPECT_EQ(c.playerSpeed, 3.0f);  // back to the default, not to the scene's 4.0
    EXPECT_TRUE(rig::Traits<TypeParam>::canJump());
  }
}

struct KillCase {
  const char* tag;
  bool killsFire, killsIce;
};
const KillCase kKills[] = {
    {"watter", true, false}, {"Fire", false, true},    {"black", true, true},
    {"snow", false, false},  {"Player", false, false}, {"PlayerIce", false, false},
};

// Covers the lethal tags and a few harmless ones, among them the characters' own, so touching the
// other character's trigger kills nobody.
TYPED_TEST(CharacterTest, WhichHazardKillsWhom) {
  constexpr bool fire = rig::Traits<TypeParam>::fire;
  for (const auto& k : kKills) {
    SCOPED_TRACE(k.tag);
    // Each row gets its own world and cleared statics, because a death would otherwise carry over
    // into the next row.
    World w;
    rig::resetStatics();
    Character<TypeParam> c(w);
    GameObject& hazard = w.createObject(k.tag);
    hazard.setTag(k.tag);
    auto& area = hazard.addComponent<BoxCollider2D>();
    area.setTrigger(true);
    w.frame(0.02f);
    c.ctl.onTriggerEnter2D(area);
    const bool dies = fire ? k.killsFire : k.killsIce;
    EXPECT_EQ(c.dead(), dies);
    // The collider and the head must switch off with the death flag, and must both stay on when
    // the character survives.
    EXPECT_EQ(c.col.enabled(), !dies);
    EXPECT_EQ(c.head.activeSelf(), !dies);
  }
}

// ---- movement -----------------------------------------------------------------------------------

TYPED_TEST(CharacterTest, MovementFollowsTheSurfaceAtTheSmoothedFrameDuration) {
  auto& c = this->ch->ctl;
  // A round step makes the distances easy to follow: speed 3 for 0.1 s is 0.3 units along the
  // surface.
  this->w.clock.smoothDt = 0.1f;
  const float s = c.playerSpeed;  // 3 by default
  EXPECT_EQ(s, 3.0f);

  c.ground = true;
  // Movement runs at right angles to this normal, along (0.8, 0.6), so a step to the right gives
  // 0.24 across and 0.18 up.
  c.MoveDirection = {-0.6f, 0.8f};  // a slope rising to the right
  Vec3 p0 = this->ch->pos();
  c.Movement({1, 0});
  Vec3 d = this->ch->pos() - p0;
  EXPECT_NEAR(d.x, 0.8f * s * 0.1f, 1e-5f);
  EXPECT_NEAR(d.y, 0.6f * s * 0.1f, 1e-5f);

  c.ground = false;  // in the air: straight sideways whatever the last surface was
  p0 = this->ch->pos();
  c.Movement({-1, 0});
  d = this->ch->pos() - p0;
  EXPECT_NEAR(d.x, -s * 0.1f, 1e-5f);
  EXPECT_EQ(d.y, 0.f);

  p0 = this->ch->pos();
  c.Movement({0, 0});
  EXPECT_EQ(this->ch->pos(), p0);
}

TYPED_TEST(CharacterTest, ObstacleRefusesMovementTowardsItAndIsClearedByMovingAway) {
  auto& c = this->ch->ctl;
  this->w.clock.smoothDt = 0.02f;
  GameObject& wall = this->w.createObject("wall");
  wall.transform().setPosition({1, 1, 0});
  // The point at 0.9 is just below the character's y = 1 and its normal is horizontal, which makes
  // the wall an obstacle and not ground.
  c.onCollisionEnter2D(hit(wall, {at(0.25f, 0.9f, {-1, 0})}));
  ASSERT_EQ(c.ObjCan.get(), &wall);

  Vec3 p0 = this->ch->pos();
  c.Movement({1, 0});
  EXPECT_EQ(this->ch->pos(), p0);
  EXPECT_EQ(c.ObjCan.get(), &wall);  // still pushing against it

  // Moving away both succeeds and forgets the obstacle; a refused step towards it must leave the
  // obstacle in place.
  c.Movement({-1, 0});
  EXPECT_LT(this->ch->pos().x, p0.x);
  EXPECT_EQ(c.ObjCan.get(), nullptr);

  // An obstacle at exactly the same x counts as being to the right.
  wall.transform().setPosition({this->ch->pos().x, 3, 0});
  // Set directly, because only the side test matters here. The wall's height of 3 shows that the
  // comparison uses x alone.
  c.ObjCan = &wall;
  p0 = this->ch->pos();
  c.Movement({1, 0});
  EXPECT_EQ(this->ch->pos(), p0);
  c.Movement({-1, 0});
  EXPECT_NE(this->ch->pos(), p0);
}

TYPED_TEST(CharacterTest, OnlyTheSteeredCharacterRunsAndItFacesWhereItRuns) {
  auto& c = *this->ch;
  c.right.PressDown();
  this->w.frame(0.02f);
  EXPECT_EQ(c.ctl.move, Vec2(1, 0));
  EXPECT_TRUE(c.animHead.getBool("isRun"));
  EXPECT_EQ(c.obj.transform().localScale().x, 1.f);

  c.right.Release();
  c.left.PressDown();
  this->w.frame(0.02f);
  EXPECT_EQ(c.ctl.move, Vec2(-1, 0));
  EXPECT_FALSE(c.ctl.faceRight);
  // Facing is shown by mirroring the object: the sign of its x scale follows the last direction
  // run.
  EXPECT_EQ(c.obj.transform().localScale().x, -1.f);

  // The other character is steered now: this one stands still, facing where it was.
  InputManager::fire = !rig::Traits<TypeParam>::fire;
  this->w.frame(0.02f);
  EXPECT_EQ(c.ctl.move, Vec2(0, 0));
  EXPECT_FALSE(c.animHead.getBool("isRun"));
  EXPECT_EQ(c.obj.transform().localScale().x, -1.f);

  // Steered again but not allowed to run (after a win): no movement.
  InputManager::fire = rig::Traits<TypeParam>::fire;
  // The right button was released but the left one is still held, so only this flag keeps the
  // character still.
  rig::Traits<TypeParam>::canMove() = false;
  this->w.frame(0.02f);
  EXPECT_EQ(c.ctl.move, Vec2(0, 0));
}

// ---- jumping ------------------------------------------------------------------------------------

TYPED_TEST(CharacterTest, TouchJumpNeedsASecondFrameAndReArmsOnlyAfterRelease) {
  auto& c = *this->ch;
  auto frame = [&] { this->w.frame(0.02f); };
  // A jump is recognised by its exact velocity, so the speed left from an earlier jump has to be
  // zeroed before looking for another one.
  auto jumpedNow = [&] { return c.rb.velocity() == Vec2(0, 6.5f); };
  c.ctl.ground = true;

  // A one-frame tap: PressedDown then Released, no jump.
  c.jump.PressDown();
  frame();
  c.jump.Release();
  frame();
  EXPECT_FALSE(jumpedNow());
  EXPECT_TRUE(c.ctl.ground);

  // Held: jumps on the second frame, once.
  c.jump.PressDown();
  frame();
  EXPECT_FALSE(jumpedNow());
  frame();
  EXPECT_TRUE(jumpedNow());
  EXPECT_FALSE(c.ctl.ground);
  EXPECT_FALSE(c.ctl.jumped);
  EXPECT_TRUE(c.animHead.getBool("isJumpUp"));
  EXPECT_FALSE(c.animHead.getBool("isRun"));
  EXPECT_EQ(audioJournal().back(), "jump");

  // Without this the first jump's velocity would still be there and would pass for a second jump.
  c.rb.setVelocity({});
  c.ctl.ground = true;  // landed, button still held
  frame();
  frame();
  EXPECT_FALSE(jumpedNow());

  // One frame must see the released button before it is pressed again; the new press then needs
  // its usual two frames.
  c.jump.Release();
  frame();
  c.jump.PressDown();
  frame();
  frame();
  EXPECT_TRUE(jumpedNow());
}

TYPED_TEST(CharacterTest, HeldUpArrowJumpsAgainAsSoonAsGrounded) {
  auto& c = *this->ch;
  Input::keyEvent(Key::Up, true);
  this->w.frame(0.02f);  // not grounded: nothing, still armed
  EXPECT_EQ(c.rb.velocity(), Vec2(0, 0));
  // The key is never released between landings. Unlike the touch button, it needs no new press,
  // and each landing leads to a jump within one frame.
  for (int i = 0; i < 3; ++i) {
    c.rb.setVelocity({});
    c.ctl.ground = true;
    this->w.frame(0.02f);
    EXPECT_EQ(c.rb.velocity(), Vec2(0, 6.5f)) << "landing " << i;
  }
  Input::keyEvent(Key::Up, false);
  // Input state is global, so a key left down would steer the character of the next test.
  Input::reset();
}

TYPED_TEST(CharacterTest, JumpLeavesTheObjectRiddenOnAndZeroesSideways) {
  auto& c = *this->ch;
  GameObject& platform = this->w.createObject("platform");
  // Off the origin, so the character's local and world positions differ while it rides and a
  // detach that kept the local one would be noticed.
  platform.transform().setPosition({2, 0, 0});
  c.ctl.onCollisionEnter2D(hit(platform, {at(0, 0.5f)}));
  ASSERT_EQ(c.obj.transform().parent(), &platform.transform());
  // Sideways and downward speed are both present, so the result (0, 6.5) shows that the jump
  // replaces the velocity instead of adding to it.
  c.rb.setVelocity({1.5f, -2});
  const Vec3 before = c.pos();
  c.ctl.Jump();
  EXPECT_EQ(c.obj.transform().parent(), nullptr);
  EXPECT_EQ(c.pos(), before);
  EXPECT_EQ(c.rb.velocity(), Vec2(0, 6.5f));

  // Without ground nothing happens and the jump stays armed.
  c.rb.setVelocity({});
  // Armed by hand to show that a refused jump does not use up the request.
  c.ctl.jumped = true;
  c.ctl.Jump();
  EXPECT_EQ(c.rb.velocity(), Vec2(0, 0));
  EXPECT_TRUE(c.ctl.jumped);
}

TYPED_TEST(CharacterTest, FallingWhileSteeredShowsTheFallPoseAndGroundingClearsIt) {
  auto& c = *this->ch;
  c.rb.setVelocity({0, -0.5f});
  this->w.frame(0.02f);
  EXPECT_TRUE(c.animHead.getBool("isJumpDown"));
  // Two level points below with no upward speed ground the character, and that has to end the fall
  // pose.
  c.ctl.onCollisionStay2D(hit(*this->floor, {at(0, 0.5f), at(0.1f, 0.5f)}));
  EXPECT_FALSE(c.animHead.getBool("isJumpDown"));
}

// ---- leaving a contact --------------------------------------------------------------------------

TYPED_TEST(CharacterTest, EndOfContactDetachesFromTheRiddenObjectButKeepsGround) {
  auto& c = *this->ch;
  GameObject& platform = this->w.createObject("platform");
  c.ctl.onCollisionEnter2D(hit(platform, {at(0, 0.5f)}));
  // Set by hand, since no frame with a held button runs here, to show that the end of contact
  // stops the run pose.
  c.animHead.setBool("isRun", true);
  c.ctl.onCollisionExit2D(hit(platform, {}));
  EXPECT_EQ(c.obj.transform().parent(), nullptr);
  EXPECT_FALSE(c.animHead.getBool("isRun"));
  EXPECT_TRUE(c.ctl.ground);  // one jump in the air after walking off a ledge

  // Leaving something else keeps the ride; leaving the obstacle clears it.
  GameObject& wall = this->w.createObject("wall");
  c.ctl.onCollisionEnter2D(hit(platform, {at(0, 0.5f)}));
  // The wall becomes the obstacle without grounding, so the character stays a child of the
  // platform and both links exist at once.
  c.ctl.onCollisionEnter2D(hit(wall, {at(0.2f, 0.8f, {-1, 0})}));
  c.ctl.onCollisionExit2D(hit(wall, {}));
  EXPECT_EQ(c.obj.transform().parent(), &platform.transform());
  EXPECT_EQ(c.ctl.ObjCan.get(), nullptr);

  // A disabled end of contact does not detach.
  c.ctl.onCollisionExit2D(hit(platform, {}, false));
  EXPECT_EQ(c.obj.transform().parent(), &platform.transform());
}

// ---- death and revival --------------------------------------------------------------------------

TYPED_TEST(CharacterTest, DeathSwitchesTheCharacterOffAndRevivalBringsItBackAtItsLastFoothold) {
  constexpr bool fire = rig::Traits<TypeParam>::fire;
  auto& c = *this->ch;
  // Stores the foothold: a contact at (2.5, 0.5) gives the revival point (2.5, 1.5) checked below.
  c.ctl.onCollisionStay2D(hit(*this->floor, {at(2.5f, 0.5f)}));
  c.obj.transform().setParent(nullptr);
  // Death happens far from the foothold, so revival in place would fail the position check.
  c.obj.transform().setPosition({7, 4, 0});
  GameObject& hazard = this->w.createObject("black");
  hazard.setTag("black");
  auto& area = hazard.addComponent<BoxCollider2D>();
  area.setTrigger(true);
  c.ctl.onTriggerEnter2D(area);

  EXPECT_TRUE(c.dead());
  EXPECT_FALSE(rig::Traits<TypeParam>::canMove());
  EXPECT_FALSE(rig::Traits<TypeParam>::canJump());
  EXPECT_FALSE(c.animHead.enabled());
  EXPECT_FALSE(c.head.activeSelf());
  EXPECT_FALSE(c.sang.activeSelf());
  EXPECT_EQ(c.body.activeSelf(), !fire);  // the ice character has no body part to hide
  EXPECT_EQ(c.animBody.enabled(), !fire);
  EXPECT_TRUE(c.anim.getBool("isDie"));
  EXPECT_FALSE(c.col.enabled());
  EXPECT_TRUE(c.rb.isKinematic());
  // The body is kinematic now, so this small upward velocity is all that moves it while the death
  // animation plays.
  EXPECT_EQ(c.rb.velocity(), Vec2(0, 0.1f));
  EXPECT_EQ(audioJournal().back(), "die");

  // Dead: no input, no new contacts.
  c.right.PressDown();
  this->w.frame(0.02f);
  EXPECT_EQ(c.ctl.move, Vec2(0, 0));
  // Cleared first, since otherwise a contact that is ignored could not be told from one that
  // grounds.
  c.ctl.ground = false;
  c.ctl.onCollisionEnter2D(hit(*this->floor, {at(7, 3.5f)}));
  EXPECT_FALSE(c.ctl.ground);

  // Time is stopped as it is after the fire character's death, to show that hoisinh() starts it
  // again.
  Time::setTimeScale(0);
  c.ctl.hoisinh();
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(c.go.activeSelf());
  EXPECT_EQ(c.pos(), Vec3(2.5f, 1.5f, 0));
  EXPECT_TRUE(c.head.activeSelf());
  EXPECT_TRUE(c.sang.activeSelf());
  EXPECT_TRUE(c.body.activeSelf());
  EXPECT_TRUE(c.animHead.enabled());
  EXPECT_FALSE(c.anim.getBool("isDie"));
  EXPECT_EQ(c.anim.currentState(), fire ? "FireIdle" : "IceIdle");
  EXPECT_FALSE(c.dead());
  EXPECT_TRUE(rig::Traits<TypeParam>::canMove());
  EXPECT_TRUE(rig::Traits<TypeParam>::canJump());
  EXPECT_TRUE(c.col.enabled());
  EXPECT_FALSE(c.rb.isKinematic());
  EXPECT_EQ(c.rb.velocity(), Vec2(0, 0));
}

// With no contact handled yet, hs still has its zero default, and revival uses it as it stands.
TYPED_TEST(CharacterTest, RevivalBeforeAnyFootholdGoesToTheOrigin) {
  auto& c = *this->ch;
  c.obj.transform().setPosition({5, 5, 0});
  c.ctl.hoisinh();
  EXPECT_EQ(c.pos(), Vec3(0, 0, 0));
}

TYPED_TEST(CharacterTest, DeathAnimationEndCallsTheLevelControllerAndOnlyTheFireStopsTheGame) {
  constexpr bool fire = rig::Traits<TypeParam>::fire;
  auto& c = *this->ch;
  // Without a level controller nothing else happens.
  InputManager::IM = {};
  c.ctl.pDie();
  EXPECT_EQ(Time::timeScale(), 1.f);

  World& w = this->w;
  InputManager::IM = &w.createObject("level").addComponent<InputManager>();
  // Called by name, which also checks that pDie is registered under the name the animation event
  // uses.
  ASSERT_TRUE(c.ctl.call("pDie"));  // as the animation event calls it
  EXPECT_EQ(Time::timeScale(), fire ? 0.f : 1.f);
  // IM is static and would outlast this world's level controller, so it is emptied before the
  // world goes away.
  InputManager::IM = {};
}

TYPED_TEST(CharacterTest, VictoryAnimationEndShowsThePanelOnlyForFire) {
  constexpr bool fire = rig::Traits<TypeParam>::fire;
  auto& c = *this->ch;
  c.anim.setBool("isVic", true);
  ASSERT_TRUE(c.ctl.call("pVic"));
  EXPECT_FALSE(c.anim.getBool("isVic"));
  EXPECT_EQ(c.popVic.activeSelf(), fire);
  // The ice character's victory only ends its own animation; the panel and the stopped clock come
  // from the fire character, so they are not triggered twice.
  EXPECT_EQ(Time::timeScale(), fire ? 0.f : 1.f);
}

TYPED_TEST(CharacterTest, MissingSceneReferencesAreReportedOnceAndNeverLeaveADeathHalfDone) {
  auto& c = *this->ch;
  std::vector<std::string> lines;
  // The receiver holds a reference to lines, so it has to be removed before this function returns.
  int id = addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  c.ctl.animHead = {};
  c.ctl.head = {};
  c.ctl.audioDie = {};
  c.ctl.Go = {};
  c.ctl.btnD = {};
  Input::keyEvent(Key::Right, true);  // the arrow key still steers without the button
  // Several frames run so that a report repeated every frame would push the counts below above
  // one.
  for (int i = 0; i < 3; ++i) this->w.frame(0.02f);
  Input::keyEvent(Key::Right, false);
  EXPECT_EQ(c.ctl.move, Vec2(1, 0));

  GameObject& water = this->w.createObject("pool");
  water.setTag("black");
  c.ctl.onTriggerEnter2D(water.addComponent<BoxCollider2D>());
  // The missing head, animator and sound must not cut the death short: the collider and body still
  // have to change state, and revival has to undo both.
  EXPECT_TRUE(c.dead());
  EXPECT_FALSE(c.col.enabled());
  EXPECT_TRUE(c.rb.isKinematic());
  c.ctl.hoisinh();
  EXPECT_FALSE(c.dead());
  EXPECT_TRUE(c.col.enabled());
  EXPECT_FALSE(c.rb.isKinematic());
  removeLogReceiver(id);
  Input::reset();

  auto mentions = [&](const char* field) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      // The quotes are part of the search text, so a short name such as Go cannot match inside a
      // longer field name.
      return l.find(std::string("field '") + field + "'") != l.npos;
    });
  };
  for (const char* f : {"animHead", "head", "audioDie", "Go"}) EXPECT_EQ(mentions(f), 1) << f;
  EXPECT_EQ(mentions("btnD"), 1);
}

}  // namespace
