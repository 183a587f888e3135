// Cost of loading a level: from the map file on disk to the end of its first frame (read, parse,
// build terrain outlines and sprites, create objects, set fields, wake, one frame with physics),
// against reading and parsing the same map JSON alone in the same run. Goal: at most 3 times the
// parse. The level is the largest Tiled map of the build list, or the busy fixture map while the
// build list has none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameRegistry.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/BuildList.hpp"
#include "engine/scene/SceneLoader.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Level {
  std::string root, file;
};

const Level& level() {
  static Level l = [] {
    Level best{KF_SOURCE_DIR "/tests/fixtures/scenes", "levels/busy.tmj"};
    uintmax_t size = 0;
    std::error_code ec;
    for (auto& e : loadBuildList(defaultBuildListPath())) {
      std::string full = defaultAssetRoot() + "/" + e.file;
      if (e.file.size() > 4 && e.file.substr(e.file.size() - 4) == ".tmj" && fs::file_size(full, ec) > size &&
          !ec) {
        size = fs::file_size(full, ec);
        best = {defaultAssetRoot(), e.file};
      }
    }
    return best;
  }();
  return l;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return std::move(s).str();
}

// Parse alone: read the file and build the JSON document, nothing else.
double parseOnce() {
  auto t0 = std::chrono::steady_clock::now();
  std::string text = readAll(level().root + "/" + level().file);
  auto doc = nlohmann::json::parse(text, nullptr, false, true);
  benchmark::DoNotOptimize(doc);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Load to first frame; the world is destroyed after the clock stops. False when the level has problems.
bool loadOnce(double& seconds, std::vector<std::string>& problems, bool systems) {
  Resources::setAssetRoot(level().root);  // empties the sprite cache: PNGs come from disk again
  auto t0 = std::chrono::steady_clock::now();
  auto w = std::make_unique<World>();
  if (systems) {
    installPhysics(*w);
    installAnimation(*w);
  }
  SceneLoader loader(level().root);
  bool ok = false;
  w->setBuildList({{"level", level().file}});
  w->setSceneBuilder(
      [&](World& world, const SceneEntry& e) { return ok = loader.loadFile(world, e.file, problems); });
  w->loadNow(0);
  w->frame(0.02f);  // one fixed step: bodies and contacts are live
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  benchmark::DoNotOptimize(w->allObjects().size());
  w.reset();
  return ok;
}

void setup() {
  setLogToStderr(false);
  game::registerAllClasses();
}

void BM_ParseMapJson(benchmark::State& state) {
  setup();
  for (auto _ : state) state.SetIterationTime(parseOnce());
  state.SetLabel(level().file);
}
BENCHMARK(BM_ParseMapJson)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reports the ratio to the parse measured alongside, iteration by iteration.
void BM_LoadMapToFirstFrame(benchmark::State& state) {
  setup();
  double parse = 0, load = 0;
  for (auto _ : state) {
    parse += parseOnce();
    double t = 0;
    std::vector<std::string> problems;
    if (!loadOnce(t, problems, state.range(0) != 0)) {
      state.SkipWithError((level().file + ": " + (problems.empty() ? "failed" : problems[0])).c_str());
      return;
    }
    load += t;
    state.SetIterationTime(t);
  }
  state.counters["parse_ms"] = benchmark::Counter(parse * 1000 / double(state.iterations()));
  state.counters["ratio"] = benchmark::Counter(load / parse);
  state.SetLabel(level().file);
}
// Argument 1: with the physics and animation systems, as the game runs; 0: the scene code alone.
BENCHMARK(BM_LoadMapToFirstFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
