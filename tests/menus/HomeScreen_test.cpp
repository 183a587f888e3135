// The home screen "lv0" from a prepared store: which entries of both lists open, the back key,
// the sound switch across scenes and launches, and entering levels.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "tests/menus/MenuRun.hpp"

using menurun::Json;
using menurun::Result;
using menurun::Scratch;

namespace {

// Launches the real game for each case, plays a short input script into it and judges the dump
// left when the run ends. The helpers here turn a case's stored number into a script line and turn
// the dump's two object lists into one count of open entries. Progress is put in through script
// lines rather than by writing the store file. Runs in one test that are given the same store path
// share what was saved, and a new Scratch starts from an empty folder.
const char* kHome = "Home";

// How many entries of a list are open, checking each entry is either locked or open, and that the
// open ones are the first ones.
int openEntries(const Result& r, const char* locks, const char* buttons) {
  Json clock = r.field(kHome, "buttonStartGame", locks);
  Json level = r.field(kHome, "buttonStartGame", buttons);
  EXPECT_EQ(clock.size(), level.size());
  int open = 0;
  for (size_t i = 0; i < clock.size(); ++i) {
    // The list elements are object paths, which active() looks up in the dump. It answers false
    // for an absent path, so an entry with neither object shown fails below as "neither".
    bool locked = r.active(clock[i]), shown = r.active(level[i]);
    EXPECT_NE(locked, shown) << locks << "[" << i << "] is " << (locked ? "both" : "neither");
    if (shown) {
      // The count equals the index only while no earlier entry was closed. With entries 0, 1 and 3
      // open, the check at index 3 sees a count of 2 and fails.
      EXPECT_EQ(open, int(i)) << buttons << "[" << i << "] opened out of order";
      ++open;
    }
  }
  return open;
}

// An absent value gives an empty script, so the key is never set and the game meets a store
// without it. A value of 5 for saveScence gives "1 pref saveScence 5", applied at frame 1.
std::string prefLine(const char* key, std::optional<long long> v) {
  return v ? "1 pref " + std::string(key) + " " + std::to_string(*v) + "\n" : "";
}

struct Unlock {
  std::optional<long long> stored;  // none = the key is absent
  int open;
};

}  // namespace

TEST(HomeScreen, NormalEntriesOpenUpToTheHighestWonLevel) {
  // The expected count is the stored number less one, held between 0 and the list's 20 entries: 5
  // opens 4, 21 opens 20, and INT_MAX still opens 20. INT_MIN is here because taking one from it
  // does not fit in an int.
  const Unlock cases[] = {{std::nullopt, 0}, {2, 1}, {5, 4}, {21, 20}, {INT_MAX, 20}, {INT_MIN, 0}};
  for (auto [stored, open] : cases) {
    Scratch s;
    Result r =
        menurun::run(s, {"--scene", "lv0", "--frames", "2"}, prefLine("saveScence", stored), s.path("p"));
    ASSERT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(openEntries(r, "clock", "buttonLV"), open) << "saveScence " << (stored ? *stored : -1);
    // The two lists read separate keys, so progress in the Normal levels must leave the Easy list
    // fully locked.
    EXPECT_EQ(openEntries(r, "clockE", "buttonLVE"), 0);
  }
}

TEST(HomeScreen, EasyEntriesOpenFromTheFirstWonEasyLevelAndMarkForty) {
  struct Case {
    std::optional<long long> stored;
    int open;
    int marker;
  };
  // Here the count is the stored number less 21: 22 opens 1, 39 opens 18 and 50 opens 29. The
  // marker turns from 0 to 1 between 39 and 40.
  const Case cases[] = {{std::nullopt, 0, 0}, {21, 0, 0},  {22, 1, 0},     {39, 18, 0},
                        {40, 19, 1},          {50, 29, 1}, {INT_MIN, 0, 0}};
  for (auto [stored, open, marker] : cases) {
    Scratch s;
    Result r =
        menurun::run(s, {"--scene", "lv0", "--frames", "2"}, prefLine("saveScenceEasy", stored), s.path("p"));
    ASSERT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(openEntries(r, "clockE", "buttonLVE"), open) << "saveScenceEasy " << (stored ? *stored : -1);
    // The default of -1 matches no expected marker, so the home must really have stored 0 or 1; a
    // missing key fails.
    EXPECT_EQ(r.pref("OpenEasyModeRB", -1), marker);
  }
}

