// The game's command line (docs/runner.md lists every option):
//   game [--headless] [--scene NAME|INDEX|FILE] [--frames N] [--dt SECONDS] [--size WxH] [--seed N]
//        [--input FILE] [--prefs FILE] [--dump FILE] [--log FILE] [--host FILE]
//        [--screenshot FILE [--screenshot-frame N]] [--hashes FILE] [--check] [--sample] [--fullscreen]
//        [--build FILE]
//        [--lang zh|en] [--export-texts [FILE]]
//        [--monkey SEED]
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
  bool headless = false;
  std::string scene;     // build index, scene name or scene/map file; empty = build index 0
  long long frames = 0;  // 0 = not given: headless runs kDefaultFrames, a window runs until closed
  static constexpr long long kDefaultFrames = 600;
  float dt = 1.f / 60;  // seconds per headless frame
  int width = 1280, height = 720;
  unsigned seed = 1;
  std::string input, prefs, dump, log, host, screenshot;
  std::string build;   // build list file instead of the assets folder's build.json; "" = that one
  std::string hashes;  // write "# hash FRAME HEX" lines (every kHashEvery frames and the last) there
  static constexpr long long kHashEvery = 60;
  long long screenshotFrame = -1;  // -1 = the last frame
  bool check = false, sample = false, fullscreen = false, help = false;
  std::string lang;          // "zh" or "en": the language the game shows; empty = the scene's region
  bool exportTexts = false;  // write the start scene's texts as translation-table rows
  std::string exportFile;    // where; empty = languageconfig.txt beside the preference store
  bool monkey = false;       // --monkey SEED: random play drawn from monkeySeed (soak runs)
  unsigned monkeySeed = 0;
};

// Parses argv[1..]; false with one message (naming the option) when something does not fit.
bool parseCommandLine(const std::vector<std::string>& args, RunOptions& out, std::string& error);
// The usage text printed by --help and after a command-line error.
const char* usageText();

}  // namespace engine
