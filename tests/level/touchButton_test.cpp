/*
 * Presses and releases the on-screen button between frames and checks the state it reports in each
 * one, and that sending the app to the background ends a press.
 */
#include "level/touchButton.hpp"

#include <gtest/gtest.h>

#include "engine/core/World.hpp"

namespace {

using BS = InputManager::ButtonState;

// Records the state during each frame's update, as other components would see it.
struct Probe : engine::Behaviour {
  touchButton* button = nullptr;
  std::vector<BS> seen;
  void update() override { seen.push_back(button->CurrentState); }
};

TEST(touchButton, StatesFollowThePressAcrossFrames) {
  engine::World w;
  auto& b = w.createObject("btn").addComponent<touchButton>();
  auto& probe = w.createObject("probe").addComponent<Probe>();  // updates after the button
  probe.button = &b;
  // This idle frame gives the leading None, so eight states answer seven script characters.
  w.frame(0.02f);
  const char* script = "XXX..X.";
  for (const char* p = script; *p; ++p) {
    if (*p == 'X')
      b.PressDown();
    else
      b.Release();
    w.frame(0.02f);
  }
  EXPECT_EQ(probe.seen, (std::vector<BS>{BS::None, BS::PressedDown, BS::Held, BS::Held, BS::Released,
                                         BS::None, BS::PressedDown, BS::Released}));
}

TEST(touchButton, GoingToTheBackgroundLetsGoResumingChangesNothing) {
  engine::World w;
  auto& b = w.createObject("btn").addComponent<touchButton>();
  w.frame(0.02f);
  b.PressDown();
  w.frame(0.02f);
  w.applicationPause(false);
  EXPECT_TRUE(b.pressedDown);
  w.applicationPause(true);
  EXPECT_FALSE(b.pressedDown);
  w.frame(0.02f);
  // The forced release still passes through Released, like a lifted finger.
  EXPECT_EQ(b.CurrentState, BS::Released);
}

}  // namespace
