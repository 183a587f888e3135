// The mechanism scenes run by path through the game itself (`--headless --scene FILE`), checked in
// the dump: what a designer sees when trying a fixture from the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Plays the fixture for that many frames, with an input script when one is given.
Json run(const std::string& fixture, int frames, const std::string& script = "") {
  fs::path dir = fs::temp_directory_path() / ("mechrun_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path dump = dir / "dump.json", out = dir / "out.txt", input = dir / "input.txt";
  std::ostringstream cmd;
  cmd << "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" << KF_GAME_BINARY << "' --headless --scene '"
      << KF_SOURCE_DIR << "/tests/fixtures/mech/" << fixture << "' --frames " << frames << " --prefs '"
      << (dir / "prefs.txt").string() << "' --dump '" << dump.string() << "'";
  if (!script.empty()) {
    std::ofstream(input) << script;
    cmd << " --input '" << input.string() << "'";
  }
  cmd << " > '" << out.string() << "' 2>&1";
  int status = std::system(cmd.str().c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd.str();
  std::ifstream in(dump);
  Json d = in ? Json::parse(in, nullptr, false) : Json();
  fs::remove_all(dir);
  return d;
}

const Json* object(const Json& d, const std::string& path) {
  for (auto& o : d["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

struct Seen {
  const char* what;
  const char* fixture;
  int frames;
  const char* path;     // object
  const char* pointer;  // JSON pointer inside its dump entry
  Json expect;          // a number is compared within 0.001
};

const Seen kSeen[] = {
    {"a switch nobody pressed shows no time left", "timed_switch.json", 10, "Switch",
     "/behaviours/controllerRope2/t", 0},
    {"and its bar shows 0", "timed_switch.json", 10, "Bar", "/slider/value", 0},
    {"and its gate rests", "timed_switch.json", 10, "Gate", "/position/1", 0},
    {"the detached rest point is named by its own path", "timed_switch.json", 10, "Switch",
     "/behaviours/controllerRope2/pos1", "Shut"},
    {"a box holds the switch down", "pressed_switch.json", 240, "Switch", "/behaviours/controllerRope2/down3",
     true},
    {"the gate is open, exactly", "pressed_switch.json", 240, "Gate", "/position/1", 3},
    {"the bar is full", "pressed_switch.json", 240, "Bar", "/slider/value", 2},
    {"the bar's range is the open time", "pressed_switch.json", 240, "Bar", "/slider/max", 2},
    {"the plate is down", "pressed_switch.json", 240, "Switch/Plate", "/position/1", 0.05},
    {"an upright lever keeps its gate at pos1", "lever.json", 120, "Gate", "/position/0", 5},
    {"and turns the first mirror toward 90", "lever.json", 120, "M1", "/rotation",
     90 - 90 * std::pow(59.0 / 60, 120)},
    {"a slider at rest aims its mirror at 0", "lever.json", 120, "S1", "/rotation", 0},
    {"the platform heads for pos1 first", "platform_pad.json", 120, "Platform", "/position/0", -2},
    {"pointing at pos1", "platform_pad.json", 120, "Platform", "/behaviours/moveGround/pos", "A"},
    {"and turns there", "platform_pad.json", 300, "Platform", "/behaviours/moveGround/pos", "B"},
    {"the pad lifts the box", "platform_pad.json", 120, "Box", "/position/1", 50 * 10.0 / 60 * 2},
};

TEST(MechanismRuns, FixturesRunByPathShowTheirStateInTheDump) {
  std::map<std::pair<std::string, int>, Json> dumps;
  for (const Seen& k : kSeen) {
    SCOPED_TRACE(k.what);
    auto key = std::make_pair(std::string(k.fixture), k.frames);
    if (!dumps.count(key)) dumps[key] = run(k.fixture, k.frames);
    const Json& d = dumps[key];
    ASSERT_TRUE(d.is_object()) << k.fixture;
    const Json* o = object(d, k.path);
    ASSERT_NE(o, nullptr) << k.path;
    Json::json_pointer at(k.pointer);
    ASSERT_TRUE(o->contains(at)) << k.pointer << " in " << o->dump();
    const Json& v = o->at(at);
    if (k.expect.is_number())
      EXPECT_NEAR(v.get<double>(), k.expect.get<double>(), 1e-3) << k.pointer;
    else
      EXPECT_EQ(v, k.expect) << k.pointer;
  }
}

// levers.tmj: the ice character left of a lever leaning left (pin x 6.5), the fire character
// right of one leaning right (pin x 12.5); levers_swapped.tmj has the characters the other way
// round. A fresh run steers the ice character; "swap" hands over to the fire one first. A lever
// walked into from the side it leans to falls to the other side, also when the walk starts with a
// hop (the handle first met just after landing used to read as a wall), and its post stops the
// walker short of the pin.
struct Tip {
  const char* what;
  const char* fixture;
  bool swap;
  const char* key;  // walking direction
  bool hop;
  const char* lever;
  const char* walker;
};

const Tip kTips[] = {
    {"ice walks right into a lever leaning left", "levers.tmj", false, "Right", false, "LeverL", "Ice"},
    {"the same after a hop", "levers.tmj", false, "Right", true, "LeverL", "Ice"},
    {"fire walks left into a lever leaning right", "levers.tmj", true, "Left", false, "LeverR", "Fire"},
    {"the same after a hop", "levers.tmj", true, "Left", true, "LeverR", "Fire"},
    {"fire walks right into a lever leaning left", "levers_swapped.tmj", true, "Right", false, "LeverL",
     "Fire"},
    {"the same after a hop", "levers_swapped.tmj", true, "Right", true, "LeverL", "Fire"},
    {"ice walks left into a lever leaning right", "levers_swapped.tmj", false, "Left", false, "LeverR",
     "Ice"},
    {"the same after a hop", "levers_swapped.tmj", false, "Left", true, "LeverR", "Ice"},
};

const Json* named(const Json& d, const std::string& name) {
  for (auto& o : d["objects"]) {
    std::string p = o["path"];
    if (p == name ||
        (p.size() > name.size() && p.compare(p.size() - name.size() - 1, std::string::npos, "/" + name) == 0))
      return &o;
  }
  return nullptr;
}

TEST(MechanismRuns, LeversTipWhenWalkedIntoFromTheSideTheyLeanTo) {
  for (const Tip& k : kTips) {
    SCOPED_TRACE(std::string(k.what) + " (" + k.fixture + ")");
    std::ostringstream script;
    if (k.swap) script << "1 press Canvas/Hud/BtnSwap\n5 release Canvas/Hud/BtnSwap\n";
    script << "10 key-down " << k.key << "\n";
    if (k.hop) script << "10 key-down Up\n18 key-up Up\n";
    script << "150 key-up " << k.key << "\n";
    Json d = run(k.fixture, 240, script.str());
    ASSERT_TRUE(d.is_object());
    std::string lever = std::string("Objects/") + k.lever;
    const Json* stick = object(d, lever + "/stick");
    const Json* walker = named(d, k.walker);
    ASSERT_TRUE(stick && walker);
    bool leansLeft = std::string(k.lever) == "LeverL";
    float pin = leansLeft ? 6.5f : 12.5f;
    // Fallen to the other side, at its limit.
    EXPECT_NEAR(stick->at("rotation").get<double>(), leansLeft ? -30 : 30, 1.5);
    // Stopped on the floor by the post, on the side it came from.
    double x = walker->at("position")[0], y = walker->at("position")[1];
    EXPECT_NEAR(y, 1.49, 0.02) << "not on the floor";
    EXPECT_GT(leansLeft ? pin - x : x - pin, 0.3) << "walked past the pin";
    EXPECT_LT(leansLeft ? pin - x : x - pin, 0.6) << "stopped short of the lever";
    // Its mirrors head for the untilted angles.
    const Json* m1 = object(d, leansLeft ? "Objects/M1" : "Objects/M3");
    ASSERT_TRUE(m1);
    if (leansLeft)
      EXPECT_GT(m1->at("rotation").get<double>(), 45) << "first mirror";
    else
      EXPECT_LT(m1->at("rotation").get<double>(), 45) << "first mirror";
  }
}

}  // namespace

namespace {

// beam_run.tmj: a hot beam from the ceiling lights a receiver sunk in the floor and holds its gate
// open (2 up); a cold ray freezes the pool at the left. The ice character starts two cells left of
// the receiver; walking onto it, it stands in the beam, which then ends on the character: the gate
// goes back to rest. Walking left instead, it reaches the pool as it freezes and ends up on the ice,
// still in play, at its usual speed and free to jump.
struct BeamSeen {
  const char* what;
  int walk;  // 0: no input, 1: onto the receiver, 2: left into the freezing pool
  const char* path;
  const char* pointer;
  Json expect;
};

const BeamSeen kBeamSeen[] = {
    {"the beam ends on the receiver", 0, "Objects/Beam", "/behaviours/tia/move", true},
    {"and its gate is open", 0, "Objects/Gate", "/position/1", 4.5},
    {"its line shows five vertices", 0, "Objects/Beam", "/behaviours/LineRenderer/vertices", 5},
    {"all of them drawn", 0, "Objects/Beam", "/behaviours/LineRenderer/visible", true},
    {"the last one on the receiver's top", 0, "Objects/Beam", "/behaviours/LineRenderer/positions/4/1", 2.0},
    {"the frozen pool has left play", 0, "Objects/Pool", "/active", false},
    {"its ice sheet is active", 0, "Objects/Sheet", "/active", true},
    {"and full grown", 0, "Objects/Sheet", "/localScale/0", 1},
    {"a character in the beam clears move", 1, "Objects/Beam", "/behaviours/tia/move", false},
    {"and the gate is back at rest", 1, "Objects/Gate", "/position/1", 2.5},
    {"on the ice the character stays in play", 2, "Ice", "/active", true},
    {"on it", 2, "Ice", "/position/1", 2.48},
    {"at its usual speed", 2, "Ice", "/behaviours/IceController/playerSpeed", 3.0},
    {"the beam ends on the character's head", 1, "Objects/Beam", "/behaviours/LineRenderer/positions/1/1",
     2.91},
};

TEST(MechanismRuns, BeamsOpenGatesAndFreezePoolsInAMapRunByPath) {
  Json still = run("beam_run.tmj", 200);
  Json walked = run("beam_run.tmj", 400, "1 key-down Right\n49 key-up Right\n");
  Json left = run("beam_run.tmj", 150, "1 key-down Left\n60 key-up Left\n");
  ASSERT_TRUE(left.is_object());
  EXPECT_EQ(left["statics"]["IceController"]["canJump"], true);
  for (const BeamSeen& k : kBeamSeen) {
    SCOPED_TRACE(k.what);
    const Json& d = k.walk == 2 ? left : k.walk ? walked : still;
    ASSERT_TRUE(d.is_object());
    const Json* o = k.walk == 2 ? named(d, k.path) : object(d, k.path);
    ASSERT_NE(o, nullptr) << k.path;
    Json::json_pointer at(k.pointer);
    ASSERT_TRUE(o->contains(at)) << k.pointer << " in " << o->dump();
    const Json& v = o->at(at);
    if (k.expect.is_number())
      EXPECT_NEAR(v.get<double>(), k.expect.get<double>(), 0.02) << k.pointer;
    else
      EXPECT_EQ(v, k.expect) << k.pointer;
  }
}

}  // namespace
