// The same replay gives the same state hashes every time: each of three levels is played twice by
// the game binary, both runs matching the hashes recorded in the replay file, which the replay test
// also checks in the sanitizer build. The levels have different mechanisms: water and the ice door,
// switches and gates, the slider and the timed switch. Each run is its own process, as a player's
// is (class statics live as long as the process). Optimisation levels are compared by the long
// command in docs/testing.md.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/BuildList.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> hashLines(std::istream& in) {
  static const std::regex line(R"(#\s*hash\s+\d+\s+[0-9a-f]{16}\s*)");
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);)
    if (std::regex_match(l, line)) out.push_back(l);
  return out;
}

TEST(Determinism, ThreeLevelsGiveTheirRecordedHashesOnEveryRun) {
  std::vector<std::string> problems;
  auto build = engine::loadBuildList(engine::defaultBuildListPath(), problems);
  const fs::path dir = fs::temp_directory_path() / ("determinism_" + std::to_string(::getpid()));
  for (const char* replay : {"3-win.txt", "5-win.txt", "8-win.txt"}) {
    SCOPED_TRACE(replay);
    const std::string file = std::string(KF_SOURCE_DIR) + "/tests/replays/" + replay;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    std::string header = text.str();
    ASSERT_TRUE(std::regex_search(header, m, std::regex(R"(# frames (\d+))")));
    const std::string frames = m[1];
    const int index = std::stoi(replay);
    ASSERT_LT(size_t(index), build.size());
    std::istringstream recordedText(header);
    const std::vector<std::string> recorded = hashLines(recordedText);
    ASSERT_FALSE(recorded.empty());
    for (int run = 0; run < 2; ++run) {
      fs::remove_all(dir);
      fs::create_directories(dir);
      const std::string hashes = (dir / "hashes.txt").string();
      std::ostringstream cmd;
      cmd << "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" << KF_GAME_BINARY << "' --headless --scene '"
          << build[size_t(index)].name << "' --frames " << frames << " --dt 0.016666667 --input '" << file
          << "' --prefs '" << (dir / "prefs.txt").string() << "' --hashes '" << hashes << "' > '"
          << (dir / "out.txt").string() << "' 2>&1";
      int status = std::system(cmd.str().c_str());
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd.str();
      std::ifstream h(hashes);
      EXPECT_EQ(hashLines(h), recorded) << "run " << run + 1;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
