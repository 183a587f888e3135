// The first level's how-to-play hint: shown at the start, faded out once both characters have
// moved (not before, and not while the game is paused), and only in the first level.
#include "level/ControlsHint.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"
#include "localisation/GameTexts.hpp"
#include "tests/levels/LevelWorld.hpp"

using namespace engine;

namespace {

// Returns the first hint in the order of allObjects, or null when the world has none. Callers use
// both answers: level 1 must give a hint, the other levels must give null.
ControlsHint* findHint(World& w) {
  for (GameObject* g : w.allObjects())
    if (auto* h = g->getComponent<ControlsHint>()) return h;
  return nullptr;
}

// The hint of a small world: two tagged characters, two lines and a box at half alpha.
class HintTest : public ::testing::Test {
 protected:
  // The references and fadeTime are filled in before the single frame at the end, so the hint's
  // first frame already finds both tagged characters, its texts and its box.
  void SetUp() override {
    setLogToStderr(false);
    fire = &w.createObject("fire");
    fire->setTag("Player");
    ice = &w.createObject("ice");
    ice->setTag("PlayerIce");
    GameObject& box = w.createObject("Hint");
    hint = &box.addComponent<ControlsHint>();
    hint->backing = &box.addComponent<Image>();
    // Half alpha lets the tests tell scaling from overwriting: at hint alpha 0.6 the box must show
    // 0.5 * 0.6 = 0.3, not 0.6.
    hint->backing->color = {0, 0, 0, 0.5f};
    hint->keysText = &w.createObject("Keys", &box).addComponent<Text>();
    hint->touchText = &w.createObject("Touch", &box).addComponent<Text>();
    hint->fadeTime = 0.5f;
    w.frame(0.02f);
  }
  // The time scale outlives the world, so a test that ends paused would freeze the ones after it.
  void TearDown() override {
    Time::setTimeScale(1);
    setLogToStderr(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(0.02f);
  }
  World w;
  GameObject *fire = nullptr, *ice = nullptr;
  ControlsHint* hint = nullptr;
};

TEST_F(HintTest, StartsShownWithTheTableTexts) {
  EXPECT_EQ(hint->keysText->text, GameTexts::get("hint.keys", GameTexts::kEnglish));
  EXPECT_EQ(hint->touchText->text, GameTexts::get("hint.touch", GameTexts::kEnglish));
  EXPECT_EQ(hint->alpha, 1.f);
  EXPECT_EQ(hint->keysText->color.a, 1.f);
  EXPECT_EQ(hint->backing->color.a, 0.5f);
}

// The offsets are added to each character's starting position. The characters are placed directly,
// without input, so the hint has nothing but positions to go by.
struct MoveCase {
  const char* name;
  Vec3 fireBy, iceBy;
  bool fades;
};

class HintMoves : public HintTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(HintMoves, FadesOnlyOnceBothCharactersHaveMoved) {
  const MoveCase& c = GetParam();
  fire->transform().setPosition(fire->transform().position() + c.fireBy);
  ice->transform().setPosition(ice->transform().position() + c.iceBy);
  frames(10);  // 0.2 s of the 0.5 s fade
  if (!c.fades) {
    EXPECT_EQ(hint->alpha, 1.f);
    EXPECT_TRUE(hint->gameObject().activeSelf());
    return;
  }
  // 0.2 s of 0.5 s takes 0.4 off the alpha and leaves 0.6. One frame is worth 0.02 / 0.5 = 0.04,
  // so a fade that is a frame early or late falls outside the tolerance.
  EXPECT_NEAR(hint->alpha, 0.6f, 0.021f);
  EXPECT_NEAR(hint->keysText->color.a, hint->alpha, 1e-6);
  EXPECT_NEAR(hint->touchText->color.a, hint->alpha, 1e-6);
  EXPECT_NEAR(hint->backing->color.a, 0.5f * hint->alpha, 1e-6);
  // Thirty frames make 0.6 s, past the end of the fade, by when the hint must have switched its
  // own object off.
  frames(20);
  EXPECT_EQ(hint->alpha, 0.f);
  EXPECT_FALSE(hint->gameObject().activeSelf());
}

// The cases put the distance that counts between 0.3 and 0.6, and show that going up counts as
// well as going sideways.
INSTANTIATE_TEST_SUITE_P(Cases, HintMoves,
                         ::testing::Values(MoveCase{"Neither", {}, {}, false},
                                           MoveCase{"OnlyFire", {2, 0, 0}, {}, false},
                                           MoveCase{"OnlyIce", {}, {-2, 0, 0}, false},
                                           MoveCase{"BothANudge", {0.3f, 0, 0}, {0, 0.3f, 0}, false},
                                           MoveCase{"BothWalked", {1, 0, 0}, {-1, 0, 0}, true},
                                           MoveCase{"OneJumpedOneWalked", {0, 1, 0}, {0.6f, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintTest, AMoveThatComesBackStillCountsAndAPauseHoldsTheFade) {
  Vec3 start = fire->transform().position();
  fire->transform().setPosition(start + Vec3{3, 0, 0});
  // A frame has to run while fire is 3 units away, or the hint would never see the trip.
  frames(1);
  fire->transform().setPosition(start);
  ice->transform().setPosition(ice->transform().position() + Vec3{0, 2, 0});
  Time::setTimeScale(0);
  // Ice is moved just before the pause, so its move is noticed while game time stands still: the
  // flags are set but the alpha must not drop.
  frames(30);
  EXPECT_TRUE(hint->fireMoved && hint->iceMoved);
  EXPECT_EQ(hint->alpha, 1.f);
  Time::setTimeScale(1);
  frames(30);
  EXPECT_FALSE(hint->gameObject().activeSelf());
}

// Level 1 as played: the ice character is steered first, then a swap (Tab) hands over to fire.
TEST(ControlsHintLevel, ShowsInTheFirstLevelUntilBothHaveWalked) {
  LevelWorld level("1");
  ASSERT_TRUE(level.loaded);
  level.frames(5);
  ControlsHint* hint = findHint(level.w);
  ASSERT_TRUE(hint);
  EXPECT_TRUE(hint->gameObject().activeInHierarchy());
  EXPECT_EQ(hint->gameObject().layer(), GameObject::kUiLayer);
  EXPECT_EQ(hint->alpha, 1.f);
  EXPECT_EQ(hint->keysText->text, GameTexts::get("hint.keys", GameTexts::kEnglish));
  EXPECT_EQ(hint->touchText->text, GameTexts::get("hint.touch", GameTexts::kEnglish));

  // 40 frames at 1/60 s hold the key for about 0.67 s, and the 30 after it give a wrongly started
  // fade time to show.
  level.hold(Key::Right, 40);
  level.frames(30);
  EXPECT_TRUE(hint->iceMoved);
  EXPECT_FALSE(hint->fireMoved);
  EXPECT_EQ(hint->alpha, 1.f) << "one character has not moved yet";

  level.hold(Key::Tab, 3);
  ASSERT_TRUE(InputManager::fire) << "the swap did not happen";
  level.hold(Key::Right, 40);
  EXPECT_TRUE(hint->fireMoved);
  EXPECT_LT(hint->alpha, 1.f);
  // The fade begins during fire's walk, so right after it the alpha must lie strictly between 0
  // and 1. The 60 frames that follow, one second, finish it.
  EXPECT_GT(hint->alpha, 0.f);
  level.frames(60);
  EXPECT_FALSE(hint->gameObject().activeInHierarchy());
}

TEST(ControlsHintLevel, IsNotInTheOtherLevels) {
  for (const char* scene : {"2", "3"}) {
    LevelWorld level(scene);
    ASSERT_TRUE(level.loaded) << scene;
    level.frames(2);
    EXPECT_EQ(findHint(level.w), nullptr) << "level " << scene;
    // Looks for the text itself too, which catches a copy of the hint's wording placed without the
    // component.
    for (GameObject* g : level.w.allObjects()) {
      if (auto* t = g->getComponent<Text>()) {
        EXPECT_NE(t->text, GameTexts::get("hint.keys", GameTexts::kEnglish)) << g->path();
      }
    }
  }
}

}  // namespace
