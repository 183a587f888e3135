#include "engine/runner/Runner.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/audio/Audio.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FramePacer.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/gui/Gui.hpp"
#include "engine/host/JavaBridge.hpp"
#include "engine/host/SimulatedHost.hpp"
#include "engine/net/Net.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/runner/Dump.hpp"
#include "engine/runner/InputScript.hpp"
#include "engine/runner/Monkey.hpp"
#include "engine/runner/PathChecks.hpp"
#include "engine/runner/Wiring.hpp"
#include "engine/scene/StateHash.hpp"
#include "engine/ui/Ui.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file the run will write must be writable before anything runs, so that a typo does not cost a
// whole run. `makeFolders`: missing folders will be created (the preference store does that).
bool checkOutput(const std::string& path, const char* option, bool makeFolders, std::string& error) {
  return checkOutputPath(path, option, makeFolders, error);
}

// At most nine digits, so the largest value, 999999999, fits an int and std::stoi cannot overflow.
bool allDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 10;
}

// The build index to start at; -1 = no scene (an empty build list and no --scene).
bool resolveScene(const World& w, const std::string& scene, int& index, std::string& error) {
  const auto& build = w.buildList();
  // An entry with an empty name is a gap in the build list: it keeps its index but cannot be
  // started.
  auto named = [&](int i) { return i >= 0 && i < int(build.size()) && !build[size_t(i)].name.empty(); };
  if (scene.empty()) {
    index = named(0) ? 0 : -1;
    if (index < 0 && !build.empty())
      return error = "the build list has no scene at index 0; pick one with --scene", false;
    return true;
  }
  // Level scenes are named "1" to "8", so a name wins over a build index.
  for (size_t i = 0; i < build.size(); ++i)
    if (build[i].name == scene) return index = int(i), true;
  // Reached only when no scene has this name. An index outside the list or on a gap falls through
  // to the error, which lists the scenes that can be chosen.
  if (allDigits(scene)) {
    index = std::stoi(scene);
    if (named(index)) return true;
  }
  std::string known;
  for (size_t i = 0; i < build.size(); ++i)
    if (!build[i].name.empty())
      known += (known.empty() ? "" : ", ") + std::to_string(i) + " \"" + build[i].name + "\"";
  error = "--scene " + scene + ": no such scene in the build list (" +
          (known.empty() ? "it is empty" : known) + ")";
  return false;
}

// Puts the process back as the run found it, whatever way the run ends.
struct Cleanup {
  // Zero means no receiver was added, so there is nothing to remove.
  int receiver = 0;
  ~Cleanup() {
    if (receiver) removeLogReceiver(receiver);  // first: what it writes into is gone already
    audioShutdown();
    JavaBridge::setBackend(nullptr);
  }
};

void apply(World& w, const InputScript& script, const InputEvent& e, const HostNames& host) {
  using Verb = InputEvent::Verb;
  switch (e.verb) {
    case Verb::KeyDown:
    case Verb::KeyUp:
      Input::keyEvent(e.key, e.verb == Verb::KeyDown);
      return;
    case Verb::PointerDown:
    case Verb::PointerUp: {
      bool down = e.verb == Verb::PointerDown;
      Input::pointerEvent(e.position, down ? 1 : 0);
      EventSystem::pointer(0, e.position, down);
      return;
    }
    case Verb::Press:
    case Verb::Release:
    case Verb::Click: {
      GameObject* g = w.findPath(e.path);
      if (!g) {
        log(script.where(e) + ": no scene object at path '" + e.path + "'; " + verbName(e.verb) + " skipped");
        return;
      }
      if (e.verb == Verb::Press)
        EventSystem::pressObject(*g);
      else if (e.verb == Verb::Release)
        EventSystem::releaseObject(*g);
      else
        EventSystem::clickObject(*g);
      return;
    }
    case Verb::Host:
      JavaBridge::sendMessage(host.receiver, e.path, e.text);
      return;
    case Verb::Pref:
      w.prefs().setInt(e.path, e.value);
      return;
    case Verb::Close:
      // As the window's close button: the game quits (the store is flushed) after this frame.
      w.quit();
      return;
  }
}

}  // namespace

