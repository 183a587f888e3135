// The characters on real terrain: small maps of tests/fixtures/terrain loaded like a level (the
// level prefab, the character prefabs, the terrain tileset), driven by short input scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "characters/FireController.hpp"
#include "characters/IceController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/runner/InputScript.hpp"
#include "engine/runner/Wiring.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "level/InputManager.hpp"
#include "tests/engine/scene/SceneTestClasses.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.f / 60;
constexpr float kFullJump = 2.15f;  // rise of a jump from flat open ground

// The level's assets with the fixture maps as its levels, once per test process (removed at exit).
struct AssetCopy {
  std::string root = ::testing::TempDir() + "terrain_moves_" + std::to_string(::getpid());
  AssetCopy() {
    fs::remove_all(root);
    fs::create_directories(root + "/levels");
    for (const char* d : {"art", "chinese", "prefabs", "sounds", "tiles"})
      fs::copy(std::string(KF_SOURCE_DIR) + "/assets/" + d, root + "/" + d, fs::copy_options::recursive);
    for (auto& e : fs::directory_iterator(std::string(KF_SOURCE_DIR) + "/tests/fixtures/terrain"))
      if (e.path().extension() == ".tmj")
        fs::copy(e.path(), root + "/levels/" + e.path().filename().string());
  }
  ~AssetCopy() { fs::remove_all(root); }
};
const std::string& assetRoot() {
  static const AssetCopy copy;
  return copy.root;
}

class TerrainMoves : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    scenetest::registerTestClasses();
    Input::reset();
  }
  void TearDown() override {
    Input::reset();
    setLogToStderr(true);
  }

  // Loads a fixture map with the fire character steered.
  void load(const std::string& map) {
    assets_.emplace(assetRoot());
    wiring::installSystems(w);
    SceneLoader loader(assetRoot());
    std::vector<std::string> problems;
    w.setBuildList({{map, "levels/" + map + ".tmj"}});
    w.setSceneBuilder(
        [&](World& world, const SceneEntry& e) { return loader.loadFile(world, e.file, problems); });
    ASSERT_TRUE(w.loadNow(0));
    ASSERT_TRUE(problems.empty()) << problems.front();
    InputManager::fire = true;
    run(30);  // start-up, and the characters settle on the ground
  }
  GameObject& fire() { return *w.findWithTag("Player"); }
  Vec3 at() { return fire().transform().position(); }
  void place(float x) {
    Vec3 p = at();
    fire().transform().setPosition({x, p.y, p.z});
    run(20);
  }

  // Runs `frames` frames of the script (frame numbers from 1, relative to now), recording the
  // fire character's position after each.
  void play(const std::string& script, int frames) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(InputScript::parse(script, "script", s, error)) << error;
    size_t next = 0;
    for (int f = 1; f <= frames; ++f) {
      for (; next < s.events.size() && s.events[next].frame == f; ++next)
        Input::keyEvent(s.events[next].key, s.events[next].verb == InputEvent::Verb::KeyDown);
      run(1);
    }
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      w.frame(kDt);
      Input::endFrame();
      path.push_back(at());
    }
  }
  float highestSince(size_t from) {
    float top = -1e9f;
    for (size_t i = from; i < path.size(); ++i) top = std::max(top, path[i].y);
    return top;
  }

  World w;
  std::optional<scenetest::ScopedAssetRoot> assets_;
  std::vector<Vec3> path;
};

// walls.tmj: floor top at y = 1, walls' faces at x = 1 and x = 11; the character is 0.28 wide
// each side of its centre.
struct JumpCase {
  const char* what;
  float startX;
  const char* hold;  // key held from the start, "" for none
};
void PrintTo(const JumpCase& c, std::ostream* os) {
  *os << c.what;
}

class WallJump : public TerrainMoves, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(WallJump, RisesFullHeightAndJumpsAgainAfterLanding) {
  load("walls");
  const JumpCase& c = GetParam();
  place(c.startX);
  std::string hold = *c.hold ? std::string("1 key-down ") + c.hold + "\n" : "";
  play(hold, 45);  // into the wall, if toward one
  for (int jump = 0; jump < 2; ++jump) {
    float ground = at().y;
    size_t from = path.size();
    play("1 key-down Up\n10 key-up Up\n", 90);  // up, the top, and back down
    EXPECT_NEAR(highestSince(from) - ground, kFullJump, 0.05f * kFullJump) << "jump " << jump + 1;
    EXPECT_NEAR(at().y, ground, 0.02f) << "jump " << jump + 1 << " lands where it left";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WallJump,
                         ::testing::Values(JumpCase{"open_ground", 6, ""},
                                           JumpCase{"running_then_into_the_wall", 2.5f, "Right"},
                                           JumpCase{"holding_toward_the_right_wall", 9.5f, "Right"},
                                           JumpCase{"holding_toward_the_left_wall", 2.5f, "Left"},
                                           JumpCase{"standing_at_a_wall", 10.72f, ""}),
                         [](const auto& i) { return std::string(i.param.what); });

// steps.tmj: floor top at y = 1; a one-tile step from x = 6 to 11 (top y = 2); a two-tile block
// from x = 14 (top y = 3). A jump while pressing against a step's face lands on its top.
struct StepCase {
  const char* what;
  float startX;
  const char* hold;
  float topY;  // of the step climbed
};
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.what;
}
class OntoAStep : public TerrainMoves, public ::testing::WithParamInterface<StepCase> {};

