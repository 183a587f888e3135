// The road through the game's scenes, headless: splash, loading screen and home; a level's end to
// "MainMenu" and its loading screen home; the fifty-button list from "LevelPassed" and its reset;
// and the splash's fallback on a fixture build list.
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <set>

#include "tests/menus/MenuRun.hpp"

using menurun::Json;
using menurun::Result;
using menurun::Scratch;

namespace {

const std::string kFixtures = menurun::source("tests/fixtures/menus/");

std::string sceneOf(const Result& r) {
  return r.dump["scene"]["name"].get<std::string>();
}

}  // namespace

TEST(SceneFlow, SplashLeadsHomeAfterFiveSecondsOrAtATouch) {
  struct Case {
    int frames;
    const char* input;
    const char* scene;
  };
  // 60 frames a second: the loading screen fires in the frame that passes five seconds.
  const Case cases[] = {{295, "", "splash"}, {305, "", "lv0"}, {20, "10 click Canvas/Skip\n", "lv0"}};
  for (auto& c : cases) {
    Scratch s;
    Result r = menurun::run(s, {"--frames", std::to_string(c.frames)}, c.input, s.path("p"));
    ASSERT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(sceneOf(r), c.scene) << c.frames << " frames, input '" << c.input << "'";
    EXPECT_EQ(r.dump["timeScale"], 1.0);
    EXPECT_EQ(r.dump["statics"]["ConstantSdk"]["IDRewarded"], "");
    // The splash's keepers outlive it; the home adds none of its own.
    int managers = 0;
    for (auto& o : r.dump["objects"]) managers += o["path"] == "ADManager" || o["path"] == "AudioControl";
    EXPECT_EQ(managers, 2);
  }
}

TEST(SceneFlow, SplashFallbackOffersItsStartButtonAfterSevenSeconds) {
  struct Case {
    const char* build;
    int frames;
    const char* input;
    const char* scene;
    bool popup;
  };
  const Case cases[] = {
      {"build_bare.json", 3, "", "next", false},                               // no pop-up set: on at once
      {"build.json", 400, "100 click Canvas/Popup/Start\n", "splash", false},  // too early: nothing
      {"build.json", 425, "", "splash", true},                                 // offered at 7 s
      {"build.json", 440, "430 click Canvas/Popup/Start\n", "next", false},
  };
  for (auto& c : cases) {
    Scratch s;
    Result r = menurun::run(s, {"--build", kFixtures + c.build, "--frames", std::to_string(c.frames)},
                            c.input, s.path("p"));
    ASSERT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(sceneOf(r), c.scene) << c.build << " " << c.frames << " '" << c.input << "'";
    if (sceneOf(r) == "splash") {
      EXPECT_EQ(r.active("Canvas/Popup"), c.popup) << c.frames;
    }
  }
}

TEST(SceneFlow, FiftyButtonListOpensFromLevelPassed) {
  struct Case {
    std::optional<long long> passed;
    int interactive;
  };
  const Case cases[] = {{std::nullopt, 0}, {0, 0},  {3, 3},  {50, 50},
                        {51, 50},          {52, 0}, {-1, 0}, {INT_MIN, 0}};
  for (auto [passed, interactive] : cases) {
    Scratch s;
    std::string input = passed ? "1 pref LevelPassed " + std::to_string(*passed) + "\n" : "";
    Result r = menurun::run(s, {"--scene", "MainMenu", "--frames", "2"}, input, s.path("p"));
    ASSERT_EQ(r.code, 0) << r.said;
    int on = 0, firstOff = -1;
    for (int k = 2; k <= 51; ++k) {
      char path[40];
      std::snprintf(path, sizeof path, "Canvas/Levels/Level%02d", k);
      bool yes = r.field(path, "Button", "interactable").get<bool>();
      on += yes;
      if (!yes && firstOff < 0) firstOff = k;
      if (yes) {
        EXPECT_LT(firstOff, 0) << path << " is open after a closed one";
      }
    }
    EXPECT_EQ(on, interactive) << "LevelPassed " << (passed ? *passed : -999);
  }
}

