// The game as run from its command line, in both languages: level 1's dumps, the host file's
// region and failures, the text export's file, and the check refusing a broken screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/GameRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/runner/Runner.hpp"
#include "engine/scene/BuildList.hpp"
#include "host/ADManager.hpp"
#include "host/HostContract.hpp"
#include "host/HostSettingsFile.hpp"
#include "localisation/GameLanguage.hpp"
#include "localisation/LanguageConfig.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs the whole game inside the test process through runGame, with the game's own hooks for host,
// language, export and check. A test sees the result in the exit code, in the collected error text
// or in the JSON dump of the final world. Prefs, dumps and host files stay in one temporary
// folder.
class LanguageRun : public ::testing::Test {
 protected:
  void SetUp() override {
    game::registerAllClasses();
    engine::setLogToStderr(false);
    dir = fs::path(::testing::TempDir()) / ("language_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // A run sets the process's build region (--lang, the host file); later tests start from none.
    ADManager::regionOverride = -1;
    engine::setLogToStderr(true);
    fs::remove_all(dir);
  }
  int run(std::vector<std::string> args) {
    // These flags are added after the test's own. The prefs path keeps a run away from a player's
    // real prefs and also decides where an export without a path is written.
    for (std::string a :
         {std::string("--headless"), std::string("--prefs"), (dir / "data" / "prefs.txt").string()})
      args.push_back(a);
    // Emptied before each run, so the messages belong to the latest run only. The normal output is
    // dropped.
    errors.str("");
    std::ostringstream out;
    return engine::runGame(args, out, errors,
                           {.prepareWorld = {},
                            .host = hostcontract::simulatedHostNames(),
                            .hostSettings = hostsettings::load,
                            .language = localisation::chooseRegion,
                            .exportTexts = localisation::exportTexts,
                            .checkScene = localisation::checkScene});
  }
  // Runs level 1 for two frames, enough for translators that act at their start, and reads the
  // dump back. Each call overwrites the same dump file, so the returned Json is the only lasting
  // copy.
  Json level1(std::vector<std::string> extra) {
    std::string dump = (dir / "dump.json").string();
    std::vector<std::string> args = {"--scene", "1", "--frames", "2", "--dump", dump};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(run(args), 0) << errors.str();
    std::ifstream in(dump);
    return Json::parse(in);
  }
  // Maps the path of each object that has a text to that text. If two objects share a path, the
  // later one in the dump replaces the earlier.
  static std::map<std::string, std::string> texts(const Json& dump) {
    std::map<std::string, std::string> out;
    for (auto& o : dump["objects"])
      if (o.contains("text")) out[o["path"]] = o["text"];
    return out;
  }
  // The name is the same for each call, so a new body replaces the old one, also for a path
  // returned earlier.
  std::string hostFile(const std::string& body) {
    std::string p = (dir / "host.txt").string();
    std::ofstream(p) << body;
    return p;
  }
  fs::path dir;
  std::ostringstream errors;
};

// Every English column of the tables whose Chinese reads differently: none may show in Chinese.
std::set<std::string> englishOnly() {
  std::set<std::string> out;
  // One side has to become a std::string so that the texts and not their addresses are compared.
  // Rows that read alike in both columns, such as 19 and 21, are left out because showing them in
  // Chinese is right.
  for (auto& row : LanguageConfig::languageArray)
    if (std::string(row[1]) != row[2]) out.insert(row[2]);
  for (size_t r = 0; r < LanguageConfig::screenRows; ++r)
    if (std::string(LanguageConfig::screenArray[r][1]) != LanguageConfig::screenArray[r][2])
      out.insert(LanguageConfig::screenArray[r][2]);
  return out;
}

TEST_F(LanguageRun, LevelOneShowsEveryTextInTheLanguageAsked) {
  auto en = texts(level1({"--lang", "en"}));
  auto zh = texts(level1({"--lang", "zh"}));
  // Compared before the lookups below, because operator[] adds an empty entry for a path that is
  // missing and would change the sizes.
  ASSERT_EQ(en.size(), zh.size());
  EXPECT_EQ(en["Canvas/Hud/LevelNumber/Word"], "Level");
  EXPECT_EQ(zh["Canvas/Hud/LevelNumber/Word"], "关卡");
  // A bare number has no translation and must come through as it is.
  EXPECT_EQ(zh["Canvas/Hud/LevelNumber"], "1");
  EXPECT_EQ(zh["Canvas/PausePanel/Frame/Title"], "暂停");
  const auto english = englishOnly();
  for (auto& [path, text] : zh)
    EXPECT_FALSE(english.count(text)) << path << " shows \"" << text << "\" in Chinese";
  for (auto& [path, text] : en) EXPECT_EQ(text, en[path]);
  Json dump = level1({"--lang", "zh"});
  for (auto& o : dump["objects"])
    if (o["path"] == "ADManager/Canvas_AD/Image") {
      EXPECT_EQ(o["sprite"], "chinese/UI 2.0/2.0/logo.png");
    }
  for (auto& o : dump["objects"]) {
    if (o["path"] == "Canvas/Hud/BtnPause") {
      // The pause button keeps its own pictures in Chinese, and a state without a sprite is dumped
      // as null.
      EXPECT_EQ(o["sprite"], "art/ui/btn_pause.png");
      EXPECT_EQ(o["stateSprites"]["pressed"], "art/ui/btn_pause_pressed.png");
      EXPECT_TRUE(o["stateSprites"]["highlighted"].is_null());
    }
    if (o["path"] == "Canvas/Hud/LevelNumber/Word") {
      EXPECT_EQ(o["font"], "WenQuanYi Micro Hei");
    }
  }
  EXPECT_EQ(dump["statics"]["LanguageConfig"]["languageArray"].size(), 155u);
  EXPECT_TRUE(dump["statics"]["FileManager"]["addht"].is_object());
  EXPECT_EQ(dump["statics"]["LanguageConfig"]["languageArray"][29][2], "加载");
  // It stays 2 even in a Chinese run, because it records the language the screens are written in
  // and not the one shown.
  EXPECT_EQ(dump["statics"]["LanguageManager"]["changeType"], 2);
  // The run is in the Chinese region, so the China notice has appeared and set the flag.
  EXPECT_TRUE(dump["statics"]["guoneishow"]["hasshow"]);
}

TEST_F(LanguageRun, EveryShippedScreenShowsNoEnglishInChinese) {
  const auto english = englishOnly();
  std::vector<std::string> problems;
  for (const engine::SceneEntry& e : engine::loadBuildList(engine::defaultBuildListPath(), problems)) {
    // An entry without a name cannot be asked for with --scene.
    if (e.name.empty()) continue;
    SCOPED_TRACE(e.name);
    std::string dump = (dir / "dump.json").string();
    // A failed run ends the test here, so the dump of the screen before it is not read as if it
    // were this one's.
    ASSERT_EQ(run({"--scene", e.name, "--frames", "2", "--lang", "zh", "--dump", dump}), 0) << errors.str();
    std::ifstream in(dump);
    Json d = Json::parse(in);
    // A screen may lead on to another within two frames. The texts checked below would then belong
    // to the wrong screen.
    ASSERT_EQ(d["scene"]["name"], e.name) << "still on the screen asked for";
    // What is on screen; hidden screens translate when shown (the check sees that each has a translator).
    for (auto& o : d["objects"]) {
      if (!o.contains("text") || !o["activeInHierarchy"]) continue;
      EXPECT_FALSE(english.count(o["text"])) << o["path"] << " shows " << o["text"];
    }
  }
}

TEST_F(LanguageRun, TheHostFileSetsTheRegionTheFlagWinsAndFailuresAreSurvived) {
  // One file sets both the region and a host method that is to fail, so the run has to reach
  // Chinese without the host's answer.
  std::string host = hostFile("Locale_area=CN\nfail=getLanguageType\n");
  Json dump = level1({"--host", host});
  EXPECT_EQ(texts(dump)["Canvas/Hud/LevelNumber/Word"], "关卡");
  int failed = 0;
  // The comparison counts as 1 for a line that contains the message and 0 otherwise, so the sum is
  // the number of such lines.
  for (auto& l : dump["log"])
    failed += l.get<std::string>().find("getLanguageType failed") != std::string::npos;
  EXPECT_EQ(failed, 1);
  for (auto& o : dump["objects"])
    if (o["path"] == "ADManager/Canvas_AD/Image") {
      EXPECT_EQ(o["sprite"], "chinese/UI 2.0/2.0/logo.png");
    }
  // The file says CN and the flag says en, and the English word shows that the flag decides.
  EXPECT_EQ(texts(level1({"--host", host, "--lang", "en"}))["Canvas/Hud/LevelNumber/Word"], "Level");
  // This writes over the same host file, so it has to come after the runs that need the region CN.
  EXPECT_EQ(run({"--scene", "1", "--frames", "1", "--host", hostFile("Locale_area=XX\n")}),
            engine::kExitBadInput);
  EXPECT_NE(errors.str().find("expected EN, CN or APP"), std::string::npos);
  // An unknown language ends with the same exit code as an unknown region in the host file.
  EXPECT_EQ(run({"--lang", "fr"}), engine::kExitBadInput);
}

TEST_F(LanguageRun, TheExportWritesOnlyTheChosenFileOrOneBesideThePrefs) {
  // The working directory belongs to the whole process. The runs start in an empty folder where a
  // stray file would be noticed, and the old directory is put back before TearDown deletes that
  // folder.
  const fs::path cwd = fs::current_path();
  fs::create_directories(dir / "cwd");
  fs::current_path(dir / "cwd");
  std::string chosen = (dir / "rows.txt").string();
  EXPECT_EQ(run({"--scene", "1", "--frames", "1", "--lang", "en", "--export-texts", chosen}), 0)
      << errors.str();
  // No path follows the flag, since run() appends --headless next. The rows then go to
  // languageconfig.txt in the folder of the prefs file.
  EXPECT_EQ(run({"--scene", "1", "--frames", "1", "--lang", "en", "--export-texts"}), 0) << errors.str();
  // Without the export flag the run must write no rows, so it adds one more chance for a stray
  // file to appear.
  EXPECT_EQ(run({"--scene", "1", "--frames", "1", "--lang", "en"}), 0) << errors.str();
  fs::current_path(cwd);
  std::ifstream in(chosen);
  std::string first;
  std::getline(in, first);
  // An exported row starts with "1.0" and an empty Chinese cell, and the text from the screen
  // follows in the English column.
  EXPECT_EQ(first.rfind("{\"1.0\",\"\",\"", 0), 0u) << first;
  EXPECT_TRUE(fs::exists(dir / "data" / "languageconfig.txt"));
  EXPECT_TRUE(fs::is_empty(dir / "cwd")) << "nothing where the game was started";
}

TEST_F(LanguageRun, TheCheckNamesEachLanguageProblemOfABrokenScreen) {
  // KF_SOURCE_DIR comes from the build, so the fixture is found whatever directory the tests are
  // started in.
  const std::string fixture = std::string(KF_SOURCE_DIR) + "/tests/localisation/fixtures/bad_language.json";
  // Problems found by the check give kExitFailed, while bad arguments or a bad host file give
  // kExitBadInput.
  EXPECT_EQ(run({"--check", "--scene", fixture}), engine::kExitFailed);
  const std::string e = errors.str();
  // Each message is searched for on its own, so their order does not matter and further messages
  // do no harm. The four escaped bytes in the last one are the UTF-8 form of U+1F525, the code
  // point it names.
  for (const char* expected :
       {"object 'LanguageManager', field 'LanguageManager.font': not set",
        "object 'Canvas/NoText', field 'TranslateObject_enable': the object has no Text",
        "object 'Canvas/Unknown', field 'Text.text': zh: \"Qzx\" has no row",
        "object 'Canvas/TooBig', field 'Text.text': zh: \"暂停\" takes",
        "object 'Other/Untranslated', field 'Text.text': zh: \"PAUSE\" stays untranslated",
        "object 'Canvas/Missing', field 'Text.text': en: \"\xF0\x9F\x94\xA5\": the font 'WenQuanYi Micro "
        "Hei' has no "
        "glyph for U+1F525"})
    EXPECT_NE(e.find(expected), std::string::npos) << expected << "\n" << e;
  // Without --scene the broken fixture is not part of the check, and the same command must
  // succeed.
  EXPECT_EQ(run({"--check"}), 0) << errors.str();
}

}  // namespace
