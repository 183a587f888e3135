// Menu and scene-flow speed, headless with SDL's software renderer (SDL_VIDEODRIVER=dummy):
//
// BM_ColdStartToHome   the runner's start with the home "lv0" as its start scene, to the home's
//                      first drawn frame: a fresh world, its systems, the build list, the home's
//                      images decoding on the worker, a drawing surface, the home read and built,
//                      its first frame run and drawn. Wall time (the worker's decoding overlaps);
//                      shutting down is not timed. Each run starts as a fresh process would: parsed
//                      scene files, decoded images, the font and the sounds are not kept from the
//                      run before (the operating system's file cache is, as after a first launch).
//                      Against BM_BareSdlStart/0: SDL's video start, a surface, a software
//                      renderer, one cleared and presented frame ("ratio", aim: 3 or less), and
//                      /1: that plus the image, font and sound libraries started, the game's font
//                      open and the sound device open ("ratio_with_libraries").
// BM_LoadingToLevel    "MainMenu"'s loading screen fires (Next) for the largest level of the build,
//                      through that level's first frame; against loading the level alone from an
//                      empty world and its first frame. "ratio" = loading / alone (aim: 1.2 or less).
// BM_ConsolePass       one GUI pass of the shown log console holding the lines of 100,000 log
//                      calls, against one holding exactly its cap (2,000). "ratio" (aim: 1.1 or less).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/GameRegistry.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/gui/Gui.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runner/Wiring.hpp"
#include "engine/scene/SceneReader.hpp"
#include "menus/DebuggerWindow.hpp"
#include "menus/LoadingScenesControll.hpp"

using namespace engine;

namespace {

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void quiet() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setLogToStderr(false);
  game::registerAllClasses();
}