TEST(SceneFlow, ResetAsksFirstThenErasesAndFlushesTheStore) {
  Scratch s;
  const std::string script =
      "1 pref LevelPassed 5\n1 pref saveScence 6\n"
      "3 click Canvas/Reset\n"
      "5 click Canvas/ConfirmReset/Frame/Yes\n";
  Result r = menurun::run(s, {"--scene", "MainMenu", "--frames", "8"}, script, s.path("p"));
  ASSERT_EQ(r.code, 0) << r.said;
  EXPECT_TRUE(r.dump["prefs"].empty()) << r.dump["prefs"];
  EXPECT_FALSE(r.field("Canvas/Levels/Level02", "Button", "interactable").get<bool>());
  EXPECT_FALSE(r.active("Canvas/ConfirmReset"));
  // Flushed at once: a launch after a crash finds nothing either.
  std::ifstream file(s.path("p"));
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str().find("LevelPassed"), std::string::npos) << text.str();
  // Only opening the confirmation erases nothing.
  Result asked = menurun::run(s, {"--scene", "MainMenu", "--frames", "8"},
                              "1 pref LevelPassed 5\n3 click Canvas/Reset\n", s.path("p2"));
  EXPECT_TRUE(asked.active("Canvas/ConfirmReset"));
  EXPECT_EQ(asked.pref("LevelPassed", 0), 5);
}

// The last level made so far, won by its replay: the next-level button ends the journey for now.
TEST(SceneFlow, ALevelsEndReachesMainMenuWhoseLoadingScreenLeadsHome) {
  std::set<int> built;
  {
    std::ifstream b(menurun::source("assets/build.json"));
    Json list = Json::parse(b);  // kept alive: a range over a temporary's member dangles
    for (auto& e : list["scenes"]) built.insert(e["index"].get<int>());
  }
  int level = -1, frames = 0;
  std::string replay;
  for (int n = 51; n >= 2 && level < 0; --n) {
    std::ifstream in(menurun::source("tests/replays/" + std::to_string(n) + "-win.txt"));
    if (!in || built.count(n + 1)) continue;
    std::stringstream text;
    text << in.rdbuf();
    replay = text.str();
    std::smatch m;
    if (std::regex_search(replay, m, std::regex(R"(#\s*frames\s+(\d+))"))) frames = std::stoi(m[1]);
    level = n;
  }
  ASSERT_GT(level, 0) << "no winning replay of a level without a built level after it";
  ASSERT_GT(frames, 0);
  const int next = frames + 1, menu = next + 70, home = menu + 10 + 310;
  std::string script = replay + "\n" + std::to_string(next) + " click Canvas/VictoryPanel/Frame/Next\n" +
                       std::to_string(menu + 10) + " click Canvas/Play\n";
  Scratch s;
  Result atMenu = menurun::run(s, {"--scene", std::to_string(level), "--frames", std::to_string(menu)},
                               script, s.path("p"));
  ASSERT_EQ(atMenu.code, 0) << atMenu.said;
  EXPECT_EQ(sceneOf(atMenu), "MainMenu");
  EXPECT_EQ(atMenu.pref("LevelPassed", 0), level);
  EXPECT_TRUE(atMenu.field("Canvas/Levels/Level02", "Button", "interactable").get<bool>());

  Result atHome = menurun::run(s, {"--scene", std::to_string(level), "--frames", std::to_string(home)},
                               script, s.path("p2"));
  ASSERT_EQ(atHome.code, 0) << atHome.said;
  EXPECT_EQ(sceneOf(atHome), "lv0");
  EXPECT_EQ(atHome.dump["timeScale"], 1.0) << "the loading screen left the game paused";
}

