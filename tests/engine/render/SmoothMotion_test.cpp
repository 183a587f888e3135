// Drawing between physics steps: 50 steps a second and 60 frames a second leave every sixth frame
// without a step, and what only the steps move must still be drawn moving in that frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Renderers.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60, kSpeed = 3;  // units a second

// Moves its object in the physics step, as the character controllers walk.
class StepWalker : public Behaviour {
 public:
  void fixedUpdate() override { transform().translate({kSpeed * Time::fixedDeltaTime(), 0, 0}); }
};

// A kinematic body sliding right with a rider below it that has no body of its own, and a floating
// dynamic body walked right by its own physics-step code; a camera at the origin.
struct Movers {
  std::unique_ptr<World> w = std::make_unique<World>();
  GameObject *slider = nullptr, *rider = nullptr, *walker = nullptr;

  explicit Movers(bool keepMotion) {
    setLogToStderr(false);
    installPhysics(*w);
    w->setKeepStepMotion(keepMotion);
    GameObject& cam = w->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    Camera& c = cam.addComponent<Camera>();
    c.orthographicSize = 0.45f;
    c.background = {0, 0, 0, 1};
    slider = &w->createObject("Slider");
    slider->transform().setPosition({-0.5f, 0.2f, 0});
    auto& rb = slider->addComponent<Rigidbody2D>();
    rb.setBodyType(BodyType::Kinematic);
    rb.setVelocity({kSpeed, 0});
    slider->addComponent<BoxCollider2D>().setSize({0.1f, 0.1f});
    rider = &w->createObject("Rider", slider);
    rider->transform().setLocalPosition({0, -0.1f, 0});
    walker = &w->createObject("Walker");
    walker->transform().setPosition({-0.5f, -0.2f, 0});
    auto& wb = walker->addComponent<Rigidbody2D>();
    wb.setGravityScale(0);
    walker->addComponent<BoxCollider2D>().setSize({0.1f, 0.1f});
    walker->addComponent<StepWalker>();
  }
  std::vector<GameObject*> all() const { return {slider, rider, walker}; }
  // Where the painter puts an object this frame.
  Vec2 drawn(const GameObject& g) const {
    const Transform& t = g.transform();
    const StepMotion* m = w->stepMotion();
    return m ? m->correction(t, w->stepFraction()).apply(t.position().xy()) : t.position().xy();
  }
};

TEST(SmoothMotion, MoversAndWhatRidesOnThemAreDrawnMovingEveryFrameBetweenTheirStepPoses) {
  Movers s(true);
  struct Track {
    GameObject* g;
    float prevStep, lastStep, lastDrawn;
    int stills = 0, logicStills = 0;
  };
  std::vector<Track> tracks;
  for (GameObject* g : s.all()) {
    float x = g->transform().position().x;
    tracks.push_back({g, x, x, x});
  }
  for (int f = 1; f <= 60; ++f) {
    std::vector<float> before;
    for (auto& t : tracks) before.push_back(t.g->transform().position().x);
    s.w->frame(kFrame);
    for (size_t i = 0; i < tracks.size(); ++i) {
      Track& t = tracks[i];
      SCOPED_TRACE(t.g->name() + " frame " + std::to_string(f));
      const float x = t.g->transform().position().x;
      if (x != before[i]) {
        t.prevStep = t.lastStep;
        t.lastStep = x;
      } else {
        ++t.logicStills;
      }
      const Vec2 d = s.drawn(*t.g);
      EXPECT_FLOAT_EQ(d.y, t.g->transform().position().y);
      // Frame 1 has no step yet and frame 2 the first one: from frame 3 on there are two step
      // poses to draw between.
      if (f > 2) {
        EXPECT_GE(d.x, t.prevStep - 1e-5f);
        EXPECT_LE(d.x, t.lastStep + 1e-5f);
        if (d.x == t.lastDrawn) ++t.stills;
      }
      if (f > 3) {
        EXPECT_NEAR(d.x - t.lastDrawn, kSpeed * kFrame, 1e-4f) << "a frame's travel on";
      }
      t.lastDrawn = d.x;
    }
  }
  for (auto& t : tracks) {
    SCOPED_TRACE(t.g->name());
    EXPECT_EQ(t.logicStills, 10) << "the logic stands still in every sixth frame";
    EXPECT_EQ(t.stills, 0) << "the drawing never does, once it has two steps";
  }
}

// Drawing only: the same run with and without step motion kept (and drawn) ends bit for bit the same.
TEST(SmoothMotion, KeepingAndDrawingStepMotionChangesNoLogicPosition) {
  auto run = [](bool keep) {
    Movers s(keep);
    std::vector<Vec3> out;
    for (int f = 0; f < 45; ++f) {
      s.w->frame(f % 7 == 3 ? 0.05f : kFrame);  // some frames with two steps
      for (GameObject* g : s.all()) {
        s.drawn(*g);
        out.push_back(g->transform().position());
      }
    }
    return out;
  };
  std::vector<Vec3> with = run(true), without = run(false);
  ASSERT_EQ(with.size(), without.size());
  for (size_t i = 0; i < with.size(); ++i) EXPECT_EQ(with[i], without[i]) << i;
}

