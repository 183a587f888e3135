// `game --check` refuses broken menu scenes, naming the file, the object and the field; and the
// store link Rate builds from its settings.
#include <gtest/gtest.h>

#include "menus/buttonStartGame.hpp"
#include "tests/menus/MenuRun.hpp"

using menurun::Result;
using menurun::Scratch;

// Covers two kinds of refusal: the checker turning down scenes with wrong content, and the link
// builder returning nothing for unusable settings. The scene cases go through the executable and
// are judged by exit code and printed message. The link cases call the static function directly
// and compare the whole string.
TEST(MenuChecks, BadMenuScenesAreRefusedByName) {
  struct Case {
    const char* file;
    // The message is searched for as a part of the output, so a case may stop after the field name
    // and leave the rest of the wording free.
    const char* message;
  };
  const Case cases[] = {
      {"lists.json", "object 'Home', field 'buttonStartGame.clock': holds 2 entries; it needs 20"},
      {"fifty.json", "object 'Menu', field 'MainManuControlScript.level02Button'"},
      {"splash_popup.json", "object 'Splash', field 'splControl.popupNetwork'"},
      {"splash_button.json", "object 'Splash', field 'splControl.btnStartGame'"},
      {"console_style.json", "object 'Console', field 'DebuggerWindow.TextStyle'"},
      {"sound_control.json",
       "object 'AudioControl', field 'AudioControl.Instance': a sound control belongs to "
       "the splash (build index 0) alone"},
      {"scene_name.json",
       "object 'Loading', field 'LoadingScenesControll.NextScenes': scene 'levels/normal/1.tmj' is not in "
       "the "
       "build list"},
      {"static_only.json",
       "object 'Sdk': class 'ConstantSdk' holds only static data and cannot be placed on an "
       "object"},
      {"scene_index.json",
       "object 'Tile', field 'selectLevel.level': build index 99 is not a scene of the build list"},
  };
  for (auto& c : cases) {
    Scratch s;
    // The path stays relative because the run starts in the source folder and the message must
    // repeat the path as it was given.
    std::string file = "tests/fixtures/menus/bad/" + std::string(c.file);
    Result r = menurun::run(s, {"--check", "--scene", file}, "", s.path("p"));
    // Exit code 1 is a deliberate refusal; a process that did not exit normally is reported as -1
    // and fails here.
    EXPECT_EQ(r.code, 1) << c.file << "\n" << r.said;
    EXPECT_NE(r.said.find(file + ": " + c.message), std::string::npos) << c.file << "\n" << r.said;
  }
  // The fixture list itself is clean, and so is the game's.
  Scratch s;
  Result fixtures = menurun::run(
      s, {"--check", "--build", menurun::source("tests/fixtures/menus/build.json")}, "", s.path("p"));
  EXPECT_EQ(fixtures.code, 0) << fixtures.said;
  Result game = menurun::run(s, {"--check"}, "", s.path("p"));
  EXPECT_EQ(game.code, 0) << game.said;
}

TEST(MenuChecks, StoreLinkIsHttpsWithAnEncodedPackageIdOrNothing) {
  struct Case {
    const char* host;
    const char* id;
    const char* link;
  };
  // In the package id, space, &, = and # become %20, %26, %3D and %23, so the id stays one query
  // value. An empty host or id gives an empty link, and so does a host with a path, an @, capital
  // letters or two dots in a row.
  const Case cases[] = {
      {"play.google.com", "com.kindlefrost.game",
       "https://play.google.com/store/apps/details?id=com.kindlefrost.game"},
      {"store.example", "a b&c=d#e", "https://store.example/store/apps/details?id=a%20b%26c%3Dd%23e"},
      {"play.google.com", "", ""},
      {"", "com.a", ""},
      {"evil.example/path?x=", "com.a", ""},
      {"user@host", "com.a", ""},
      {"Play.Google.com", "com.a", ""},
      {"play..google.com", "com.a", ""},
  };
  for (auto& c : cases) EXPECT_EQ(buttonStartGame::storeLink(c.host, c.id), c.link) << c.host << " " << c.id;
}
