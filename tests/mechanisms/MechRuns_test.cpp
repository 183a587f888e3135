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

Json run(const std::string& fixture, int frames) {
  fs::path dir = fs::temp_directory_path() / ("mechrun_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path dump = dir / "dump.json", out = dir / "out.txt";
  std::ostringstream cmd;
  cmd << "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" << KF_GAME_BINARY << "' --headless --scene '"
      << KF_SOURCE_DIR << "/tests/fixtures/mech/" << fixture << "' --frames " << frames << " --prefs '"
      << (dir / "prefs.txt").string() << "' --dump '" << dump.string() << "' > '" << out.string() << "' 2>&1";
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

}  // namespace