TEST(SceneFlow, PausePanelsEffectsSwitchFlipsTheSoundGroups) {
  Scratch s;
  const std::string pause = "2 key-down Escape\n3 key-up Escape\n";
  const char* effects = "Canvas/PausePanel/Frame/Effects";
  Result once =
      menurun::run(s, {"--scene", "1", "--frames", "10"}, pause + "5 click " + effects + "\n", s.path("p"));
  ASSERT_EQ(once.code, 0) << once.said;
  EXPECT_EQ(once.dump["statics"]["AudioControl"]["enbaleSound"], false);
  EXPECT_EQ(once.field(effects, "Image", "sprite"), "art/menus/btn_fx_off.png");
  Result twice = menurun::run(s, {"--scene", "1", "--frames", "10"},
                              pause + "5 click " + effects + "\n7 click " + effects + "\n", s.path("p"));
  EXPECT_EQ(twice.dump["statics"]["AudioControl"]["enbaleSound"], true);
  EXPECT_EQ(twice.field(effects, "Image", "sprite"), "art/menus/btn_fx_on.png");
}

TEST(SceneFlow, LoadingScreenCountsRealTimeAndRestartsWhenShownAgain) {
  struct Case {
    const char* what;
    const char* input;
    int frames;
    const char* scene;
  };
  // The demo scene's buttons show and hide its loading screen; "W" pauses the game behind it.
  const Case cases[] = {
      {"paused, 5 s", "2 key-down W\n3 key-up W\n5 click Canvas/Show\n", 312, "next"},
      {"paused, 4.9 s", "2 key-down W\n3 key-up W\n5 click Canvas/Show\n", 298, "demo"},
      {"hidden at 3 s, shown again", "5 click Canvas/Show\n185 click Canvas/Hide\n190 click Canvas/Show\n",
       440, "demo"},
      {"... and 5 s after that", "5 click Canvas/Show\n185 click Canvas/Hide\n190 click Canvas/Show\n", 500,
       "next"},
  };
  for (auto& c : cases) {
    Scratch s;
    Result r = menurun::run(
        s, {"--build", kFixtures + "build.json", "--scene", "demo", "--frames", std::to_string(c.frames)},
        c.input, s.path("p"));
    ASSERT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(sceneOf(r), c.scene) << c.what;
  }
}

TEST(SceneFlow, DemoPanelsAndTheMenusBackKey) {
  Scratch s;
  // Lose twice: the revival panel first, then the game-over panel.
  Result lose = menurun::run(s, {"--build", kFixtures + "build.json", "--scene", "demo", "--frames", "8"},
                             "2 key-down L\n3 key-up L\n5 key-down L\n6 key-up L\n", s.path("p"));
  ASSERT_EQ(lose.code, 0) << lose.said;
  EXPECT_TRUE(lose.active("Canvas/Lose"));
  EXPECT_FALSE(lose.active("Canvas/Revive"));
  EXPECT_EQ(lose.field("Manager", "GameManagerDemo", "countHS"), 1);
  EXPECT_EQ(lose.dump["timeScale"], 0.0);

  // Escape pauses, a second Escape goes home through the loading screen.
  Result home =
      menurun::run(s, {"--build", kFixtures + "build.json", "--scene", "demo", "--frames", "12"},
                   "2 key-down Escape\n3 key-up Escape\n6 key-down Escape\n7 key-up Escape\n", s.path("p"));
  EXPECT_TRUE(home.active("Canvas/Pause"));
  EXPECT_TRUE(home.active("Loading"));
  EXPECT_EQ(home.field("Loading", "LoadingScenesControll", "NextScenes"), "menu");

  // "MainMenu" has no quit panel: its back key quits.
  Result journeyEnd = menurun::run(s, {"--scene", "MainMenu", "--frames", "20"},
                                   "5 key-down Escape\n6 key-up Escape\n", s.path("p"));
  EXPECT_EQ(journeyEnd.dump["frame"], 5);

  // A menu with a quit panel shows it on every back key and never quits.
  Result menu =
      menurun::run(s, {"--build", kFixtures + "build.json", "--scene", "menu", "--frames", "20"},
                   "2 key-down Escape\n3 key-up Escape\n8 key-down Escape\n9 key-up Escape\n", s.path("p"));
  EXPECT_EQ(menu.dump["frame"], 20);
  EXPECT_TRUE(menu.active("Quit"));
}
