// The level camera: the target it picks (follow, drag, none), the clamp, and the glide.
#include "characters/cameraControll.hpp"

#include <gtest/gtest.h>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"
#include "level/InputManager.hpp"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    Input::reset();
    EventSystem::setSelected(nullptr);
    InputManager::fire = false;
    fire = &w.createObject("fire");
    fire->setTag("Player");
    ice = &w.createObject("ice");
    ice->setTag("PlayerIce");
    camObj = &w.createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->addComponent<Camera>();
    camObj->transform().setPosition({0, 0, -10});
    ctl = &camObj->addComponent<cameraControll>();
    control = &w.createObject("btnD");
    // This layer is what makes a selected element count as a control; a selected object on another
    // layer leaves the touch a drag of the level.
    control->setLayer(GameObject::kUiLayer);
  }
  // Input, the selection and the steering flag are shared by the whole process, so they are put
  // back for the next test.
  void TearDown() override {
    Input::reset();
    EventSystem::setSelected(nullptr);
    InputManager::fire = false;
  }
  void place(Vec3 f, Vec3 i) {
    fire->transform().setPosition(f);
    ice->transform().setPosition(i);
  }
  // Opens the clamp far beyond the positions used, so a test sees the target as picked. With the
  // default range x would be pinned to 0.
  void wide() {
    ctl->lowX = ctl->lowY = -100;
    ctl->highX = ctl->highY = 100;
  }
  // Holds an on-screen control: the pointer is down and a UI element is selected.
  void holdControl() {
    Input::pointerEvent({100, 600}, 1);
    EventSystem::setSelected(control);
  }
  Vec3 camPos() const { return camObj->transform().position(); }

  World w;
  // The world owns these objects; the pointers are good only as long as w lives.
  GameObject *fire = nullptr, *ice = nullptr, *camObj = nullptr, *control = nullptr;
  cameraControll* ctl = nullptr;
};

TEST_F(CameraTest, StartUpAimsAtTheSteeredCharacterAndKeepsItsOwnDepth) {
  place({3, 1, 0}, {-4, 2, 0});
  w.frame(0.02f);
  EXPECT_EQ(ctl->camDis, 10.f);
  EXPECT_EQ(ctl->Pfire.get(), fire);
  EXPECT_EQ(ctl->Pwater.get(), ice);
  EXPECT_EQ(ctl->cam.get(), camObj->getComponent<Camera>());
  EXPECT_EQ(ctl->targetCamPos.z, -10.f);
  // Ice is steered at process start; the target was then clamped into the default range.
  EXPECT_EQ(ctl->targetCamPos.x, 0.f);
  // The ice character's own y, just inside the default limit of 2. The midpoint of the two would
  // have given 1.5.
  EXPECT_EQ(ctl->targetCamPos.y, 2.f);
}

// The expected target has only x and y, since the camera's depth stays at -10 in each case.
struct FollowCase {
  const char* name;
  Vec3 fire, ice;
  bool fireSteered;
  Vec2 target;
};
// The midpoint is used while the two are less than 16 apart in x and less than 5 in y; at either
// limit the target is the steered character. For example, 15.99 apart gives 15.99 / 2 = 7.995,
// while 16 apart gives the steered one's own x.
const FollowCase kFollow[] = {
    {"close together: midpoint", {0, 0, 0}, {10, 2, 0}, false, {5, 1}},
    {"just under 16 apart", {0, 0, 0}, {15.99f, 0, 0}, true, {7.995f, 0}},
    {"16 apart: the steered ice", {0, 0, 0}, {16, 0, 0}, false, {16, 0}},
    {"16 apart: the steered fire", {0, 0, 0}, {-16, 0, 0}, true, {0, 0}},
    {"5 apart vertically", {2, 7, 0}, {2, 2, 0}, true, {2, 7}},
    {"4.9 apart vertically", {2, 7, 0}, {2, 2.1f, 0}, true, {2, 4.55f}},
};

