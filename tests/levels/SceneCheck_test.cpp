// `game --check` on a copy of the game's assets with one bad value: each is reported naming the
// file, the object and the field, and the check fails.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each case is one text substitution in an asset file, paired with the message the check must then
// print. The parameterised test copies the whole assets folder to a temporary directory, breaks
// the copy, points the game binary at it through KF_ASSETS and searches the captured output for
// the message. The source assets are only read, so the cases stay independent of each other.
struct Broken {
  const char* what;
  const char* file;  // inside the assets folder
  const char* from;
  const char* to;
  const char* message;
};

const Broken kCases[] = {
    {"enumeration value", "prefabs/fire.json", R"("bodyType": 0)", R"("bodyType": 7)",
     "prefabs/fire.json: object 'Fire', field 'Rigidbody2D.bodyType': 7 is not a value of this enumeration "
     "(0 = Dynamic, 1 = Kinematic, 2 = Static)"},
    {"static field", "prefabs/fire_door.json", R"({"class": "OpenDoor", )",
     R"({"class": "OpenDoor", "openFire": true, )", "field 'OpenDoor.openFire': a static field of OpenDoor"},
};

class SceneCheck : public ::testing::TestWithParam<Broken> {};

void PrintTo(const Broken& b, std::ostream* os) {
  *os << b.what;
}

TEST_P(SceneCheck, NamesFileObjectAndField) {
  const Broken& b = GetParam();
  fs::path dir = fs::temp_directory_path() / ("check_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(std::string(KF_SOURCE_DIR) + "/assets", dir / "assets", fs::copy_options::recursive);
  fs::path target = dir / "assets" / b.file;
  std::stringstream text;
  text << std::ifstream(target).rdbuf();
  std::string s = text.str();
  // The match is on exact text, spacing included, so a reformatted asset stops the test here
  // instead of checking an unbroken copy. Only the first occurrence is replaced.
  size_t at = s.find(b.from);
  ASSERT_NE(at, std::string::npos) << b.file << " no longer holds " << b.from;
  s.replace(at, std::string(b.from).size(), b.to);
  std::ofstream(target, std::ios::trunc) << s;

  std::string out = (dir / "out.txt").string();
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy KF_ASSETS='" + (dir / "assets").string() +
                    "' '" + KF_GAME_BINARY + "' --check > '" + out + "' 2>&1";
  int status = std::system(cmd.c_str());
  std::stringstream said;
  said << std::ifstream(out).rdbuf();
  // The output has already been read into memory, and removing the copy before the expectations
  // means that a failing one leaves nothing behind.
  fs::remove_all(dir);
  // Exactly 1 is required, so a crash by signal or the shell's 127 for a binary it cannot find
  // does not pass as a reported problem.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said.str();
  EXPECT_NE(said.str().find(b.message), std::string::npos) << said.str();
}

INSTANTIATE_TEST_SUITE_P(BrokenCopy, SceneCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Broken>& i) {
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "static field" becomes "static_field".
                           std::string n = i.param.what;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
