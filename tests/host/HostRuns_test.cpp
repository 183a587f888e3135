// The test screen and the host settings run through the game itself, headless, with the simulated
// host: what a tester sees from the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Runs the game binary as a child process and judges it from outside, by its exit code, its
// printed text and the JSON dump it writes. A test passes arguments, host settings and a click
// script to the runner, which puts them in files in a temporary folder, starts the game and
// collects the results here. Small helpers then search the dump for log lines, toasts and objects.
// The code stays -1 if the process did not exit normally, and the dump stays null if none was
// written, so tests check the code before reading the dump.
struct GameRun {
  int code = -1;
  std::string out;  // stdout and stderr
  Json dump;
};

// Empty host or script text means that the option is not passed at all, which is how a test gets
// the defaults. The extra environment text goes before the binary, so the shell takes it as
// variable assignments.
GameRun game(const std::string& args, const std::string& host = "", const std::string& script = "",
             const std::string& env = "") {
  fs::path dir = fs::temp_directory_path() / ("hostrun_" + std::to_string(::getpid()));
  // Runs in one process share this folder name, so old files are cleared first; a leftover dump or
  // preference file would pass for this run's.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ostringstream cmd;
  cmd << "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy KF_HEADLESS=1 " << env << " '" << KF_GAME_BINARY << "' "
      << args << " --prefs '" << (dir / "prefs.txt").string() << "'";
  if (args.find("--check") == std::string::npos) cmd << " --dump '" << (dir / "dump.json").string() << "'";
  if (!host.empty()) {
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // game starts.
    std::ofstream(dir / "host.txt") << host;
    cmd << " --host '" << (dir / "host.txt").string() << "'";
  }
  if (!script.empty()) {
    std::ofstream(dir / "input.txt") << script;
    cmd << " --input '" << (dir / "input.txt").string() << "'";
  }
  cmd << " > '" << (dir / "out.txt").string() << "' 2>&1";
  GameRun r;
  int status = std::system(cmd.str().c_str());
  // std::system returns a wait status, not the exit code, so it has to be unpacked.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream o(dir / "out.txt");
  r.out.assign(std::istreambuf_iterator<char>(o), {});
  std::ifstream d(dir / "dump.json");
  // Exceptions are off: a broken dump becomes a discarded value instead of ending the test with a
  // throw.
  if (d) r.dump = Json::parse(d, nullptr, false);
  fs::remove_all(dir);
  return r;
}

// Counts entries equal to the whole line; a partial match does not count. The dump must hold a
// "log" list, since reading a missing key of a const Json is undefined.
int logged(const Json& d, const std::string& line) {
  return int(std::count(d["log"].begin(), d["log"].end(), line));
}

std::vector<std::string> toasts(const Json& d) {
  std::vector<std::string> out;
  for (auto& c : d["hostCalls"])
    if (c["method"] == "androidToast") out.push_back(c["args"][0]);
  return out;
}

