// Drawing between physics steps: what it costs a drawn frame of the third level.
//
// BM_DrawnFrame/0, /1  one frame of the level played from its winning replay (logic, physics and
//                      drawing at 1280 x 720 with the software renderer), drawn at the stepped
//                      poses (0) or between steps (1).
// BM_SmoothVsStepped   the same frames in alternating blocks of 60, smooth motion on and off in
//                      one world; "ratio" = time with / time without, in thread CPU time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/GameRegistry.hpp"
#include "bench/ReplayEvents.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/runner/InputScript.hpp"
#include "engine/runner/Wiring.hpp"
#include "engine/ui/Ui.hpp"

using namespace engine;

namespace {

constexpr int kLevelIndex = 4;  // the third level
const char* const kReplay = KF_SOURCE_DIR "/tests/replays/4-win.txt";

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The level as the game runs it in a window, on a headless surface.
struct DrawnLevel {
  std::unique_ptr<World> world;
  std::unique_ptr<FrontEnd> fe;
  InputScript script;
  size_t next = 0;
  long long frame = 0;
  bool ok = false;

  explicit DrawnLevel(bool smooth) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setLogToStderr(false);
    game::registerAllClasses();
    world = std::make_unique<World>();
    wiring::installSystems(*world);
    std::string error;
    if (!wiring::setupScenes(*world, false, error)) return;
    fe = FrontEnd::create(*world, {.headless = true, .width = 1280, .height = 720, .smoothMotion = smooth});
    if (!fe || !world->loadNow(kLevelIndex) || !InputScript::load(kReplay, script, error)) return;
    ok = true;
  }
  ~DrawnLevel() { fe.reset(); }

  void step() {
    if (next >= script.events.size() || Time::timeScale() == 0) {  // won: play it again
      Input::reset();
      world->loadNow(kLevelIndex);
      Time::setTimeScale(1);
      next = 0;
      frame = 0;
    }
    ++frame;
    benchreplay::applyFrame(*world, script, next, frame);
    world->frame(1.f / 60);
    fe->render();
  }
};

void BM_DrawnFrame(benchmark::State& state) {
  DrawnLevel l(state.range(0) != 0);
  if (!l.ok) return state.SkipWithError("the level did not load");
  for (int i = 0; i < 120; ++i) l.step();  // textures made, characters under way
  for (auto _ : state) l.step();
}
BENCHMARK(BM_DrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SmoothVsStepped(benchmark::State& state) {
  DrawnLevel l(true);
  if (!l.ok) return state.SkipWithError("the level did not load");
  for (int i = 0; i < 120; ++i) l.step();
  double with = 0, without = 0;
  for (auto _ : state) {
    double total = 0;
    for (bool smooth : {true, false}) {
      l.world->setKeepStepMotion(smooth);
      double t0 = threadSeconds();
      for (int i = 0; i < 60; ++i) l.step();
      double t = threadSeconds() - t0;
      (smooth ? with : without) += t;
      total += t;
    }
    state.SetIterationTime(total);
  }
  state.counters["ratio"] = without > 0 ? with / without : 0;
  state.counters["us_per_frame_with"] = with / double(state.iterations() * 60) * 1e6;
  state.counters["us_per_frame_without"] = without / double(state.iterations() * 60) * 1e6;
}
BENCHMARK(BM_SmoothVsStepped)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
