// The small level-scene helpers: the title card that hides itself, the swap button's picture and
// the level-number label.
#include <gtest/gtest.h>

#include "app/GameRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"
#include "level/InputManager.hpp"
#include "level/changeImage.hpp"
#include "level/loadingEnable.hpp"
#include "menus/LevelNumberScript.hpp"

using namespace engine;

namespace {

// Steps single components in a small world built in code, without launching the game. Each test
// gets its own World and moves it on in frames of a sixtieth of a second. The steering flag, the
// time scale and the log switch are static and outlive a test, so the fixture puts them back to
// keep one test from changing the next.
class LevelHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    game::registerAllClasses();
    InputManager::fire = false;
  }
  void TearDown() override {
    InputManager::fire = false;
    Time::setTimeScale(1);
    setLogToStderr(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(1.f / 60);
  }
  World w;
};

}  // namespace

TEST_F(LevelHelpers, TitleCardHidesAfterTwoSecondsOfGameTime) {
  GameObject& card = w.createObject("Card");
  card.addComponent<loadingEnable>();
  // 115 frames are about 1.92 s, just short of the limit. The 120 paused frames must not count,
  // and the last 10 bring game time to about 2.08 s.
  frames(115);
  EXPECT_TRUE(card.activeSelf());
  // Paused, the card waits with the game.
  Time::setTimeScale(0);
  frames(120);
  EXPECT_TRUE(card.activeSelf());
  Time::setTimeScale(1);
  frames(10);
  EXPECT_FALSE(card.activeSelf());
}

TEST_F(LevelHelpers, SwapPictureFollowsTheSteeredCharacterNextFrame) {
  auto sprite = [](const char* name) {
    return Resources::spriteFromPixels(name, 1, 1, {255, 255, 255, 255});
  };
  GameObject& a = w.createObject("FirePicture");
  a.addComponent<Image>().sprite = sprite("fire");
  GameObject& b = w.createObject("IcePicture");
  b.addComponent<Image>().sprite = sprite("ice");
  GameObject& g = w.createObject("Swap");
  // The object stays inactive until both pictures are assigned, so the component first runs with
  // ima1 and ima2 set.
  g.setActive(false);
  g.addComponent<Image>();
  auto& c = g.addComponent<changeImage>();
  c.ima1 = a.getComponent<Image>();
  c.ima2 = b.getComponent<Image>();
  g.setActive(true);
  InputManager::fire = true;
  frames(2);
  EXPECT_EQ(g.getComponent<Image>()->sprite, a.getComponent<Image>()->sprite);
  InputManager::fire = false;
  frames(1);
  EXPECT_EQ(g.getComponent<Image>()->sprite, b.getComponent<Image>()->sprite);
}

TEST_F(LevelHelpers, LevelLabelShowsTheBuildIndex) {
  std::vector<SceneEntry> build(8);
  // The name "6" differs from the index 7 on purpose, so a label built from the scene's name would
  // fail.
  build[7] = {"6", ""};
  w.setBuildList(build);
  w.setSceneBuilder([](World& world, const SceneEntry&) {
    GameObject& g = world.createObject("LevelNumber");
    g.addComponent<Text>();
    g.addComponent<LevelNumberScript>();
    return true;
  });
  ASSERT_TRUE(w.loadNow(7));
  frames(1);
  EXPECT_EQ(w.findPath("LevelNumber")->getComponent<Text>()->text, "Level 7");
}
