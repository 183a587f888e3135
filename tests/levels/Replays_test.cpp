// Plays every recorded replay of tests/replays with the real game binary, headless, from a fresh
// preference store, and checks how the level ended.
//
// A replay's file name says what it proves: "<build index>-win.txt" wins that level;
// "<build index>-<fire|ice>-<water|lava|black>.txt" kills that character in that hazard, and
// "...-revived.txt" then brings it back through the revival panel's video. Its first lines carry the
// run length: "# frames N".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Replay {
  std::string file;  // name inside tests/replays
  int sceneIndex = -1;
  std::string who;     // "" for a win, else "fire" or "ice"
  std::string hazard;  // the tag that must have killed it: "watter", "Fire" or "black"
  bool revived = false;
  int frames = 0;
};

void PrintTo(const Replay& r, std::ostream* os) {
  *os << r.file;
}

// The runner takes a scene name before a build index, and the levels are named after their number:
// build index 2 is the level named "1".
std::string sceneName(int buildIndex) {
  return std::to_string(buildIndex - 1);
}

std::string replayDir() {
  return std::string(KF_SOURCE_DIR) + "/tests/replays";
}

// The replay's meaning from its name and header; false when the name follows neither pattern.
bool describeReplay(const fs::path& p, Replay& out) {
  static const std::regex win(R"((\d+)-win\.txt)");
  static const std::regex death(R"((\d+)-(fire|ice)-(water|lava|black)(-revived)?\.txt)");
  std::smatch m;
  std::string name = p.filename().string();
  out.file = name;
  if (std::regex_match(name, m, win)) {
    out.sceneIndex = std::stoi(m[1]);
  } else if (std::regex_match(name, m, death)) {
    out.sceneIndex = std::stoi(m[1]);
    out.who = m[2];
    out.hazard = m[3] == "water" ? "watter" : m[3] == "lava" ? "Fire" : "black";
    out.revived = m[4].matched;
  } else {
    return false;
  }
  std::ifstream in(p);
  std::string line;
  static const std::regex frames(R"(#\s*frames\s+(\d+)\s*)");
  while (std::getline(in, line))
    if (std::regex_match(line, m, frames)) out.frames = std::stoi(m[1]);
  return true;
}

std::vector<Replay> allReplays() {
  std::vector<Replay> out;
  if (!fs::is_directory(replayDir())) return out;
  for (auto& e : fs::directory_iterator(replayDir())) {
    Replay r;
    if (e.path().extension() == ".txt" && describeReplay(e.path(), r)) out.push_back(r);
  }
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.file < b.file; });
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

class ReplayTest : public ::testing::TestWithParam<Replay> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("replay_" + std::to_string(::getpid()) + "_" + GetParam().file);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the replay; the dump, or a null document when the game failed.
  Json play(const Replay& r) {
    std::string out = (dir / "out.txt").string(), dumpFile = (dir / "dump.json").string();
    std::ostringstream cmd;
    cmd << "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" << KF_GAME_BINARY << "' --headless --scene "
        << sceneName(r.sceneIndex) << " --frames " << r.frames << " --dt 0.016666667 --input '" << replayDir()
        << "/" << r.file << "' --prefs '" << (dir / "store" / "prefs.txt").string() << "' --dump '"
        << dumpFile << "' > '" << out << "' 2>&1";
    int status = std::system(cmd.str().c_str());
    std::ifstream said(out);
    std::stringstream ss;
    ss << said.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd.str() << "\n" << ss.str();
    std::ifstream in(dumpFile);
    if (!in) return Json();
    return Json::parse(in, nullptr, false);
  }
  fs::path dir;
};

TEST_P(ReplayTest, EndsAsItsNameSays) {
  const Replay& r = GetParam();
  ASSERT_GT(r.frames, 0) << r.file << " needs a '# frames N' line";
  Json d = play(r);
  ASSERT_TRUE(d.is_object()) << "no dump";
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
    bool revival = std::any_of(d["log"].begin(), d["log"].end(), [](auto& l) { return l == " da xem het"; });
    EXPECT_TRUE(revival) << "no revival happened";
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

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayTest, ::testing::ValuesIn(allReplays()),
                         [](const ::testing::TestParamInfo<Replay>& i) {
                           std::string n = "L" + i.param.file.substr(0, i.param.file.size() - 4);
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// Every level of the build needs its winning replay, so a level nobody can win is noticed.
TEST(ReplaySet, EveryLevelHasAWinAndEachHazardDeathIsCovered) {
  std::vector<Replay> all = allReplays();
  for (int index : {2, 3, 4}) {
    bool won =
        std::any_of(all.begin(), all.end(), [&](auto& r) { return r.sceneIndex == index && r.who.empty(); });
    EXPECT_TRUE(won) << "no " << index << "-win.txt";
  }
  for (int index : {3, 4})
    for (const char* name : {"fire-water", "ice-lava", "fire-black", "ice-black"})
      EXPECT_TRUE(fs::exists(replayDir() + "/" + std::to_string(index) + "-" + name + ".txt"))
          << "no " << index << "-" << name << ".txt";
}

}  // namespace