// ---- cold start ----

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What every SDL program drawing a frame starts: video, a surface, a software renderer, one
// cleared and presented frame. With `libraries`, also the libraries the home needs before its
// first frame: PNG decoding, the font library with the game's font open, the sound device.
struct BareSdl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_Font* font = nullptr;
  bool audio = false;

  bool start(bool libraries) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return false;
    if (libraries) {
      IMG_Init(IMG_INIT_PNG);
      if (TTF_Init() == 0) font = TTF_OpenFontIndex("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 32, 0);
      audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    SDL_SetRenderDrawColor(renderer, 20, 20, 30, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return true;
  }
  ~BareSdl() {
    if (audio) Mix_CloseAudio();
    if (audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (font) TTF_CloseFont(font);
    if (font) TTF_Quit();
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// Times a bare start up to its presented frame; closing it is not timed.
double bareStart(bool libraries) {
  double t0 = wallSeconds();
  BareSdl bare;
  bool ok = bare.start(libraries);
  double t = wallSeconds() - t0;
  return ok ? t : -1;
}

// Times the game's start up to the home's first drawn frame, as the runner starts it with the
// home as its start scene: the home's images decode on the worker while the surface opens and the
// scene is built. Shutting down is not timed. Waits (untimed) for the worker to go quiet, so
// decoding the next scene ahead does not spill into the next run.
double coldStartToHome() {
  double t0 = wallSeconds();
  double t = -1;
  {
    World w;
    Screen::setSize(1280, 720);
    wiring::installSystems(w);
    std::string error;
    if (!wiring::setupScenes(w, false, error)) return -1;
    const int home = SceneManager::indexOf("lv0");
    if (home < 0) return -1;
    Resources::decodeAhead(w.buildList()[size_t(home)].file);
    auto front = FrontEnd::create(w, {.headless = true, .width = 1280, .height = 720});
    if (!front || !w.loadNow(home)) return -1;
    w.frame(1.f / 60);
    front->render();
    t = wallSeconds() - t0;
    while (!Resources::aheadProgress().finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Drops what the worker decoded for the next scene and the parsed scene files: a fresh
    // process has neither.
    Resources::decodeAhead("no-scene.json");
    SceneReader::forgetParsedFiles();
    front.reset();
    audioShutdown();
  }
  return t;
}

void BM_BareSdlStart(benchmark::State& state) {
  quiet();
  for (auto _ : state)
    if (bareStart(state.range(0) != 0) < 0) state.SkipWithError("SDL did not start");
}
BENCHMARK(BM_BareSdlStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ColdStartToHome(benchmark::State& state) {
  quiet();
  double home = 0, bare = 0, libs = 0;
  for (auto _ : state) {
    double h = coldStartToHome(), l = bareStart(true), b = bareStart(false);
    if (h < 0 || b < 0 || l < 0) return state.SkipWithError("the home or SDL did not start");
    state.SetIterationTime(h);
    home += h, bare += b, libs += l;
  }
  state.counters["ratio"] = bare > 0 ? home / bare : 0;
  state.counters["ratio_with_libraries"] = libs > 0 ? home / libs : 0;
  state.counters["home_ms"] = home * 1e3 / double(state.iterations());
  state.counters["bare_ms"] = bare * 1e3 / double(state.iterations());
  state.counters["bare_with_libraries_ms"] = libs * 1e3 / double(state.iterations());
}
BENCHMARK(BM_ColdStartToHome)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- loading screen to a level ----

// The build's level with the largest map file.
int largestLevel(const World& w) {
  int best = -1;
  std::uintmax_t size = 0;
  const auto& list = w.buildList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].file.rfind("levels/", 0) != 0) continue;
    std::error_code ec;
    auto s = std::filesystem::file_size(std::string(KF_SOURCE_DIR) + "/assets/" + list[i].file, ec);
    if (!ec && s > size) size = s, best = int(i);
  }
  return best;
}

void BM_LoadingToLevel(benchmark::State& state) {
  quiet();
  World w;
  wiring::installSystems(w);
  std::string error;
  if (!wiring::setupScenes(w, false, error)) return state.SkipWithError(error.c_str());
  const int level = largestLevel(w), menu = SceneManager::indexOf("MainMenu");
  if (level < 0 || menu < 0) return state.SkipWithError("no level or no MainMenu in the build");
  const std::string name = w.buildList()[size_t(level)].name;
  double viaLoading = 0, alone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.loadNow(menu);
    w.frame(1.f / 60);
    auto* loading = w.findPath("Loading")->getComponent<LoadingScenesControll>();
    loading->NextScenes = name;
    state.ResumeTiming();
    double t0 = threadSeconds();
    loading->Next();
    w.frame(1.f / 60);
    double t1 = threadSeconds();
    state.PauseTiming();
    w.setBuildList(w.buildList());  // an empty world between: load the level from nothing
    for (GameObject* r : std::vector<GameObject*>(w.roots())) w.destroy(*r);
    w.frame(1.f / 60);
    state.ResumeTiming();
    double t2 = threadSeconds();
    w.loadNow(level);
    w.frame(1.f / 60);
    double t3 = threadSeconds();
    viaLoading += t1 - t0;
    alone += t3 - t2;
  }
  state.counters["ratio"] = alone > 0 ? viaLoading / alone : 0;
  state.SetLabel("level " + name);
}
BENCHMARK(BM_LoadingToLevel)->Unit(benchmark::kMillisecond);

// ---- console ----

struct ConsoleScreen {
  World w;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  DebuggerWindow* console = nullptr;

  explicit ConsoleScreen(int lines) {
    Screen::setSize(1280, 720);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    GameObject& g = w.createObject("Console");
    g.setActive(false);
    console = &g.addComponent<DebuggerWindow>();
    console->TextStyle = gui::TextStyle{};
    g.setActive(true);
    for (int i = 0; i < lines; ++i)
      console->HandleLog("frame " + std::to_string(i) + ": a line of the game's log");
  }
  ~ConsoleScreen() {
    gui::shutdown();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void pass() { gui::render(renderer); }
};

void BM_ConsolePass(benchmark::State& state) {
  quiet();
  double many = 0, cap = 0;
  ConsoleScreen a(100000);
  a.pass();
  double t = 0;
  for (auto _ : state) {
    t = threadSeconds();
    a.pass();
    many += threadSeconds() - t;
  }
  {
    ConsoleScreen b(int(DebuggerWindow::kMaxLines));
    b.pass();
    for (int i = 0; i < int(state.iterations()); ++i) {
      t = threadSeconds();
      b.pass();
      cap += threadSeconds() - t;
    }
  }
  state.counters["ratio"] = cap > 0 ? many / cap : 0;
}
BENCHMARK(BM_ConsolePass)->Unit(benchmark::kMicrosecond);

}  // namespace
