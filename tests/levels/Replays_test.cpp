// Plays every recorded replay of tests/replays with the real game binary, headless, from a fresh
// preference store, and checks how the level ended and that play went exactly as recorded.
//
// A replay's file name says what it proves: "<build index>-win.txt" wins that level;
// "<build index>-<fire|ice>-<water|lava|black>.txt" kills that character in that hazard, and
// "...-revived.txt" then brings it back through the revival panel's video. Its header carries the
// run length ("# frames N"); its "# hash FRAME HEX" lines are the state hashes of the recorded run
// (tools/refresh-replay-hashes.sh writes them). The levels are the build list's scenes under
// "levels/": each needs its winning replay.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/BuildList.hpp"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Hash {
  long long frame = 0;
  std::string hex;
};

struct Replay {
  std::string file;  // name inside tests/replays
  int sceneIndex = -1;
  std::string who;     // "" for a win, else "fire" or "ice"
  std::string hazard;  // the tag that must have killed it: "watter", "Fire" or "black"
  bool revived = false;
  int frames = 0;
  std::vector<Hash> hashes;
};

void PrintTo(const Replay& r, std::ostream* os) {
  *os << r.file;
}

std::string replayDir() {
  return std::string(KF_SOURCE_DIR) + "/tests/replays";
}

// The levels of the build list (the game binary reads the same file): build index to scene name.
std::map<int, std::string> buildLevels() {
  std::vector<std::string> problems;
  std::vector<engine::SceneEntry> list = engine::loadBuildList(engine::defaultBuildListPath(), problems);
  std::map<int, std::string> out;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].file.rfind("levels/", 0) == 0) out[int(i)] = list[i].name;
  return out;
}

// "# <word> <tokens...>" comment lines of a replay (the space after '#' is optional).
bool commentWords(const std::string& line, const char* word, std::istringstream& rest) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return false;
  rest.str(line.substr(i + 1));
  rest.clear();
  std::string w;
  return rest >> w && w == word;
}

bool allDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::vector<Hash> readHashes(std::istream& in) {
  std::vector<Hash> out;
  std::istringstream rest;
  for (std::string l; std::getline(in, l);) {
    std::string frame, hex, extra;
    if (!commentWords(l, "hash", rest) || !(rest >> frame >> hex) || rest >> extra) continue;
    bool isHex = hex.size() == 16 && std::all_of(hex.begin(), hex.end(), [](char c) {
                   return std::isdigit((unsigned char)c) || (c >= 'a' && c <= 'f');
                 });
    if (allDigits(frame) && isHex) out.push_back({std::stoll(frame), hex});
  }
  return out;
}

// The replay's meaning from its name and header; false when the name follows neither pattern.
bool describeReplay(const fs::path& p, Replay& out) {
  std::string name = p.filename().string();
  out.file = name;
  const std::string ext = ".txt";
  if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) return false;
  std::vector<std::string> parts;  // "<index>-win" or "<index>-<who>-<hazard>[-revived]"
  std::istringstream words(name.substr(0, name.size() - ext.size()));
  for (std::string w; std::getline(words, w, '-');) parts.push_back(w);
  if (parts.size() < 2 || !allDigits(parts[0])) return false;
  out.sceneIndex = std::stoi(parts[0]);
  if (parts.size() == 2 && parts[1] == "win") {
  } else if ((parts.size() == 3 || (parts.size() == 4 && parts[3] == "revived")) &&
             (parts[1] == "fire" || parts[1] == "ice") &&
             (parts[2] == "water" || parts[2] == "lava" || parts[2] == "black")) {
    out.who = parts[1];
    out.hazard = parts[2] == "water" ? "watter" : parts[2] == "lava" ? "Fire" : "black";
    out.revived = parts.size() == 4;
  } else {
    return false;
  }
  std::ifstream in(p);
  std::istringstream rest;
  std::string frames, extra;
  for (std::string line; std::getline(in, line);)
    if (commentWords(line, "frames", rest) && rest >> frames && allDigits(frames) && !(rest >> extra))
      out.frames = std::stoi(frames);
  in.clear();
  in.seekg(0);
  out.hashes = readHashes(in);
  return true;
}