TEST_P(OntoAStep, AJumpAgainstItsFaceLandsOnTop) {
  const StepCase& c = GetParam();
  load("steps");
  place(c.startX);
  play(std::string("1 key-down ") + c.hold + "\n", 60);  // against the face
  play("1 key-down Up\n10 key-up Up\n", 90);
  EXPECT_NEAR(at().y, c.topY + 0.48f, 0.05f) << "at x = " << at().x;
}

INSTANTIATE_TEST_SUITE_P(Cases, OntoAStep,
                         ::testing::Values(StepCase{"one_tile_from_the_left", 4, "Right", 2},
                                           StepCase{"one_tile_from_the_right", 12.5f, "Left", 2},
                                           StepCase{"two_tiles", 12.5f, "Right", 3}),
                         [](const auto& i) { return std::string(i.param.what); });

// Against a wall (or a step's face): toward it the character stays, away from it it walks, each
// time, however often it turns.
struct WallCase {
  const char* what;
  const char* map;
  float startX;
  const char* toward;
  const char* away;
};
void PrintTo(const WallCase& c, std::ostream* os) {
  *os << c.what;
}
class AtAWall : public TerrainMoves, public ::testing::WithParamInterface<WallCase> {};

TEST_P(AtAWall, TowardItIsRefusedAwayIsAllowed) {
  const WallCase& c = GetParam();
  load(c.map);
  place(c.startX);
  std::string toward = c.toward, away = c.away;
  float dir = toward == "Right" ? 1.f : -1.f;
  for (int round = 0; round < 3; ++round) {
    play("1 key-down " + toward + "\n", 90);
    float wall = at().x;
    play("", 20);
    EXPECT_NEAR(at().x, wall, 0.01f) << "round " << round << ": pushing into the wall";
    play("1 key-up " + toward + "\n1 key-down " + away + "\n10 key-up " + away + "\n", 10);
    EXPECT_LT((at().x - wall) * dir, -0.3f) << "round " << round << ": walking away from the wall";
    play("1 key-down " + toward + "\n10 key-up " + toward + "\n", 10);
    EXPECT_GT((at().x - wall) * dir, -0.2f) << "round " << round << ": walking back toward it";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AtAWall,
                         ::testing::Values(WallCase{"right_wall", "walls", 8, "Right", "Left"},
                                           WallCase{"left_wall", "walls", 4, "Left", "Right"},
                                           WallCase{"step_face", "seams", 22, "Left", "Right"},
                                           WallCase{"wall_at_the_end_of_a_floor", "seams", 4, "Left",
                                                    "Right"}),
                         [](const auto& i) { return std::string(i.param.what); });

// seams.tmj, left to right on a floor with its top at y = 3: stone, snow, frozen ground, stone, a
// 45° slope up (x 13 to 14), a plateau (top y = 4), a one-tile step down at x = 19, a low floor to
// the wall at x = 26. A walk never stops before it reaches its end, nor after a jump onto the
// plateau's edge from the low floor (its face taken for an obstacle until the character is up).
struct WalkCase {
  const char* what;
  bool fire;
  float fromX, toX;
  bool jump = false;  // jumps as it sets off
};
void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << c.what;
}
class OverSeams : public TerrainMoves, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(OverSeams, AWalkNeverStops) {
  const WalkCase& c = GetParam();
  load("seams");
  if (!c.fire) {
    // The ice character walks; the fire one is parked on the shelf instead.
    GameObject& ice = *w.findWithTag("PlayerIce");
    Vec3 parked = ice.transform().position();
    ice.transform().setPosition({c.fromX, 3.5f, 0});
    fire().transform().setPosition(parked);
    InputManager::fire = false;
    run(20);
  } else {
    place(c.fromX);
  }
  GameObject& who = c.fire ? fire() : *w.findWithTag("PlayerIce");
  const bool right = c.toX > c.fromX;
  play(std::string("1 key-down ") + (right ? "Right" : "Left") + "\n" + (c.jump ? "1 key-down Up\n" : ""), 1);
  // Slowest is the ice character on snow: 1 unit a second, so 0.05 units in a tenth of a second.
  float last = who.transform().position().x;
  for (int tenth = 0; tenth < 400; ++tenth) {
    play("", 6);
    if (tenth == 2) Input::keyEvent(Key::Up, false);
    float x = who.transform().position().x;
    if (right ? x >= c.toX : x <= c.toX) return;
    ASSERT_GT(right ? x - last : last - x, 0.03f)
        << "stopped at x = " << x << ", y = " << who.transform().position().y;
    last = x;
  }
  FAIL() << "never got to x = " << c.toX;
}

INSTANTIATE_TEST_SUITE_P(Cases, OverSeams,
                         ::testing::Values(WalkCase{"fire_right", true, 2, 25.5f},
                                           WalkCase{"fire_left", true, 17, 1.5f},
                                           WalkCase{"ice_right", false, 2, 25.5f},
                                           WalkCase{"ice_left", false, 17, 1.5f},
                                           // onto a higher floor's edge, then on along it
                                           WalkCase{"fire_up_the_step_and_left", true, 20, 1.5f, true},
                                           WalkCase{"ice_up_the_step_and_left", false, 20, 1.5f, true}),
                         [](const auto& i) { return std::string(i.param.what); });

}  // namespace