TEST(HomeScreen, BackKeyQuitsTheBareHomeAndClosesAnyPopup) {
  struct Case {
    const char* what;
    const char* before;  // input lines before the back key at frame 10
    bool quits;
  };
  const Case cases[] = {
      {"bare home", "", true},
      {"after Play", "3 click Canvas/Play\n", false},
      {"after Normal", "3 click Canvas/Bar/Modes\n5 click Canvas/PopSLM/Frame/Normal\n", false},
      {"after Easy", "3 click Canvas/Bar/Modes\n5 click Canvas/PopSLM/Frame/Easy\n", false},
      {"after coming soon", "3 click Canvas/Bar/Modes\n5 click Canvas/PopSLM/Frame/More\n", false},
  };
  for (auto& c : cases) {
    Scratch s;
    // The back key comes at frame 10, after the last preparing click at frame 5, so the pop-up is
    // already open when the key arrives.
    std::string script = std::string(c.before) + "10 key-down Escape\n11 key-up Escape\n";
    Result r = menurun::run(s, {"--scene", "lv0", "--frames", "30"}, script, s.path("p"));
    ASSERT_EQ(r.code, 0) << r.said;
    // The dump holds the frame at which the run stopped: 10 if the key quit the game, otherwise
    // the full 30.
    EXPECT_EQ(r.dump["frame"] == 10, c.quits) << c.what << ": ran " << r.dump["frame"] << " frames";
    EXPECT_EQ(r.logged("1"), c.quits) << c.what;
    for (const char* pop : {"Canvas/PopSLM", "Canvas/PopNormal", "Canvas/PopEasy", "Canvas/PopComingSoon"})
      EXPECT_FALSE(r.active(pop)) << c.what << ": " << pop << " still open";
    EXPECT_TRUE(r.field(kHome, "buttonStartGame", "Bg").get<bool>()) << c.what;
  }
  // The on-screen back button on the bare home only logs; over a pop-up the scene opened by itself
  // (the mode pop-up) it closes it.
  Scratch s;
  Result r = menurun::run(s, {"--scene", "lv0", "--frames", "30"}, "3 click Canvas/Bar/Back\n", s.path("p"));
  EXPECT_EQ(r.dump["frame"], 30);
  EXPECT_TRUE(r.logged("1"));
  Result modes = menurun::run(s, {"--scene", "lv0", "--frames", "30"},
                              "3 click Canvas/Bar/Modes\n6 click Canvas/Bar/Back\n", s.path("p"));
  EXPECT_FALSE(modes.logged("1"));
  EXPECT_FALSE(modes.active("Canvas/PopSLM"));
}

TEST(HomeScreen, QuittingAndClosingTheWindowFlushTheStore) {
  // Both ways of ending the run are held to the same result, since either could be a player's last
  // action.
  for (const char* how : {"10 key-down Escape\n", "10 close\n"}) {
    Scratch s;
    // The pref line stands for progress made in this run: only a flush puts it in the file.
    Result r = menurun::run(s, {"--scene", "lv0", "--frames", "60"},
                            std::string("2 pref LevelPassed 7\n") + how, s.path("p"));
    ASSERT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(r.dump["frame"], 10) << how;
    // The game process has ended by now, so this reads what really reached the disk and not a
    // value still held in memory.
    std::ifstream file(s.path("p"));
    std::stringstream text;
    text << file.rdbuf();
    // The newline is part of the search, so that a longer number such as 70 does not pass for 7.
    EXPECT_NE(text.str().find("LevelPassed=7\n"), std::string::npos) << how << text.str();
  }
}

