// Diamonds and doors in a physics scene: the fire character walks over its diamonds into its door.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/ui/Ui.hpp"
#include "mechanisms/KCtext.hpp"
#include "mechanisms/KimCuong.hpp"
#include "mechanisms/OpenDoor.hpp"
#include "mechanisms/openDoorIce.hpp"
#include "tests/characters/CharacterRig.hpp"

using namespace engine;

namespace {

// Plays a short level with real physics, so the trigger calls come from bodies overlapping and not
// from the test. The helper makes the static trigger areas for the door and the diamonds, and the
// rig supplies a fire character steered by its buttons. The walk goes right through the closed
// door to the last red diamond, then back into the door and out on the far side.
GameObject& area(World& w, const char* name, Vec3 at, Vec2 size) {
  GameObject& g = w.createObject(name);
  g.transform().setPosition(at);
  auto& c = g.addComponent<BoxCollider2D>();
  c.setSize(size);
  c.setTrigger(true);
  return g;
}

TEST(LevelGoalTest, TheFireDoorOpensOnlyOnceTheWalkHasCollectedItsDiamonds) {
  setLogToStderr(false);
  rig::resetStatics();
  OpenDoor::openFire = openDoorIce::openIce = false;
  World w;
  installPhysics(w);
  InputManager::fire = true;
  KCtext& counter = w.createObject("counter").addComponent<KCtext>();
  for (auto f : {&KCtext::textBl, &KCtext::textRe, &KCtext::textWh})
    counter.*f = &w.createObject("text").addComponent<Text>();
  GameObject& ground = w.createObject("ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider2D>().setSize({40, 1});

  // Door first on the way, the last red diamond beyond it: walk through, come back.
  GameObject& door = area(w, "doorF", {2, 0.75f, 0}, {1, 1.5f});
  door.addComponent<Animator>();
  door.addComponent<OpenDoor>();
  auto diamond = [&](int index, float x) {
    GameObject& g = area(w, "diamond", {x, 0.5f, 0}, {0.4f, 0.4f});
    auto& d = g.addComponent<KimCuong>();
    d.index = index;
    d.audioDiamond = &g.addComponent<AudioSource>();
  };
  diamond(KCtext::kWhite, 1);
  diamond(KCtext::kRed, 4);
  diamond(KCtext::kBlue, 6);  // only the ice character could take it: fire ignores it

  rig::Character<FireController> fire(w, {0, 1.5f, 0});
  fire.rb.setFixedRotation(true);
  fire.rb.setAllowSleep(false);
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      w.frame(0.02f);
      w.clock.smoothDt = 0.02f;
    }
  };
  // 0.8 s for the character to drop onto the ground and for the diamonds to register.
  run(40);
  EXPECT_EQ(counter.kcRe, 1);
  EXPECT_EQ(counter.kcWh, 1);
  EXPECT_EQ(counter.kcBl, 1);

  fire.right.PressDown();
  bool openedOnTheWayOut = false;
  // Ends just past the blue diamond at x 6. The frame limit stops the loop when the character gets
  // stuck.
  while (fire.pos().x < 6.5f && w.frameCount() < 400) {
    run(1);
    // Sampled after every frame, because a door that opened on the way would have closed again by
    // the end of the walk.
    openedOnTheWayOut |= OpenDoor::openFire;
  }
  EXPECT_FALSE(openedOnTheWayOut);  // red was still missing
  EXPECT_TRUE(counter.whiteOK);
  EXPECT_TRUE(counter.redOK);
  EXPECT_EQ(counter.kcBl, 1);
  EXPECT_FALSE(OpenDoor::openFire);

  fire.right.Release();
  fire.left.PressDown();
  while (fire.pos().x > 2 && w.frameCount() < 800) run(1);
  fire.left.Release();
  // The door area spans x 1.5 to 2.5, so the character is still inside while these frames deliver
  // the stay call.
  run(3);
  EXPECT_TRUE(OpenDoor::openFire);
  EXPECT_TRUE(door.getComponent<Animator>()->getBool("isOpen"));
  EXPECT_FALSE(openDoorIce::openIce);  // one door never wins the level

  fire.left.PressDown();
  run(40);
  EXPECT_FALSE(OpenDoor::openFire);
  KCtext::textKC = {};
  rig::resetStatics();
}

}  // namespace
