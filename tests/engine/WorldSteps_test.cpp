// The frame skips the steps a behaviour leaves empty; these cases check that no step that is not
// empty is ever skipped, whatever happens to the behaviours between and during passes.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

std::vector<std::string>* notes = nullptr;

// Overrides only the late step.
class LateOnly : public Behaviour {
 public:
  void lateUpdate() override { notes->push_back(gameObject().name() + ".late"); }
};

// Overrides only the physics step; on its first one it adds a second one to another object.
class FixedOnly : public Behaviour {
 public:
  bool spawn = false;
  void fixedUpdate() override {
    notes->push_back(gameObject().name() + ".fixed");
    if (spawn) {
      spawn = false;
      gameObject().world().createObject("child").addComponent<FixedOnly>();
    }
  }
};

// Overrides only update(); destroys the object named "victim" when asked.
class Killer : public Behaviour {
 public:
  bool kill = false;
  void update() override {
    if (kill && World::current().find("victim")) World::current().destroy(*World::current().find("victim"));
    kill = false;
  }
};

class WorldStepsTest : public ::testing::Test {
 protected:
  void SetUp() override { notes = &got; }
  void TearDown() override { notes = nullptr; }
  std::vector<std::string> take() { return std::exchange(got, {}); }
  std::vector<std::string> got;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(WorldStepsTest, StepsThatAreNotEmptyRunEveryFrame) {
  World w;
  w.createObject("a").addComponent<LateOnly>();
  w.createObject("b").addComponent<FixedOnly>();
  for (int i = 0; i < 3; ++i) {
    w.frame(0.02f);
    EXPECT_EQ(take(), (Lines{"b.fixed", "a.late"})) << "frame " << i + 1;
  }
}

TEST_F(WorldStepsTest, BehavioursAddedDuringAPassJoinFromTheNextFrame) {
  World w;
  w.createObject("parent").addComponent<FixedOnly>().spawn = true;
  w.frame(0.02f);
  EXPECT_EQ(take(), (Lines{"parent.fixed"}));
  w.frame(0.02f);  // the child starts in this frame
  EXPECT_EQ(take(), (Lines{"parent.fixed", "child.fixed"}));
}

TEST_F(WorldStepsTest, DisabledAndDestroyedBehavioursDropOutAndReEnabledOnesComeBack) {
  World w;
  auto& late = w.createObject("late").addComponent<LateOnly>();
  w.createObject("victim").addComponent<LateOnly>();
  auto& killer = w.createObject("killer").addComponent<Killer>();
  w.frame(0.02f);
  EXPECT_EQ(take(), (Lines{"late.late", "victim.late"}));
  late.setEnabled(false);
  killer.kill = true;
  w.frame(0.02f);  // destroyed in update: no late step any more, freed at the end of the frame
  EXPECT_EQ(take(), Lines{});
  late.setEnabled(true);
  w.frame(0.02f);
  EXPECT_EQ(take(), (Lines{"late.late"}));
}
