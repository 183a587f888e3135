// Keys tapped faster than a frame, in level "1" with the real game binary: the tap's key-down and
// key-up fall into the same frame of the input script, as a quick tap does between two frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

class QuickTapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quicktap_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Level "1" for `frames` frames of 1/60 s under `script`, from a fresh store; the dump.
  Json play(const std::string& script, int frames) {
    static int runs = 0;
    std::string n = std::to_string(++runs);
    fs::path input = dir / ("in" + n + ".txt"), dump = dir / ("d" + n + ".json"), out = dir / "out.txt";
    std::ofstream(input) << script;
    std::ostringstream cmd;
    cmd << "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" << KF_GAME_BINARY
        << "' --headless --scene 1 --frames " << frames << " --input '" << input.string() << "' --prefs '"
        << (dir / ("p" + n + ".txt")).string() << "' --dump '" << dump.string() << "' > '" << out.string()
        << "' 2>&1";
    int status = std::system(cmd.str().c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd.str();
    std::ifstream in(dump);
    return in ? Json::parse(in, nullptr, false) : Json();
  }
  static const Json* tagged(const Json& d, const std::string& tag) {
    for (auto& o : d["objects"])
      if (o["tag"] == tag) return &o;
    return nullptr;
  }
  static bool shown(const Json& d, const std::string& path) {
    for (auto& o : d["objects"])
      if (o["path"] == path) return o["activeInHierarchy"].get<bool>();
    return false;
  }
  fs::path dir;
};

TEST_F(QuickTapTest, ATappedEscapePausesTheLevel) {
  Json idle = play("", 32), tapped = play("30 key-down Escape\n30 key-up Escape\n", 32);
  ASSERT_TRUE(idle.is_object() && tapped.is_object());
  EXPECT_EQ(idle["timeScale"], 1);
  EXPECT_FALSE(shown(idle, "Canvas/PausePanel"));
  EXPECT_EQ(tapped["timeScale"], 0);
  EXPECT_TRUE(shown(tapped, "Canvas/PausePanel"));
}

// The steered (ice) character takes one step for a tapped arrow: the arrow is held through the
// frame it went down in, and the next frame's physics step moves it.
TEST_F(QuickTapTest, ATappedArrowStepsTheSteeredCharacter) {
  Json idle = play("", 80);
  ASSERT_TRUE(idle.is_object());
  const Json* still = tagged(idle, "PlayerIce");
  ASSERT_NE(still, nullptr);
  const double x0 = still->at("position")[0], y0 = still->at("position")[1];
  for (const char* key : {"Right", "Left"}) {
    SCOPED_TRACE(key);
    Json d = play("62 key-down " + std::string(key) + "\n62 key-up " + key + "\n", 80);
    ASSERT_TRUE(d.is_object());
    const Json* ice = tagged(d, "PlayerIce");
    ASSERT_NE(ice, nullptr);
    double dx = ice->at("position")[0].get<double>() - x0;
    EXPECT_GT(std::string(key) == "Right" ? dx : -dx, 0.01) << "x moved by " << dx;
    EXPECT_LT(std::abs(dx), 0.2) << "one step, not a walk";
    EXPECT_NEAR(ice->at("position")[1].get<double>(), y0, 1e-3);
  }
}

}  // namespace