TEST(HomeScreen, PagesTurnWithinTheirRange) {
  Scratch s;
  // The clicks sit on separate frames because each needs the panel or page that the one before it
  // brought up.
  const std::string script =
      "3 click Canvas/Bar/Modes\n5 click Canvas/PopSLM/Frame/Normal\n"
      "8 click Canvas/PopNormal/Frame/Next\n"
      "12 click Canvas/Play\n14 click Canvas/PopEasy/Frame/Next\n16 click Canvas/PopEasy/Frame/Next\n";
  Result r = menurun::run(s, {"--scene", "lv0", "--frames", "20"}, script, s.path("p"));
  ASSERT_EQ(r.code, 0) << r.said;
  // Pages count from 1. One Next takes the Normal list to page 2 and two take the Easy list to
  // page 3; both are last pages, where Next must disappear so that the index cannot run past the
  // end.
  EXPECT_EQ(r.field(kHome, "buttonStartGame", "index"), 2);
  EXPECT_EQ(r.field(kHome, "buttonStartGame", "indexEasy"), 3);
  EXPECT_FALSE(r.active("Canvas/PopNormal/Frame/Page1"));
  EXPECT_TRUE(r.active("Canvas/PopNormal/Frame/Page2"));
  EXPECT_TRUE(r.active("Canvas/PopNormal/Frame/Prev"));
  EXPECT_FALSE(r.active("Canvas/PopNormal/Frame/Next"));
  EXPECT_TRUE(r.active("Canvas/PopEasy/Frame/Page3"));
  EXPECT_FALSE(r.active("Canvas/PopEasy/Frame/Page1"));
  EXPECT_FALSE(r.active("Canvas/PopEasy/Frame/Next"));
}

TEST(HomeScreen, SoundSwitchHoldsAcrossScenesButNotAcrossLaunches) {
  Scratch s;
  const std::string script =
      "3 click Canvas/Bar/SoundOn\n"
      "4 click Canvas/Bar/Modes\n5 click Canvas/PopSLM/Frame/Normal\n"
      "6 click Canvas/PopNormal/Frame/Page1/First\n"  // level "1"
      "20 key-down Escape\n21 key-up Escape\n"        // its pause panel
      "30 click Canvas/PausePanel/Frame/Home\n";      // back home
  Result r = menurun::run(s, {"--scene", "lv0", "--frames", "60"}, script, s.path("p"));
  ASSERT_EQ(r.code, 0) << r.said;
  EXPECT_EQ(r.dump["scene"]["name"], "lv0");
  int homeStarts = 0;
  // The home logs this line when it starts, so two of them prove that the run left for the level
  // and came back. Without this count, a run that never left the home would also pass the checks
  // on the switch.
  for (auto& l : r.dump["log"]) homeStarts += l == "===================";
  EXPECT_EQ(homeStarts, 2) << "the run did not go through the level";
  EXPECT_FALSE(r.active("Canvas/Bar/SoundOn"));
  EXPECT_TRUE(r.active("Canvas/Bar/SoundOff"));
  // This launch uses the same store file, so finding the sound on again shows that the switch
  // lives in the process and is not saved.
  Result again = menurun::run(s, {"--scene", "lv0", "--frames", "2"}, "", s.path("p"));
  EXPECT_TRUE(again.active("Canvas/Bar/SoundOn"));
  EXPECT_FALSE(again.active("Canvas/Bar/SoundOff"));
}

