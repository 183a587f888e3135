// Menu and scene-flow speed, headless with SDL's software renderer (SDL_VIDEODRIVER=dummy):
//
// BM_ColdStartToHome   a fresh world, its systems, the build list, a drawing surface, the home
//                      "lv0" loaded and its first frame run and drawn: the first frame a player can
//                      touch. Against BM_BareSdlStart: SDL's video start, a surface, a software
//                      renderer, one cleared frame. "ratio" = home / bare (aim: 3 or less). Sprite
//                      files and the font stay cached between iterations, as after the first launch.
// BM_LoadingToLevel    "MainMenu"'s loading screen fires (Next) for the largest level of the build,
//                      through that level's first frame; against loading the level alone from an
//                      empty world and its first frame. "ratio" = loading / alone (aim: 1.2 or less).
// BM_ConsolePass       one GUI pass of the shown log console holding the lines of 100,000 log
//                      calls, against one holding exactly its cap (2,000). "ratio" (aim: 1.1 or less).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameRegistry.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/gui/Gui.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/runner/Wiring.hpp"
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

bool bareSdlStart() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
  if (r) {
    SDL_SetRenderDrawColor(r, 20, 20, 30, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
  }
  SDL_FreeSurface(s);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return r != nullptr;
}

bool coldStartToHome() {
  World w;
  Screen::setSize(1280, 720);
  wiring::installSystems(w);
  std::string error;
  if (!wiring::setupScenes(w, false, error)) return false;
  auto front = FrontEnd::create(w, {.headless = true, .width = 1280, .height = 720});
  if (!front || !w.loadNow(SceneManager::indexOf("lv0"))) return false;
  w.frame(1.f / 60);
  front->render();
  front.reset();
  audioShutdown();
  return true;
}

void BM_BareSdlStart(benchmark::State& state) {
  quiet();
  for (auto _ : state)
    if (!bareSdlStart()) state.SkipWithError("SDL did not start");
}
BENCHMARK(BM_BareSdlStart)->Unit(benchmark::kMillisecond);

void BM_ColdStartToHome(benchmark::State& state) {
  quiet();
  double home = 0, bare = 0;
  for (auto _ : state) {
    double t0 = threadSeconds();
    if (!coldStartToHome()) state.SkipWithError("the home did not start");
    double t1 = threadSeconds();
    bareSdlStart();
    double t2 = threadSeconds();
    home += t1 - t0;
    bare += t2 - t1;
  }
  state.counters["ratio"] = bare > 0 ? home / bare : 0;
  state.counters["home_ms"] = home * 1e3 / double(state.iterations());
  state.counters["bare_ms"] = bare * 1e3 / double(state.iterations());
}
BENCHMARK(BM_ColdStartToHome)->Unit(benchmark::kMillisecond);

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