// A mover put somewhere by update() or between frames is drawn where it was put, not swept there.
TEST(SmoothMotion, AMoverPutSomewhereElseIsDrawnWhereItIs) {
  Movers s(true);
  for (int f = 0; f < 10; ++f) s.w->frame(kFrame);
  s.walker->transform().setPosition({5, 1, 0});
  EXPECT_EQ(s.drawn(*s.walker), (Vec2{5, 1}));
  s.w->frame(0.02f - s.w->clock.fixedAccumulator * 0.5f);  // one step, most of the way to the next
  const Vec2 d = s.drawn(*s.walker);
  EXPECT_GE(d.x, 5.f);
  EXPECT_NEAR(d.y, 1.f, 1e-6f);
  // Taken out of the steps (body and behaviour off): drawn where it is.
  s.walker->getComponent<Rigidbody2D>()->setEnabled(false);
  s.walker->getComponent<StepWalker>()->setEnabled(false);
  s.w->frame(kFrame);
  s.w->frame(kFrame);
  EXPECT_EQ(s.drawn(*s.walker), s.walker->transform().position().xy());
}

// Lands on the slider in a physics step, as a character takes what it stands on for its parent.
class Lander : public Behaviour {
 public:
  GameObject* onto = nullptr;
  int stepsLeft = 12;
  void fixedUpdate() override {
    if (--stepsLeft == 0) transform().setParent(&onto->transform(), true);
  }
};

// Re-parented in a step, a walker keeps a smooth drawn path: its own pace, then its own pace plus
// the slider's, and no jump at the change.
TEST(SmoothMotion, AWalkerThatLandsOnAMoverKeepsASmoothDrawnPath) {
  Movers s(true);
  s.walker->addComponent<Lander>().onto = s.slider;
  float last = s.drawn(*s.walker).x;
  for (int f = 1; f <= 40; ++f) {
    s.w->frame(kFrame);
    const float d = s.drawn(*s.walker).x;
    if (f > 3) {
      SCOPED_TRACE("frame " + std::to_string(f));
      EXPECT_GT(d - last, kSpeed * kFrame * 0.9f);
      EXPECT_LT(d - last, 2 * kSpeed * kFrame * 1.1f);
      if (f > 20) {
        EXPECT_NEAR(d - last, 2 * kSpeed * kFrame, 1e-4f);
      }
    }
    last = d;
  }
  EXPECT_EQ(s.walker->transform().parent(), &s.slider->transform());
}

// Turns its object in the physics step (degrees a second).
class StepTurner : public Behaviour {
 public:
  void fixedUpdate() override {
    transform().setRotation(transform().rotation() + 90 * Time::fixedDeltaTime());
  }
};

// A turning mover carries what hangs off it round on its arc: drawn at the arm's length from the
// pivot, a frame's turn further on every frame, and facing along the arm.
TEST(SmoothMotion, WhatHangsOffATurningMoverIsDrawnOnItsArc) {
  Movers s(true);
  GameObject& pivot = s.w->createObject("Pivot");
  pivot.transform().setPosition({0.3f, 0.1f, 0});
  pivot.transform().setLocalScale({2, 2, 1});  // the arm is 2 x 0.25 long in the world
  pivot.addComponent<StepTurner>();
  GameObject& arm = s.w->createObject("Arm", &pivot);
  arm.transform().setLocalPosition({0.25f, 0, 0});
  float last = 0;
  for (int f = 1; f <= 30; ++f) {
    s.w->frame(kFrame);
    SCOPED_TRACE("frame " + std::to_string(f));
    const Pose2 c = s.w->stepMotion()->correction(arm.transform(), s.w->stepFraction());
    const Vec2 d = c.apply(arm.transform().position().xy()) - Vec2{0.3f, 0.1f};
    EXPECT_NEAR(d.length(), 0.5f, 1e-5f);
    const float angle = std::atan2(d.y, d.x) * kRadToDeg;
    EXPECT_NEAR(arm.transform().rotation() + c.rot, angle, 1e-3f);
    if (f > 3) {
      EXPECT_NEAR(angle - last, 90 * kFrame, 1e-3f);
    }
    last = angle;
  }
}

// What the front end draws: the slider's rider, a 40 px sprite, lands on a new pixel column every
// frame with smooth motion, and stands still in the step-less frames without it.
TEST(SmoothMotion, TheFrontEndDrawsTheRiderOnANewColumnEveryFrame) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Resources::setAssetRoot(KF_SOURCE_DIR "/tests/fixtures/front");
  for (bool smooth : {true, false}) {
    SCOPED_TRACE(smooth ? "smooth" : "stepped");
    Movers s(false);
    s.slider->transform().setPosition({-0.5f, 0.2f, 0});
    SpriteRenderer& sr = s.rider->addComponent<SpriteRenderer>();
    sr.sprite = Resources::loadSprite("quads.png");
    sr.size = {0.4f, 0.4f};
    auto fe = FrontEnd::create(*s.w, {.headless = true, .width = 160, .height = 90, .smoothMotion = smooth});
    ASSERT_TRUE(fe);
    int last = -1, repeats = 0;
    for (int f = 1; f <= 24; ++f) {
      s.w->frame(kFrame);
      FrameCapture c = fe->capture();
      int left = -1;  // leftmost column of the sprite on its middle row
      for (int x = 0; x < c.width && left < 0; ++x)
        if (c.at(x, 35)[0] || c.at(x, 35)[1] || c.at(x, 35)[2]) left = x;
      ASSERT_GE(left, 0) << "frame " << f;
      if (f > 2 && left == last) ++repeats;
      last = left;
    }
    EXPECT_EQ(repeats, smooth ? 0 : 3);
  }
  Resources::setAssetRoot(KF_SOURCE_DIR "/assets");
}

}  // namespace