std::vector<fs::path> replayFiles() {
  std::vector<fs::path> out;
  if (!fs::is_directory(replayDir())) return out;
  for (auto& e : fs::directory_iterator(replayDir()))
    if (e.path().extension() == ".txt") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<Replay> allReplays() {
  std::vector<Replay> out;
  for (auto& p : replayFiles()) {
    Replay r;
    if (describeReplay(p, r)) out.push_back(r);
  }
  return out;
}

std::vector<Replay> deathReplays() {
  std::vector<Replay> out;
  for (auto& r : allReplays())
    if (!r.who.empty() && !r.revived) out.push_back(r);
  return out;
}

const Json* object(const Json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

bool shown(const Json& dump, const std::string& path) {
  const Json* o = object(dump, path);
  return o && (*o)["activeInHierarchy"].get<bool>();
}

bool logged(const Json& dump, const std::string& line) {
  return std::any_of(dump["log"].begin(), dump["log"].end(), [&](auto& l) { return l == line; });
}

// The hazard object (a run of liquid cells) nearest to a point.
std::string nearestHazard(const Json& dump, double x, double y) {
  std::string best;
  double bestD = std::numeric_limits<double>::max();
  for (auto& o : dump["objects"]) {
    std::string tag = o["tag"];
    if (tag != "watter" && tag != "Fire" && tag != "black") continue;
    double d = std::hypot(o["position"][0].get<double>() - x, o["position"][1].get<double>() - y);
    if (d < bestD) bestD = d, best = tag;
  }
  return best;
}

// Where the recorded and the new run part: "" when they agree.
std::string firstDifference(const std::vector<Hash>& recorded, const std::vector<Hash>& now) {
  for (size_t i = 0; i < std::max(recorded.size(), now.size()); ++i) {
    if (i < recorded.size() && i < now.size() && recorded[i].frame == now[i].frame &&
        recorded[i].hex == now[i].hex)
      continue;
    if (i >= now.size()) return "the run ended before recorded frame " + std::to_string(recorded[i].frame);
    if (i >= recorded.size()) return "frame " + std::to_string(now[i].frame) + " was not recorded";
    if (recorded[i].frame != now[i].frame)
      return "hash frames differ: recorded " + std::to_string(recorded[i].frame) + ", now " +
             std::to_string(now[i].frame);
    return "the state first differs at frame " + std::to_string(now[i].frame) + " (recorded " +
           recorded[i].hex + ", now " + now[i].hex + ")" +
           (i ? "; it still matched at frame " + std::to_string(now[i - 1].frame)
              : "; it differs from the start");
  }
  return "";
}

class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    dir = fs::temp_directory_path() / ("replay_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs a script on a level, as tools/refresh-replay-hashes.sh does; the dump, or a null document
  // when the game failed. The state hashes of the run land in `hashes`.
  Json play(int sceneIndex, const std::string& script, int frames) {
    std::string out = (dir / "out.txt").string(), dumpFile = (dir / "dump.json").string();
    std::string hashFile = (dir / "hashes.txt").string();
    auto levels = buildLevels();
    std::ostringstream cmd;
    cmd << "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" << KF_GAME_BINARY << "' --headless --scene '"
        << levels[sceneIndex] << "' --frames " << frames << " --dt 0.016666667 --input '" << script
        << "' --prefs '" << (dir / "store" / "prefs.txt").string() << "' --dump '" << dumpFile
        << "' --hashes '" << hashFile << "' > '" << out << "' 2>&1";
    int status = std::system(cmd.str().c_str());
    std::ifstream said(out);
    std::stringstream ss;
    ss << said.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd.str() << "\n" << ss.str();
    std::ifstream h(hashFile);
    hashes = readHashes(h);
    std::ifstream in(dumpFile);
    if (!in) return Json();
    return Json::parse(in, nullptr, false);
  }
  fs::path dir;
  std::vector<Hash> hashes;
};

class ReplayTest : public GameRun, public ::testing::WithParamInterface<Replay> {};

TEST_P(ReplayTest, EndsAsItsNameSaysAndPlaysAsRecorded) {
  const Replay& r = GetParam();
  ASSERT_GT(r.frames, 0) << r.file << " needs a '# frames N' line";
  Json d = play(r.sceneIndex, replayDir() + "/" + r.file, r.frames);
  ASSERT_TRUE(d.is_object()) << "no dump";
  if (r.hashes.empty())
    ADD_FAILURE() << r.file << " has no state hashes; record them with tools/refresh-replay-hashes.sh";
  else if (std::string diff = firstDifference(r.hashes, hashes); !diff.empty())
    ADD_FAILURE() << r.file << ": " << diff
                  << ". Play has changed from there on; if that is meant, refresh the hashes with "
                     "tools/refresh-replay-hashes.sh (docs/runner.md)";

  ASSERT_EQ(d["scene"]["index"], r.sceneIndex);
  const Json* controller = object(d, "GameController");
  ASSERT_NE(controller, nullptr);
  const Json& im = (*controller)["behaviours"]["InputManager"];
  const Json& statics = d["statics"];
  bool fireDead = statics["FireController"]["Die"], iceDead = statics["IceController"]["Die"];

  if (r.who.empty()) {
    EXPECT_TRUE(im["win"].get<bool>());
    EXPECT_TRUE(shown(d, "Canvas/VictoryPanel"));
    EXPECT_FALSE(shown(d, "Canvas/GameOverPanel"));
    EXPECT_FALSE(fireDead);
    EXPECT_FALSE(iceDead);
    EXPECT_EQ(d["timeScale"], 0) << "the victory panel holds the game";
    EXPECT_EQ(d["prefs"].value("block", -1), 1);
    EXPECT_EQ(d["prefs"].value("saveScence", -1), r.sceneIndex);
    return;
  }
  bool fire = r.who == "fire";
  EXPECT_FALSE(im["win"].get<bool>());
  EXPECT_EQ(d["prefs"].count("saveScence"), 0u) << "a lost level records no progress";
  EXPECT_FALSE(shown(d, "Canvas/VictoryPanel"));
  if (r.revived) {
    EXPECT_FALSE(fireDead);
    EXPECT_FALSE(iceDead);
    EXPECT_FALSE(shown(d, "Canvas/GameOverPanel"));
    EXPECT_FALSE(shown(d, "Canvas/RevivalPanel"));
    EXPECT_EQ(d["timeScale"], 1);
    EXPECT_EQ(d["prefs"].value("鰀黮", -1), 0) << "the reward marker is taken back";
    EXPECT_TRUE(logged(d, " da xem het")) << "no revival happened";
    return;
  }
  EXPECT_EQ(fireDead, fire);
  EXPECT_EQ(iceDead, !fire);
  EXPECT_TRUE(shown(d, "Canvas/GameOverPanel"));
  const Json* body = nullptr;
  for (auto& o : d["objects"])
    if (o["tag"] == (fire ? "Player" : "PlayerIce")) body = &o;  // it may ride on what it stood on
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(nearestHazard(d, body->at("position")[0].get<double>(), body->at("position")[1].get<double>()),
            r.hazard);
}

std::string testName(const ::testing::TestParamInfo<Replay>& i) {
  std::string n = "L" + i.param.file.substr(0, i.param.file.size() - 4);
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayTest, ::testing::ValuesIn(allReplays()), testName);

// After every death replay, the player does what 3-fire-water-revived.txt does: lets go of every key,
// opens the revival panel from the game-over panel and watches the video to the end; the simulated
// host then sets the reward marker. Three seconds after the revival both characters still live (a
// revival point next to the hazard, or a body still sliding into it, would kill again).
class RevivalTest : public GameRun, public ::testing::WithParamInterface<Replay> {};

// The death replay followed by the revival; `revivedBy` is the last frame by which the video has
// ended and the reward poll has run.
std::string withRevival(const Replay& r, int& revivedBy) {
  std::ifstream in(replayDir() + "/" + r.file);
  std::stringstream text;
  text << in.rdbuf();
  // Keys still down when the death replay ends (events sorted by frame, file order within one).
  std::vector<std::tuple<int, int, bool, std::string>> keys;
  std::istringstream lines(text.str());
  for (std::string l; std::getline(lines, l);) {
    std::istringstream w(l);
    std::string frame, verb, key, extra;
    if (!(w >> frame >> verb >> key) || w >> extra || !allDigits(frame)) continue;
    if ((verb == "key-down" || verb == "key-up") && std::stoi(frame) <= r.frames)
      keys.emplace_back(std::stoi(frame), int(keys.size()), verb == "key-down", key);
  }
  std::sort(keys.begin(), keys.end());
  std::set<std::string> held;
  for (auto& [frame, order, down, key] : keys) down ? (void)held.insert(key) : (void)held.erase(key);

  std::ostringstream s;
  s << text.str() << "\n# the revival\n";
  int f = r.frames + 1;
  for (auto& k : held) s << f << " key-up " << k << "\n";
  s << f + 1 << " click Canvas/GameOverPanel/Frame/Revive\n";
  s << f + 11 << " click Canvas/RevivalPanel/Frame/Watch\n";
  revivedBy = f + 11 + 120 + 5;  // the simulated host's video lasts 2 s
  return s.str();
}

TEST_P(RevivalTest, LeavesBothCharactersAliveThreeSecondsLater) {
  const Replay& r = GetParam();
  ASSERT_GT(r.frames, 0) << r.file << " needs a '# frames N' line";
  int revivedBy = 0;
  std::string script = (dir / "revival.txt").string();
  std::ofstream(script) << withRevival(r, revivedBy);
  Json d = play(r.sceneIndex, script, revivedBy + 180);
  ASSERT_TRUE(d.is_object()) << "no dump";
  EXPECT_TRUE(logged(d, " da xem het")) << "no revival happened";
  EXPECT_FALSE(d["statics"]["FireController"]["Die"].get<bool>()) << "the fire character is dead";
  EXPECT_FALSE(d["statics"]["IceController"]["Die"].get<bool>()) << "the ice character is dead";
  EXPECT_FALSE(shown(d, "Canvas/GameOverPanel"));
  EXPECT_FALSE(shown(d, "Canvas/RevivalPanel"));
  EXPECT_EQ(d["timeScale"], 1);
  EXPECT_EQ(d["prefs"].value("鰀黮", -1), 0) << "the reward marker is taken back";
}

INSTANTIATE_TEST_SUITE_P(AfterDeath, RevivalTest, ::testing::ValuesIn(deathReplays()), testName);

// Every level of the build needs its winning replay, so a level nobody can win is noticed; every
// replay names a level of the build and says what it proves.
TEST(ReplaySet, EveryLevelHasAWinAndEachHazardDeathIsCovered) {
  auto levels = buildLevels();
  ASSERT_FALSE(levels.empty()) << "no level in " << engine::defaultBuildListPath();
  for (auto& [index, name] : levels)
    EXPECT_TRUE(fs::exists(replayDir() + "/" + std::to_string(index) + "-win.txt"))
        << "level \"" << name << "\" (build index " << index << ") has no winning replay " << index
        << "-win.txt";
  for (auto& p : replayFiles()) {
    Replay r;
    if (!describeReplay(p, r)) {
      ADD_FAILURE() << p.filename() << ": not a replay name (<index>-win.txt or <index>-<fire|ice>-"
                    << "<water|lava|black>[-revived].txt)";
      continue;
    }
    EXPECT_TRUE(levels.count(r.sceneIndex)) << r.file << ": build index " << r.sceneIndex << " is no level";
  }
  for (int index : {3, 4})
    for (const char* name : {"fire-water", "ice-lava", "fire-black", "ice-black"})
      EXPECT_TRUE(fs::exists(replayDir() + "/" + std::to_string(index) + "-" + name + ".txt"))
          << "no " << index << "-" << name << ".txt";
}

TEST(ReplayHashes, TheFirstDifferingFrameIsNamed) {
  std::vector<Hash> rec{{60, "aaaaaaaaaaaaaaaa"}, {120, "bbbbbbbbbbbbbbbb"}, {150, "cccccccccccccccc"}};
  EXPECT_EQ(firstDifference(rec, rec), "");
  auto changed = rec;
  changed[1].hex = "dddddddddddddddd";
  changed[2].hex = "eeeeeeeeeeeeeeee";
  EXPECT_EQ(firstDifference(rec, changed),
            "the state first differs at frame 120 (recorded bbbbbbbbbbbbbbbb, now dddddddddddddddd); it "
            "still matched at frame 60");
  EXPECT_EQ(firstDifference(rec, {rec[0]}), "the run ended before recorded frame 120");
  EXPECT_EQ(firstDifference({rec[0]}, rec), "frame 120 was not recorded");
}

}  // namespace
