// One simulated second (50 physics steps) of a level with mechanisms (hinged levers, sliders,
// kinematic gates and platforms), played from its winning replay: game logic and physics, no
// drawing, against a copy of the level's own Box2D world (bodies, fixtures, mass, joints, layer
// filter) stepped through the same steps from the places and velocities the level's bodies had
// before each engine step (kinematic bodies move as far as the engine drove them). "ratio" =
// engine time / copy time, "vs_own_box2d" = engine time / the engine's own Box2D step time.
// Every run of the replay starts as a fresh process would and must win (bench/LevelPlay.hpp).
//
// The replay is tests/replays/9-win.txt by default (build index = the number its name starts
// with); KF_BENCH_REPLAY=path/to/N-win.txt points it at another level.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/LevelPlay.hpp"

namespace {

std::string replayPath() {
  const char* env = std::getenv("KF_BENCH_REPLAY");
  return env && *env ? env : KF_SOURCE_DIR "/tests/replays/9-win.txt";
}

void BM_MechanismLevelVsRaw(benchmark::State& state) {
  std::string replay = replayPath();
  std::string name = std::filesystem::path(replay).filename().string();
  if (name.empty() || name[0] < '0' || name[0] > '9')
    return state.SkipWithError((replay + ": the name does not start with the level's build index").c_str());
  benchplay::measureAgainstCopy(state, std::atoi(name.c_str()), replay);
}
BENCHMARK(BM_MechanismLevelVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
