// The level lists and panel managers that scenes may use, in a world of code-built scenes: which
// scene each entry loads (by name, by index, the level's own), and the eight-entry list's locks.
#include <gtest/gtest.h>

#include <climits>

#include "app/GameRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"
#include "level/GameManagerDemo.hpp"
#include "menus/LoadingScenesControll.hpp"
#include "menus/easylevel.hpp"

using namespace engine;

namespace {

class LevelLists : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    game::registerAllClasses();
    std::vector<SceneEntry> build(12);
    build[0] = {"splash", ""};
    build[1] = {"lv0", ""};
    for (int i = 2; i <= 9; ++i) build[size_t(i)] = {std::to_string(i - 1), ""};
    build[11] = {"menu", ""};  // 10 is a gap
    w.setBuildList(build);
    w.setSceneBuilder([](World&, const SceneEntry&) { return true; });
    w.loadNow(1);
  }
  void TearDown() override {
    Time::setTimeScale(1);
    setLogToStderr(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(1.f / 60);
  }
  World w;
};

}  // namespace

TEST_F(LevelLists, EightEntryListLoadsItsLevelsByName) {
  // Plain function pointers, not member pointers: GCC 12's bounds check of a call through an
  // array of member-function pointers reads an unset stack slot as the index (a false "index out
  // of bounds" under the sanitizers, depending on what earlier tests left on the stack).
  using Op = void (*)(easylevel&);
  const Op ops[] = {[](easylevel& l) { l.level1(); }, [](easylevel& l) { l.level2(); },
                    [](easylevel& l) { l.level3(); }, [](easylevel& l) { l.level4(); },
                    [](easylevel& l) { l.level5(); }, [](easylevel& l) { l.level6(); },
                    [](easylevel& l) { l.level7(); }, [](easylevel& l) { l.level8(); }};
  for (int n = 1; n <= 8; ++n) {
    w.loadNow(1);
    auto& list = w.createObject("List").addComponent<easylevel>();
    ops[n - 1](list);
    frames(1);
    EXPECT_EQ(w.activeName(), std::to_string(n));
    EXPECT_EQ(w.activeIndex(), n + 1);
  }
  w.loadNow(1);
  w.createObject("List").addComponent<easylevel>().select("menu");
  frames(1);
  EXPECT_EQ(w.activeName(), "menu");
}

TEST_F(LevelLists, EightEntryListClosesEntriesPastLevelReached) {
  struct Case {
    std::optional<int> reached;
    int open;  // of 8, all interactive in the scene
  };
  const Case cases[] = {{std::nullopt, 1}, {0, 0}, {3, 3}, {8, 8}, {99, 8}, {INT_MIN, 0}, {INT_MAX, 8}};
  for (auto [reached, open] : cases) {
    Prefs::deleteAll();
    if (reached) Prefs::setInt("levelReached", *reached);
    GameObject& g = w.createObject("List");
    g.setActive(false);
    auto& list = g.addComponent<easylevel>();
    for (int i = 0; i < 8; ++i) list.levelbuttons.push_back(&w.createObject("B").addComponent<Button>());
    g.setActive(true);
    frames(1);
    int on = 0;
    for (auto& b : list.levelbuttons) on += b->interactable;
    EXPECT_EQ(on, open) << (reached ? *reached : -1);
    EXPECT_TRUE(list.levelbuttons[0]->interactable || open == 0);
  }
}

TEST_F(LevelLists, DemoReplayReloadsTheLevelByIndexOrThroughTheLoadingScreenByName) {
  for (bool withLoading : {false, true}) {
    w.loadNow(4);  // level "3"
    GameObject& loadingObject = w.createObject("Loading");
    loadingObject.setActive(false);
    auto& loading = loadingObject.addComponent<LoadingScenesControll>();
    GameObject& g = w.createObject("Manager");
    g.setActive(false);
    auto& m = g.addComponent<GameManagerDemo>();
    m.PausePanel = &w.createObject("Pause");
    m.nameMenu = "menu";
    if (withLoading) m._loading = &loading;
    g.setActive(true);
    frames(1);
    Ref<GameManagerDemo> before(&m);
    m.Replay();
    if (withLoading) {
      EXPECT_TRUE(loadingObject.activeSelf());
      EXPECT_EQ(loading.NextScenes, "3");
      EXPECT_EQ(Time::timeScale(), 0);
      frames(310);
    } else {
      frames(1);
    }
    EXPECT_FALSE(before.get()) << "the level was not loaded again";
    EXPECT_EQ(w.activeIndex(), 4) << withLoading;
    EXPECT_EQ(Time::timeScale(), 1);
  }
}

TEST_F(LevelLists, LoadingScreenWithoutASceneTriesAgainOnlyAfter150Seconds) {
  GameObject& g = w.createObject("Loading");
  auto& loading = g.addComponent<LoadingScenesControll>();
  frames(301);
  EXPECT_EQ(w.activeName(), "lv0");
  EXPECT_GT(loading.countTime, 140);
  EXPECT_LE(loading.countTime, 150);
}