int runGame(const RunOptions& o, std::ostream& err, const RunHooks& hooks) {
  const auto runStart = std::chrono::steady_clock::now();
  // ---- everything that can be wrong with the input, before anything is written ----
  InputScript script;
  std::string error;
  if (!o.input.empty() && !InputScript::load(o.input, script, error))
    return err << error << "\n", kExitBadInput;
  HostSettings settings;
  if (!o.host.empty() && !HostSettings::load(o.host, settings, error, &hooks.host.gameKeys))
    return err << error << "\n", kExitBadInput;
  std::string gameSettingsProblem;
  if (hooks.hostSettings && !hooks.hostSettings(settings, error)) {
    if (!o.check) return err << error << "\n", kExitBadInput;
    gameSettingsProblem = error;
  }
  if (!o.dump.empty() && !checkOutput(o.dump, "--dump", false, error))
    return err << error << "\n", kExitBadInput;
  if (!o.log.empty() && !checkOutput(o.log, "--log", false, error))
    return err << error << "\n", kExitBadInput;
  if (!o.screenshot.empty() && !checkOutput(o.screenshot, "--screenshot", false, error))
    return err << error << "\n", kExitBadInput;
  if (!o.hashes.empty() && !checkOutput(o.hashes, "--hashes", false, error))
    return err << error << "\n", kExitBadInput;
  fs::path prefsPath = o.prefs.empty() ? PrefsStore::defaultPath() : fs::path(o.prefs);
  if (!o.check && !PrefsStore::checkPath(prefsPath, error))
    return err << "--prefs " << error << "\n", kExitBadInput;
  if (!checkDistinctPaths({{"--prefs", o.check ? "" : prefsPath.string()},
                           {"--log", o.log},
                           {"--dump", o.dump},
                           {"--screenshot", o.screenshot},
                           {"--hashes", o.hashes},
                           {"--input", o.input},
                           {"--host", o.host}},
                          error))
    return err << error << "\n", kExitBadInput;
  std::string textsFile = o.exportFile;
  if (o.exportTexts) {
    if (!hooks.exportTexts) return err << "--export-texts: this build has no text export\n", kExitBadInput;
    // Beside the preference store: the game's own folder, not wherever it was started.
    if (textsFile.empty()) textsFile = (prefsPath.parent_path() / "languageconfig.txt").string();
    if (!checkOutput(textsFile, "--export-texts", true, error)) return err << error << "\n", kExitBadInput;
  }
  if (!o.check && hooks.language && !hooks.language(o.lang, "", error))
    return err << error << "\n", kExitBadInput;
  // Headless runs make no sound unless the caller chose a driver (the disk driver records it).
  if (o.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Headless runs log the links the game opens instead of opening them.
  if (o.headless) net::setHeadless(true);

  Cleanup cleanup;
  std::vector<std::string> lines;
  std::unique_ptr<std::ofstream> logFile;
  // Kept for the dump, and until the log file opens; a long run without a dump keeps none.
  bool keepLines = true;
  cleanup.receiver = addLogReceiver([&](std::string_view l) {
    if (keepLines) lines.emplace_back(l);
    if (logFile) *logFile << l << '\n' << std::flush;
  });
  int rc = kExitOk;
  {
    World w;
    Screen::setSize(o.width, o.height);
    wiring::installSystems(w);
    if (!wiring::setupScenes(w, o.sample, error, o.build)) return err << error << "\n", kExitFailed;
    if (hooks.prepareWorld) hooks.prepareWorld(w);
    if (o.check) {
      std::vector<std::string> problems;
      if (!gameSettingsProblem.empty()) problems.push_back(gameSettingsProblem);
      if (wiring::isScenePath(o.scene))
        wiring::checkSceneFile(w, o.scene, problems, o.build, hooks.checkScene);
      else
        wiring::checkScenes(w, problems, o.build, hooks.checkScene);
      for (auto& p : problems) err << p << "\n";
      err << (problems.empty() ? "all scenes load cleanly\n"
                               : std::to_string(problems.size()) + " problem(s) found in the scenes\n");
      return problems.empty() ? kExitOk : kExitFailed;
    }
    int start = -1;
    if (wiring::isScenePath(o.scene) && !wiring::addSceneFile(w, o.scene, error))
      return err << error << "\n", kExitBadInput;
    std::string startScene = o.scene;
    if (o.monkey && startScene.empty())  // the monkey starts at the first scene the game has
      for (const SceneEntry& e : w.buildList())
        if (!e.name.empty()) {
          startScene = e.name;
          break;
        }
    if (!resolveScene(w, startScene, start, error)) return err << error << "\n", kExitBadInput;

    // ---- the run ----
    if (!o.log.empty()) {
      logFile = std::make_unique<std::ofstream>(o.log, std::ios::trunc);
      if (!*logFile) return err << "--log " << o.log << ": cannot open\n", kExitBadInput;
      for (auto& l : lines) *logFile << l << '\n';
    }
    keepLines = !o.dump.empty();
    if (!keepLines) lines.clear();
    // A window, or a drawing surface when a headless run wants a screenshot. Destroyed before the world.
    std::unique_ptr<FrontEnd> front;
    if (!o.headless || !o.screenshot.empty()) {
      // The start scene's images decode on a worker while the window opens and the scene is built.
      if (start >= 0) Resources::decodeAhead(w.buildList()[size_t(start)].file);
      // Headless screenshots check logic: they show the stepped poses.
      front = FrontEnd::create(w, {.headless = o.headless,
                                   .width = o.width,
                                   .height = o.height,
                                   .fullscreen = o.fullscreen,
                                   .smoothMotion = !o.headless});
      if (!front)
        return err << "cannot open " << (o.headless ? "a drawing surface" : "a window") << " (see the log)\n",
               kExitFailed;
    }
    w.seed(o.seed);
    w.prefs().open(prefsPath);
    JavaBridge::clearCalls();
    JavaBridge::setBackend(std::make_unique<SimulatedHost>(hooks.host, settings));
    if (start >= 0 && !w.loadNow(start)) {
      err << "scene " << start << " \"" << w.buildList()[size_t(start)].name
          << "\" failed to load (see the log)\n";
      return kExitFailed;
    }
    if (o.exportTexts && !hooks.exportTexts(w, textsFile, error)) {
      err << "--export-texts " << textsFile << ": " << error << "\n";
      rc = kExitFailed;
    }

    // When progress is not reaching the disk (another copy holds the store, a save failed), a
    // window shows the store's notice once, for a few seconds, at the top.
    struct NoticePass {
      int id = 0;
      int serial = 0;
      long long until = -1;
      std::string text;
      ~NoticePass() {
        if (id) gui::removePass(id);
      }
    } notice;
    if (front && !o.headless) {
      notice.id = gui::addPass([&] {
        if (notice.text.empty() || w.frameCount() > notice.until) return;
        gui::Rect box{16, 16, std::min(float(Screen::width()) - 32, 720.f), 96};
        gui::beginWindow(0x6e6f7465, box);  // its own window, not the GUI's default one
        gui::label({8, 6, box.w - 16, box.h - 12}, notice.text,
                   {.color = {1, 0.85f, 0.3f, 1}, .wordWrap = true});
        gui::endWindow();
      });
    }
    auto showNotice = [&] {
      if (notice.serial == w.prefs().noticeSerial()) return;
      notice.serial = w.prefs().noticeSerial();
      notice.text = w.prefs().notice();
      notice.until = w.frameCount() + 600;
    };
    showNotice();

    std::unique_ptr<Monkey> monkey;
    long long monkeyFrame = 0;
    if (o.monkey) {
      monkey = std::make_unique<Monkey>(o.seed ^ o.monkeySeed, hooks.host);
      reportMonkeyFailures(o.monkeySeed, &monkeyFrame);
      err << "monkey: seed " << o.monkeySeed << "\n";
    }

    size_t next = 0;
    std::string hashLines;
    long long hashedAt = -1;
    auto hash = [&] {
      if (o.hashes.empty() || hashedAt == w.frameCount()) return;
      hashedAt = w.frameCount();
      hashLines += "# hash " + std::to_string(hashedAt) + " " + hashText(stateHash(w)) + "\n";
    };
    long long shotAt = o.screenshotFrame;
    if (shotAt < 0) shotAt = o.headless ? (o.frames ? o.frames : RunOptions::kDefaultFrames) : o.frames;
    // One frame as both modes run it: the script's events, the host's messages, the frame itself,
    // then the host's clock in real time.
    auto step = [&](float dt) {
      long long f = w.frameCount() + 1;
      while (next < script.events.size() && script.events[next].frame <= f)
        apply(w, script, script.events[next++], hooks.host);
      if (monkey) {
        monkeyFrame = f;
        dt = monkey->step(w, dt);
        if (f % 10000 == 0) err << "monkey: frame " << f << ", resident " << Monkey::residentKb() << " kB\n";
      }
      JavaBridge::deliver();
      w.frame(dt);
      if (HostBackend* b = JavaBridge::backend()) b->tick(w.clock.unscaledDt);
      if (f % RunOptions::kHashEvery == 0) hash();
      if (front && !o.headless) showNotice(), front->render();
      if (front && !o.screenshot.empty() && f == shotAt && !front->screenshot(o.screenshot)) {
        err << o.screenshot << ": the screenshot could not be written (see the log)\n";
        rc = kExitFailed;
      }
      if (monkey && w.quitRequested()) {
        // The game quit (a menu's quit button, the back key): a soak plays on from the start.
        w.cancelQuit();
        if (start >= 0) w.requestLoad(start);
      }
      return !w.quitRequested();
    };

    if (o.headless) {
      long long frames = o.frames ? o.frames : RunOptions::kDefaultFrames;
      while (w.frameCount() < frames && step(o.dt)) {
      }
    } else {
      // Real frame times; the display paces the frames where the renderer has vsync, otherwise
      // sleeps to 60 a second.
      using Clock = std::chrono::steady_clock;
      const auto period = std::chrono::microseconds(16667);
      FramePacer pacer(period, front->vsync());
      auto last = Clock::now() - period;
      // Frame periods after the first frame, for the closing log line.
      double periods = 0;
      long long timed = 0, slow = 0;
      while (front->pollEvents()) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (w.frameCount() > 0) {
          periods += dt;
          ++timed;
          slow += dt > 0.020f;
        }
        if (!step(dt) || (o.frames && w.frameCount() >= o.frames)) break;
        if (w.frameCount() == 1)
          log("Runner: first frame shown " +
              std::to_string(
                  std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - runStart).count()) +
              " ms after start");
        pacer.wait();
      }
      if (timed > 0) {
        char line[160];
        std::snprintf(line, sizeof line, "Runner: %lld frames, mean period %.3f ms, %lld over 20 ms (%s)",
                      timed, periods / double(timed) * 1000, slow, pacer.displayPaced() ? "vsync" : "sleep");
        log(line);
      }
    }
    if (next < script.events.size())
      log(script.where(script.events[next]) + ": the run ended before frame " +
          std::to_string(script.events[next].frame) + "; the rest of the script was not used");
    hash();  // the last frame, however the run ended
    w.quit();
    if (!o.hashes.empty() && !writeFileAtomically(o.hashes, hashLines, error)) {
      err << error << "\n";
      rc = kExitFailed;
    }
    if (!o.dump.empty()) {
      std::string doc = dumpDocument(w, wiring::dumpSceneObjects(w), lines);
      if (!writeFileAtomically(o.dump, doc, error)) {
        err << error << "\n";
        rc = kExitFailed;
      }
    }
    front.reset();
  }
  return rc;
}

int runGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const RunHooks& hooks) {
  RunOptions o;
  std::string error;
  if (!parseCommandLine(args, o, error)) {
    err << "game: " << error << "\n" << usageText();
    return kExitBadInput;
  }
  // Looked at only after the whole command line has parsed, so --help beside an unknown option
  // still reports the error.
  if (o.help) {
    out << usageText();
    return kExitOk;
  }
  return runGame(o, err, hooks);
}

}  // namespace engine