TEST_F(CameraTest, HoldingAControlFollowsTheMidpointOrTheSteeredCharacter) {
  wide();
  // Lets the start-up aim happen first, so that the cases below test only the following.
  w.frame(0.02f);
  for (const auto& k : kFollow) {
    SCOPED_TRACE(k.name);
    InputManager::fire = k.fireSteered;
    place(k.fire, k.ice);
    holdControl();
    w.frame(0.02f);
    EXPECT_NEAR(ctl->targetCamPos.x, k.target.x, 1e-4f);
    EXPECT_NEAR(ctl->targetCamPos.y, k.target.y, 1e-4f);
    EXPECT_EQ(ctl->targetCamPos.z, -10.f);
  }
}

TEST_F(CameraTest, WithoutATouchTheTargetStaysWhileTheCharactersMove) {
  wide();
  ctl->smoothing = 2;
  place({0, 0, 0}, {4, 2, 0});
  w.frame(0.02f);
  holdControl();
  w.frame(0.02f);
  Input::pointerEvent({100, 600}, 0);
  EventSystem::setSelected(nullptr);
  // The midpoint reached while the control was held, (2, 1); from here on the characters run away
  // from it.
  const Vec3 target = ctl->targetCamPos;
  for (int i = 0; i < 400; ++i) {
    place({float(i), 0, 0}, {float(i) + 4, 2, 0});
    w.frame(0.02f);
  }
  EXPECT_EQ(ctl->targetCamPos, target);
  // Each step of 0.02 s at smoothing 2 leaves 96% of the distance, so after 400 steps practically
  // nothing of it remains.
  EXPECT_NEAR(camPos().x, target.x, 1e-3f);
  EXPECT_NEAR(camPos().y, target.y, 1e-3f);
}

TEST_F(CameraTest, EachStepCoversSmoothingTimesTheStepOfTheRemainingDistance) {
  wide();
  w.frame(0.02f);
  ctl->targetCamPos = {10, 0, -10};
  ctl->smoothing = 2;
  // fixedUpdate() is called directly below, so the step length is set by hand to make the
  // arithmetic certain.
  w.clock.fixedDt = 0.02f;
  const float x0 = camPos().x;
  ctl->fixedUpdate();
  EXPECT_NEAR(camPos().x - x0, 0.04f * 10, 1e-5f);
  ctl->fixedUpdate();
  // The first step covers 0.04 * 10 = 0.4 and leaves 9.6; the second adds 0.384, for 0.784. This
  // counts on the camera starting at x = 0, where both characters stand.
  EXPECT_NEAR(camPos().x, 0.4f + 0.04f * 9.6f, 1e-5f);

  // A large factor lands on the target, never beyond it.
  ctl->smoothing = 500;
  // Here the factor is 500 * 0.02 = 10, which without a cap at 1 would throw the camera far past
  // the target.
  ctl->fixedUpdate();
  EXPECT_EQ(camPos().x, 10.f);
}

TEST_F(CameraTest, SmoothingRampsToTwoIn67Frames) {
  ctl->smoothing = 0;
  for (int i = 0; i < 66; ++i) w.frame(0.02f);
  EXPECT_LT(ctl->smoothing, 2.f);
  w.frame(0.02f);
  EXPECT_EQ(ctl->smoothing, 2.f);
  // One more frame shows that the ramp holds at exactly 2 instead of climbing on.
  w.frame(0.02f);
  EXPECT_EQ(ctl->smoothing, 2.f);
}

struct ClampCase {
  const char* name;
  float lowX, highX, lowY, highY;
  Vec2 wanted, target;
};
// The empty range shows the order: x = 0 is raised to the low bound 6, then lowered to the high
// bound 4, and y goes 0, 3, 1. Clamping to the high bound first would end at (6, 3).
const ClampCase kClamp[] = {
    {"inside", -5, 5, -2, 2, {3, 1}, {3, 1}},
    {"beyond highX", -5, 5, -2, 2, {9, 0}, {5, 0}},
    {"below lowX", -5, 5, -2, 2, {-9, 0}, {-5, 0}},
    {"above highY", -5, 5, -2, 2, {0, 3}, {0, 2}},
    {"empty range ends at the high bound", 6, 4, 3, 1, {0, 0}, {4, 1}},
    {"scene defaults", 0, 0, -2, 2, {7, -7}, {0, -2}},
};

