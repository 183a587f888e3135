// The box switch and its timer: a timed switch drains its bar after release while its gate stays
// open, closes when the time is out, refills when pressed again, and a pause freezes all of it.
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "mechanisms/controllerRope2.hpp"
#include "tests/mechanisms/MechScene.hpp"

using engine::Vec3;

namespace {

class TimedSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.loaded);
    sw = &s.get<controllerRope2>("Switch");
    bar = sw->timeSlider.get();
    gate = &s.at("Gate").transform();
  }
  void TearDown() override { engine::Time::setTimeScale(1); }
  void press() { s.place("Box", {0, 0, 0}); }
  void release() { s.place("Box", {-20, 0, 0}); }
  Vec3 shut() const { return sw->pos1->transform().position(); }
  Vec3 open() const { return sw->pos2->transform().position(); }

  MechScene s{"timed_switch.json"};
  controllerRope2* sw = nullptr;
  engine::Slider* bar = nullptr;
  engine::Transform* gate = nullptr;
};

TEST_F(TimedSwitch, DrainsHoldsTheGateExpiresAndRefillsWhenPressedAgain) {
  s.frames(2);
  // The points were placed under the gate and the plate; they stay where they were put.
  EXPECT_EQ(shut(), (Vec3{5, 0, 0}));
  EXPECT_EQ(open(), (Vec3{5, 3, 0}));
  EXPECT_EQ(sw->t, 0.f);

  press();
  s.seconds(3.2f);  // 3 units at 1 unit a second, landing exactly
  EXPECT_TRUE(sw->down && sw->down3);
  EXPECT_EQ(gate->position(), open());
  EXPECT_EQ(open(), (Vec3{5, 3, 0})) << "a point under the gate rode along with it";
  EXPECT_EQ(s.pos("Switch/Plate"), sw->pos2nut->transform().position());
  EXPECT_EQ(sw->t, 2.f);
  EXPECT_EQ(bar->maxValue, 2.f);
  EXPECT_EQ(bar->value(), 2.f);

  release();
  s.seconds(1);
  EXPECT_FALSE(sw->down);
  EXPECT_NEAR(sw->t, 1, 0.05f);
  EXPECT_NEAR(bar->value(), sw->t, 1e-6f);
  EXPECT_EQ(gate->position(), open()) << "the gate is held while time is left";
  EXPECT_EQ(s.pos("Switch/Plate"), sw->pos1nut->transform().position()) << "the plate rises at once";

  s.seconds(1.5f);  // out of time half a second ago: the gate closes at 1 unit a second
  EXPECT_EQ(sw->t, 0.f);
  EXPECT_EQ(bar->value(), 0.f);
  EXPECT_NEAR(gate->position().y, 2.5f, 0.05f);

  press();
  s.frames(3);
  EXPECT_EQ(sw->t, 2.f) << "pressing again refills the bar";
  EXPECT_EQ(bar->value(), 2.f);
  float y = gate->position().y;
  s.seconds(0.25f);
  EXPECT_NEAR(gate->position().y, y + 0.25f, 1e-4f) << "and sends the gate back up";
}

// A pause (or the game-over panel) mid-drain: one countdown step a frame is started all the while,
// and resuming must go on from where the pause began, not run them all at once.
TEST_F(TimedSwitch, ATenSecondPauseMidDrainGoesOnFromWhereItStopped) {
  press();
  s.seconds(3.2f);
  release();
  s.seconds(1);
  float left = sw->t;
  Vec3 at = gate->position();
  ASSERT_GT(left, 0.5f);

  engine::Time::setTimeScale(0);
  s.seconds(10);
  EXPECT_EQ(sw->t, left);
  EXPECT_EQ(bar->value(), left);
  EXPECT_EQ(gate->position(), at);

  engine::Time::setTimeScale(1);
  s.frames(1);
  EXPECT_NEAR(sw->t, left - 1.f / 60, 1e-4f) << "the paused frames' countdown steps ran at once";
  EXPECT_EQ(gate->position(), at);
  s.seconds(left);
  EXPECT_EQ(sw->t, 0.f);
  EXPECT_NEAR(gate->position().y, at.y, 0.05f) << "the gate starts closing when the time is out";
  s.seconds(3.2f);
  EXPECT_EQ(gate->position(), shut());
}

TEST_F(TimedSwitch, NeverPressedShowsZeroFromTheSecondFrameAndKeepsTheGateShut) {
  s.frames(1);
  EXPECT_EQ(bar->value(), 1.f) << "the first countdown step runs in the second frame";
  gate->setPosition({5, 1, 0});  // a gate left off its rest point is stepped back
  s.frames(1);
  EXPECT_EQ(sw->t, 0.f);
  EXPECT_EQ(bar->value(), 0.f);
  EXPECT_NEAR(gate->position().y, 1 - 1.f / 60, 1e-5f);
  s.seconds(1.2f);
  EXPECT_EQ(gate->position(), shut());
}

TEST_F(TimedSwitch, NoOpenTimeClosesFromTheFrameAfterRelease) {
  sw->timeOpen = 0;
  press();
  s.seconds(1);
  ASSERT_GT(gate->position().y, 0.9f);
  release();
  // Frames run until the physics step that reports the box leaving; the gate holds in the frame
  // that sees the switch released and closes from the next.
  float held = gate->position().y;
  for (int i = 0; i < 10 && sw->down; ++i) {
    held = gate->position().y;
    s.frames(1);
  }
  ASSERT_FALSE(sw->down);
  EXPECT_EQ(gate->position().y, held) << "closing in the frame of release";
  s.frames(1);
  EXPECT_NEAR(gate->position().y, held - 1.f / 60, 1e-5f);
  EXPECT_EQ(sw->t, 0.f);
}

TEST_F(TimedSwitch, AMissingGateStopsTheStepWithoutACrash) {
  std::vector<std::string> lines;
  int id = engine::addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  sw->Rope = {};
  press();
  s.seconds(1);
  release();
  s.seconds(1);
  engine::removeLogReceiver(id);
  EXPECT_EQ(gate->position(), (Vec3{5, 0, 0}));
  int said = 0;
  for (auto& l : lines) said += l.find("Rope") != std::string::npos;
  EXPECT_EQ(said, 1) << "the empty field is reported once";
}

}  // namespace