// The result points into the given dump and is valid only as long as that lives; it is null when
// no object has the path.
const Json* object(const Json& d, const std::string& path) {
  for (auto& o : d["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// The dot is part of the button object's name, not a call: dumped objects are looked up by paths
// of the same form.
const char* kVideo = "Canvas/Menu/Demo.showVideo";

// Headless runs advance 60 frames a second, so the 1 s video started at frame 10 ends near frame
// 70. The click at frame 30 falls inside it, and 120 frames leave time for the reward.
TEST(HostRuns, OneWatchRewardsOnceAndASecondRequestIsRefused) {
  GameRun r = game("--headless --scene Demo --frames 120", "ggtype=1\nvideo=complete\nvideoDelay=1\n",
                   std::string("10 click ") + kVideo + "\n30 click " + kVideo + "\n");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(logged(r.dump, "这里写获得奖励的方法"), 1);
  EXPECT_EQ(logged(r.dump, "host: showVideo refused, a video is already showing"), 1);
  EXPECT_EQ(logged(r.dump, "==showVideo=="), 2) << "the game asks twice; the host shows one";
  EXPECT_EQ(toasts(r.dump),
            (std::vector<std::string>{"Watch the full video for a reward", "Reward for success"}));
  EXPECT_EQ(r.dump["prefs"]["鰀黮"], 1);
}

struct OutcomeCase {
  const char* host;
  std::vector<std::string> toasts;
  int rewards;
};

// A video closed early or failed gives a message but no reward, and "none" gives neither. With
// ggtype 0 the reward comes without any video setting. The 0.5 s delay ends near frame 40 of 90.
TEST(HostRuns, VideoOutcomesInBothLanguages) {
  const OutcomeCase cases[] = {
      {"ggtype=1\nvideo=close\nvideoDelay=0.5\nLocale_area=CN\n",
       {"观看完整视频可获得奖励", "未观看完整视频无法获得奖励"},
       0},
      {"ggtype=2\nvideo=failed\nvideoDelay=0.5\n", {"No advertising for the time being"}, 0},
      {"ggtype=1\nvideo=none\n", {}, 0},
      {"ggtype=0\nLocale_area=APP\n", {"成功获得奖励"}, 1},
  };
  for (const auto& c : cases) {
    GameRun r = game("--headless --scene Demo --frames 90", c.host, std::string("10 click ") + kVideo + "\n");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(toasts(r.dump), c.toasts) << c.host;
    EXPECT_EQ(logged(r.dump, "这里写获得奖励的方法"), c.rewards) << c.host;
  }
}

// The content is a list of "key,value;" pairs. The picture values are bare names without http or
// https, so the download is refused and the test needs no network.
TEST(HostRuns, NativeContentFromTheHostFillsTheTestScreensAd) {
  GameRun r = game("--headless --scene Demo --frames 30",
                   "ggtype=1\nnativeContent=clickBnText,Play;logo,a.png;img,b.gif;icon,c.jpg;\n",
                   "5 click Canvas/Menu/Demo.showNativeImg\n");
  ASSERT_EQ(r.code, 0) << r.out;
  const Json* label = object(r.dump, "Canvas/NativeAd/bg/adtext");
  // Stops here if the label is missing, because the next line dereferences it.
  ASSERT_TRUE(label);
  EXPECT_EQ((*label)["behaviours"]["Text"]["text"], "Play");
  EXPECT_EQ((*object(r.dump, "Canvas/NativeAd/bg"))["active"], true);
  EXPECT_EQ(logged(r.dump, "icon:c.jpg"), 1);
  EXPECT_EQ(
      logged(r.dump, "downloadImage 'c.jpg': refused: only http and https links with a host are downloaded"),
      1);
}

// The clicks are 300 frames apart, 5 s at 60 frames a second, so the second comes at about
// 00:00:03 on the 6th. The five frames left are for the host's reply. With gameCenter=none no
// success comes, so no day is stored.
TEST(HostRuns, GameCentreRewardAcrossMidnight) {
  const std::string script =
      "5 click Canvas/Menu/VivoScript.clickbtn\n305 click Canvas/GameCenter/VivoScript.open\n";
  // Opened at 23:59:58, entered five seconds later.
  GameRun r = game("--headless --scene Demo --frames 310", "clock=2027-01-05T23:59:58\n", script);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.dump["prefs"]["vivo_gamecenter_day"], 6) << "the success came on the 6th";
  EXPECT_EQ(logged(r.dump, " == enter=="), 1);
  GameRun none = game("--headless --scene Demo --frames 310", "gameCenter=none\n", script);
  EXPECT_FALSE(none.dump["prefs"].contains("vivo_gamecenter_day"));
}

// Here the settings are JSON instead of key=value lines. The second button opens the second id and
// the third button the third. The plus sign must become %2B, since in a query it can be read as a
// space.
TEST(HostRuns, SettingsOverrideTheBuildValuesAndStoreLinks) {
  GameRun r = game("--headless --scene Demo --frames 10",
                   "{\"Locale_area\": \"CN\", \"hasMore\": true, \"storeHost\": \"store.example.org\","
                   " \"moreGames\": [\"a.one\", \"b+two\", \"c.three\"]}",
                   "5 click Canvas/MorePanel/btn_mg2\n6 click Canvas/DemoPanel/btn_mg3\n");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ((*object(r.dump, "Canvas/Menu/MoreScript.clickMore"))["active"], true);
  EXPECT_EQ((*object(r.dump, "Canvas/Menu/YszcScripte.clickMore"))["active"], true);
  EXPECT_EQ(r.dump["statics"]["ADManager"]["_instance"]["ref"], "ADManager");
  // Store links from the settings, the id encoded; DemoScript's bare ids become store links too.
  EXPECT_EQ(logged(r.dump,
                   "openUrl: 'https://store.example.org/store/apps/details?id=b%2Btwo' (headless: "
                   "recorded, not opened)"),
            1);
  EXPECT_EQ(logged(r.dump,
                   "openUrl: 'https://store.example.org/store/apps/details?id=c.three' (headless: "
                   "recorded, not opened)"),
            1);
  // The abroad default hides both.
  GameRun plain = game("--headless --scene Demo --frames 10");
  EXPECT_EQ((*object(plain.dump, "Canvas/Menu/MoreScript.clickMore"))["active"], false);
}

struct BadCase {
  const char* host;
  const char* message;
};

// Each refusal must end with code 2, before any dump is written. The rows include values that are
// nearly right: a host with a scheme or a path, two ids instead of three, a number among the ids,
// and 30 February.
TEST(HostRuns, BadSettingsAreRefusedNamingFileAndKey) {
  const BadCase cases[] = {
      {"storeHost=https://store.example.org\n", "setting 'storeHost': expected a bare host name"},
      {"storeHost=store.example.org/x\n", "setting 'storeHost': expected a bare host name"},
      {"moreGames=a,b\n", "setting 'moreGames': expected a list of three package ids"},
      {"{\"moreGames\": [\"a\", \"b\", 3]}", "setting 'moreGames': expected a list of three package ids"},
      {"clock=2027-02-30T00:00:00\n", "setting 'clock': expected a local time"},
      {"clock=tomorrow\n", "setting 'clock': expected a local time"},
      {"Locale_area=FR\n", "setting 'Locale_area': expected EN, CN or APP"},
      {"calssl=com.x;rm\n", "setting 'calssl': expected a Java class name"},
      {"startAdtime=-1\n", "setting 'startAdtime': expected a whole number, 0 or more"},
      {"video=later\n", "setting 'video': expected complete, close, failed or none"},
  };
  for (const auto& c : cases) {
    GameRun r = game("--headless --scene Demo --frames 5", c.host);
    EXPECT_EQ(r.code, 2) << c.host;
    EXPECT_NE(r.out.find("host.txt"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.host << " gave: " << r.out;
    EXPECT_TRUE(r.dump.is_null()) << "nothing runs";
  }
}

// Settings shipped in the asset folder are judged by --check, which exits with 1 where a bad
// --host file gives 2. A file that sets only some keys passes, and so does having no file.
TEST(HostRuns, CheckRefusesBadSettingsInTheAssets) {
  // Named differently from the runner's own folder, which is deleted on every run and would take
  // these assets with it.
  fs::path assets = fs::temp_directory_path() / ("hostassets_" + std::to_string(::getpid()));
  fs::create_directories(assets);
  std::ofstream(assets / "build.json") << "{\"scenes\": []}";
  std::ofstream(assets / "host-settings.json")
      << "{\"storeHost\": \"play.google.com\", \"moreGames\": [\"a\"]}";
  GameRun r = game("--check", "", "", "KF_ASSETS='" + assets.string() + "'");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("host-settings.json:1: setting 'moreGames'"), std::string::npos) << r.out;
  std::ofstream(assets / "host-settings.json") << "{\"storeHost\": \"play.google.com\"}";
  EXPECT_EQ(game("--check", "", "", "KF_ASSETS='" + assets.string() + "'").code, 0);
  fs::remove(assets / "host-settings.json");
  EXPECT_EQ(game("--check", "", "", "KF_ASSETS='" + assets.string() + "'").code, 0)
      << "no file: the defaults";
  fs::remove_all(assets);
}

}  // namespace