TEST_F(CameraTest, TheTargetIsClampedLowBoundFirst) {
  w.frame(0.02f);
  for (const auto& k : kClamp) {
    SCOPED_TRACE(k.name);
    ctl->lowX = k.lowX;
    ctl->highX = k.highX;
    ctl->lowY = k.lowY;
    ctl->highY = k.highY;
    // With no touch nothing picks a new target, so the step only clamps the one written here.
    ctl->targetCamPos = {k.wanted.x, k.wanted.y, -10};
    ctl->fixedUpdate();
    EXPECT_EQ(ctl->targetCamPos, Vec3(k.target.x, k.target.y, -10));
  }
}

TEST_F(CameraTest, DraggingTheLevelMovesTheTargetAgainstTheFinger) {
  wide();
  ctl->smoothing = 0;  // the camera stays put, so screen and world keep their relation
  w.frame(0.02f);
  Camera& cam = *camObj->getComponent<Camera>();
  const Vec3 target0 = ctl->targetCamPos;
  // The depth of 10 is the camera's distance from the plane z = 0, so both points lie on the level
  // itself.
  const Vec3 a = cam.screenToWorldPoint({400, 300, 10}), b = cam.screenToWorldPoint({500, 250, 10});

  Input::pointerEvent({400, 300}, 1);  // on the level: nothing selected
  w.frame(0.02f);
  // The press only records the grabbed point; the target moves once the pointer is away from it.
  EXPECT_EQ(ctl->targetCamPos, target0);
  Input::pointerEvent({500, 250}, -1);
  w.frame(0.02f);
  EXPECT_NEAR(ctl->targetCamPos.x, target0.x - (b.x - a.x), 1e-4f);
  EXPECT_NEAR(ctl->targetCamPos.y, target0.y - (b.y - a.y), 1e-4f);
  EXPECT_EQ(ctl->targetCamPos.z, -10.f);

  // A UI element that is not on the UI layer counts as the level.
  GameObject& sprite = w.createObject("sprite");
  EventSystem::setSelected(&sprite);
  const Vec3 t1 = ctl->targetCamPos;
  w.frame(0.02f);
  // The pointer is still held to the right of the grabbed point, so another step pushes the target
  // further left even though the finger did not move.
  EXPECT_LT(ctl->targetCamPos.x, t1.x);
}

TEST_F(CameraTest, ATouchDownInAFrameWithoutAPhysicsStepStillGrabsItsPoint) {
  wide();
  ctl->smoothing = 0;
  w.frame(0.02f);
  Camera& cam = *camObj->getComponent<Camera>();
  // An earlier touch somewhere else.
  Input::pointerEvent({100, 100}, 1);
  w.frame(0.02f);
  Input::pointerEvent({100, 100}, 0);
  w.frame(0.02f);
  // The frames above have ramped the smoothing up again, and a gliding camera would shift the
  // world point under the finger.
  ctl->smoothing = 0;

  Input::pointerEvent({600, 400}, 1);
  w.frame(0.005f);  // too short for a physics step
  // The grabbed point must be taken in the frame of the press, without waiting for a physics step.
  EXPECT_EQ(ctl->mouse1, cam.screenToWorldPoint({600, 400, 10}));
  const Vec3 t0 = ctl->targetCamPos;
  w.frame(0.02f);  // held still: no displacement
  // Had the point of the earlier touch at (100, 100) been kept, this step would have jumped the
  // target by the world distance between the two touches.
  EXPECT_NEAR(ctl->targetCamPos.x, t0.x, 1e-4f);
  EXPECT_NEAR(ctl->targetCamPos.y, t0.y, 1e-4f);
}

}  // namespace
