// One simulated second (50 physics steps) of the third level, played from its winning replay:
// game logic and physics, no drawing, against a copy of the level's own Box2D world stepped
// through the same 50 steps. Every run of the replay starts as a fresh process would and must win
// (bench/LevelPlay.hpp); frames after the win, with time stopped by the victory panel, are not
// played.
//
// BM_LevelSecond   the level alone, a block of frames holding 50 physics steps per iteration.
// BM_LevelVsRaw    engine block, then the copy through the same steps from the same places and
//                  velocities; "ratio" = engine time / copy time, "vs_own_box2d" = engine time /
//                  the engine's own Box2D step time, all in thread CPU time.
#include <benchmark/benchmark.h>

#include "bench/LevelPlay.hpp"

namespace {

constexpr int kLevelIndex = 4;  // the third level
const char* const kReplay = KF_SOURCE_DIR "/tests/replays/4-win.txt";

void BM_LevelSecond(benchmark::State& state) {
  benchplay::Run run(kLevelIndex, kReplay);
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  long long runs = 1;
  for (auto _ : state) {
    engine::PhysicsSystem* ps = engine::PhysicsSystem::of(run.world());
    long long s0 = ps->stepCount();
    bool live = true;
    while (live && ps->stepCount() - s0 < 50) live = run.frame();
    if (live) continue;
    state.PauseTiming();
    bool won = run.won();
    if (won) {
      run.start();
      ++runs;
    }
    state.ResumeTiming();
    if (!won) {
      state.SkipWithError(("run " + std::to_string(runs) + " of the replay did not win").c_str());
      break;
    }
  }
  state.counters["runs"] = double(runs);
}
BENCHMARK(BM_LevelSecond)->Unit(benchmark::kMicrosecond);

void BM_LevelVsRaw(benchmark::State& state) {
  benchplay::measureAgainstCopy(state, kLevelIndex, kReplay);
}
BENCHMARK(BM_LevelVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