TEST(HomeScreen, EntersLevelsAndAnswersComingSoonForLevelsNotBuilt) {
  const std::string normal = "2 click Canvas/Bar/Modes\n3 click Canvas/PopSLM/Frame/Normal\n";
  const std::string easy = "2 click Canvas/Play\n";
  struct Case {
    const char* what;
    std::string before;
    const char* click;
    std::string scene;  // where the run ends; "lv0" with the coming-soon pop-up
  };
  // Entry numbers start at 0 and follow the separate First button, so Normal entry 1 leads to
  // scene "3". A stored 3 opens two entries, 0 and 1, which is just enough for that click. For
  // Easy, 22 opens entry 0 alone, and the largest int opens the list up to entry 29 on page 3.
  const Case cases[] = {
      {"level 1", normal, "Canvas/PopNormal/Frame/Page1/First", "1"},
      {"Normal entry 1 after winning level 2", "1 pref saveScence 3\n" + normal,
       "Canvas/PopNormal/Frame/Page1/Entry1/Open", "3"},
      {"a locked entry", normal, "Canvas/PopNormal/Frame/Page1/Entry1/Lock", "lv0"},
      {"Easy set's first level", easy, "Canvas/PopEasy/Frame/Page1/First", "lv0"},
      {"Easy entry 0", "1 pref saveScenceEasy 22\n" + easy, "Canvas/PopEasy/Frame/Page1/Entry0/Open", "lv0"},
      {"the last Easy entry",
       "1 pref saveScenceEasy 2147483647\n" + easy +
           "4 click Canvas/PopEasy/Frame/Next\n"
           "5 click Canvas/PopEasy/Frame/Next\n",
       "Canvas/PopEasy/Frame/Page3/Entry29/Open", "lv0"},
  };
  for (auto& c : cases) {
    Scratch s;
    // Frame 7 is later than every preparing line, the last of which is at frame 5, and leaves a
    // few frames for the scene to change.
    Result r = menurun::run(s, {"--scene", "lv0", "--frames", "10"}, c.before + "7 click " + c.click + "\n",
                            s.path("p"));
    ASSERT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(r.dump["scene"]["name"], c.scene) << c.what;
    // Ending in "lv0" means either an answer with the pop-up or no reaction at all. The locked
    // entry is told apart by its label, so the text here and in the table must change together.
    bool soon = c.scene == "lv0" && std::string(c.what) != "a locked entry";
    EXPECT_EQ(r.active("Canvas/PopComingSoon"), soon) << c.what;
  }
}

// A first-time player's Play opens the Easy list, whose levels are not built yet: the pop-up it
// meets leads on to the Normal list, and from there into level 1.
TEST(HomeScreen, ComingSoonLeadsAFirstTimePlayerToTheNormalLevels) {
  const std::string toNormal =
      "2 click Canvas/Play\n"
      "4 click Canvas/PopEasy/Frame/Page1/First\n"
      "6 click Canvas/PopComingSoon/Frame/Normal\n";
  Scratch s;
  Result r = menurun::run(s, {"--scene", "lv0", "--frames", "12"}, toNormal, s.path("p"));
  ASSERT_EQ(r.code, 0) << r.said;
  EXPECT_FALSE(r.active("Canvas/PopComingSoon"));
  EXPECT_FALSE(r.active("Canvas/PopEasy"));
  EXPECT_TRUE(r.active("Canvas/PopNormal"));
  // The second launch repeats the same clicks with its own store file, so it too begins as a
  // first-time player.
  Result in = menurun::run(s, {"--scene", "lv0", "--frames", "12"},
                           toNormal + "8 click Canvas/PopNormal/Frame/Page1/First\n", s.path("p2"));
  ASSERT_EQ(in.code, 0) << in.said;
  EXPECT_EQ(in.dump["scene"]["name"], "1");
}

// At 60 frames a second the home starts near frame 300 and the interstitial is due near frame 510.
// The click at 320 therefore lands on the home, and 560 frames leave some room after the
// interstitial.
TEST(HomeScreen, RateOpensTheStorePageAndAnInterstitialFollowsTheStart) {
  Scratch s;
  // From the splash, which holds the ad manager: the home starts at 5 s, the interstitial 3.5 s on.
  Result r = menurun::run(s, {"--frames", "560"}, "320 click Canvas/Bar/Rate\n", s.path("p"));
  ASSERT_EQ(r.code, 0) << r.said;
  EXPECT_EQ(r.dump["scene"]["name"], "lv0");
  EXPECT_TRUE(
      r.logged("openUrl: 'https://play.google.com/store/apps/details?id=com.kindlefrost.game' "
               "(headless: recorded, not opened)"))
      << r.dump["log"];
  EXPECT_TRUE(r.logged("==showInsert==")) << "no interstitial 3.5 s after the home started";
}
