// Runs the game from its command line: headless (a fixed number of fixed-length frames on a virtual
// screen, driven by an input script, ending in a dump) or in a window. docs/runner.md is the manual.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/host/SimulatedHost.hpp"
#include "engine/runner/CommandLine.hpp"

namespace engine {

class World;

// Exit codes of the game executable.
enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitBadInput = 2 };

// What the caller hands the runner: the game's side of things the engine does not know, and ways
// in for code that runs the game in-process (tests, tools).
struct RunHooks {
  // Called once the world has its build list and scene builder, before the start scene is chosen:
  // may replace both (code-built test scenes).
  std::function<void(World&)> prepareWorld;
  // The game's host contract, for the simulated host and the input script's `host` lines.
  HostNames host;
  // The game's own settings: given the --host file's settings (defaults without one), reads and
  // checks the game's settings; false with a message naming file and key refuses the run (exit 2),
  // and with --check counts as a problem.
  std::function<bool(const HostSettings&, std::string& error)> hostSettings{};
  // Before the start scene loads: the --lang value ("zh", "en" or "") and a region name ("" when
  // none; the game reads its own Locale_area from the host file through `hostSettings`). False with `error`
  // refuses the run as bad input.
  std::function<bool(const std::string& lang, const std::string& localeArea, std::string& error)> language =
      {};
  // Right after the start scene's creation steps, with --export-texts: writes the scene's texts to
  // `file`. False with `error` fails the run.
  std::function<bool(World&, const std::string& file, std::string& error)> exportTexts = {};
  // --check: the game's own look at each scene, loaded and not started; appends problems.
  std::function<void(World&, const std::string& sceneFile, std::vector<std::string>& problems)> checkScene =
      {};
};

// Runs with already parsed options; user-facing errors go to `err`. Registers nothing: the caller
// registers the classes first. Leaves the process as it found it (log receivers, host back end), so
// tests may run it more than once.
int runGame(const RunOptions& options, std::ostream& err, const RunHooks& hooks = {});

// Parses `args` (without the program name) and runs; prints usage on a command-line error.
int runGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const RunHooks& hooks = {});

}  // namespace engine
