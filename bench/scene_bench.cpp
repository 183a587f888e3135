// Cost of loading a level: from the map file on disk to the end of its first frame (read, parse,
// build terrain outlines and sprites, create objects, set fields, wake, one frame with physics),
// against reading and parsing the same map JSON alone in the same run. Goal: at most 3 times the
// parse. The level is the largest Tiled map of the build list, or the busy fixture map while the
// build list has none.
//
// BM_ColdLevelLoad/N   build index N loaded as a player meets it: a fresh world, the parsed-file
//                      cache and the sprite store emptied, map and prefabs read and parsed, objects
//                      built, the first frame stepped, every sprite it shows decoded and uploaded
//                      and the frame drawn (software renderer). Its floor, in the same iteration:
//                      reading and parsing the same JSON files and decoding the same PNGs alone.
// BM_NextLevelFrame/1  going from the menu to the first level and from each level to the next as
//                      the game does: the scene drawn for a
//                      while (its successor's images decode on the worker meanwhile), then the
//                      next level loaded, stepped and drawn; the time of that frame, mean and
//                      worst over the levels. /0 drops what the worker decoded first (every
//                      image of the new level decoded on the game thread).
// BM_VisitAllLevels    every level of the build list drawn in turn, twice: the resident size after
//                      each visit (MB), the heap in use, the sprites the store still holds and
//                      their decoded pixels not yet let go. Flat on the second round when nothing
//                      a visit leaves behind grows. Run it alone: the resident size keeps the peak
//                      of whatever ran before in the process.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/GameRegistry.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/host/JavaBridge.hpp"
#include "engine/host/SimulatedHost.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runner/Wiring.hpp"
#include "engine/scene/BuildList.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneReader.hpp"
#include "host/HostContract.hpp"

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

// ---- the cold path, drawn -----------------------------------------------------------------------

// Build indices of the game's levels (scenes under levels/).
std::vector<int> levelIndices() {
  std::vector<int> out;
  std::vector<SceneEntry> list = loadBuildList(defaultBuildListPath());
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].file.rfind("levels/", 0) == 0) out.push_back(int(i));
  return out;
}

// A game world with its systems, the simulated host and a headless front end, as the runner makes
// them; the scene is not loaded yet.
struct DrawnGame {
  std::unique_ptr<World> w = std::make_unique<World>();
  std::unique_ptr<FrontEnd> fe;
  bool ok = false;
  DrawnGame() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    game::resetProcessStatics();
    wiring::installSystems(*w);
    std::string error;
    if (!wiring::setupScenes(*w, false, error)) return;
    JavaBridge::setBackend(std::make_unique<SimulatedHost>(hostcontract::simulatedHostNames()));
    fe = FrontEnd::create(*w, {.headless = true, .width = 1280, .height = 720});
    ok = fe != nullptr;
  }
  ~DrawnGame() {
    fe.reset();
    w->quit();
    w.reset();
    JavaBridge::setBackend(nullptr);
  }
  // The scene loaded, its first frame stepped and drawn.
  bool show(int index) {
    if (!w->loadNow(index)) return false;
    w->frame(1.f / 60);
    fe->render();
    return true;
  }
};

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Reads and parses the JSON files and decodes the PNGs alone, from an empty sprite store.
double floorOnce(const std::vector<std::string>& jsonFiles, const std::vector<std::string>& pngs) {
  Resources::setAssetRoot(defaultAssetRoot());
  auto t0 = std::chrono::steady_clock::now();
  for (const std::string& f : jsonFiles) {
    auto doc = nlohmann::json::parse(readAll(f), nullptr, false, true);
    benchmark::DoNotOptimize(doc);
  }
  for (const std::string& p : pngs) {
    Sprite s = Resources::loadSprite(p);
    if (s) benchmark::DoNotOptimize(s->rgba().get());
  }
  double t = secondsSince(t0);
  Resources::setAssetRoot(defaultAssetRoot());
  return t;
}

void BM_ColdLevelLoad(benchmark::State& state) {
  setup();
  const int index = int(state.range(0));
  double load = 0, floor = 0;
  size_t files = 0, pngs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SceneReader::forgetParsedFiles();
    Resources::setAssetRoot(defaultAssetRoot());  // empties the sprite store
    Resources::takeDecoded();
    auto game = std::make_unique<DrawnGame>();
    if (!game->ok) return state.SkipWithError("no drawing surface");
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    bool shown = game->show(index);
    double t = secondsSince(t0);
    state.PauseTiming();
    game.reset();
    if (!shown) return state.SkipWithError("the level did not load");
    std::vector<std::string> json = SceneReader::parsedFilePaths();
    std::vector<std::string> decoded = Resources::takeDecoded();
    files = json.size();
    pngs = decoded.size();
    double f = floorOnce(json, decoded);
    state.ResumeTiming();
    load += t;
    floor += f;
    state.SetIterationTime(t);
  }
  double n = double(state.iterations());
  state.counters["load_ms"] = load * 1000 / n;
  state.counters["floor_ms"] = floor * 1000 / n;
  state.counters["ratio"] = floor > 0 ? load / floor : 0;
  state.counters["json_files"] = double(files);
  state.counters["pngs"] = double(pngs);
}
BENCHMARK(BM_ColdLevelLoad)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int i : levelIndices()) b->Arg(i);
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_NextLevelFrame(benchmark::State& state) {
  setup();
  std::vector<int> levels = levelIndices();
  const bool ahead = state.range(0) != 0;
  double sum = 0, worst = 0, first = 0;
  long long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SceneReader::forgetParsedFiles();
    Resources::setAssetRoot(defaultAssetRoot());
    auto game = std::make_unique<DrawnGame>();
    if (!game->ok) return state.SkipWithError("no drawing surface");
    double total = 0;
    // First from an empty screen standing for the menu (as drawing the scene before the first
    // level would, it has the first level's images decoded ahead): all of that level's are new.
    std::vector<int> chain = levels;
    chain.insert(chain.begin(), -1);
    game->fe->render();
    Resources::decodeAhead(game->w->buildList()[size_t(levels[0])].file);
    for (size_t k = 0; k + 1 < chain.size(); ++k) {
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!Resources::aheadProgress().finished && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (!ahead) Resources::decodeAhead("none");  // drops what was decoded
      auto t0 = std::chrono::steady_clock::now();
      if (!game->show(chain[k + 1])) return state.SkipWithError("a level did not load");
      double t = secondsSince(t0);
      if (k == 0) first += t;
      total += t;
      sum += t;
      worst = std::max(worst, t);
      ++n;
    }
    game.reset();
    state.ResumeTiming();
    state.SetIterationTime(total);
  }
  state.counters["mean_ms"] = n ? sum * 1000 / double(n) : 0;
  state.counters["worst_ms"] = worst * 1000;
  state.counters["first_level_ms"] = first * 1000 / double(state.iterations());
}
BENCHMARK(BM_NextLevelFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

double residentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes the allocator has handed out and not had back: unlike the resident size it falls when
// memory is freed (the allocator keeps freed pages mapped).
double heapMb() {
  struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

void BM_VisitAllLevels(benchmark::State& state) {
  setup();
  std::vector<int> levels = levelIndices();
  for (auto _ : state) {
    DrawnGame game;
    if (!game.ok) return state.SkipWithError("no drawing surface");
    for (int round = 1; round <= 2; ++round) {
      for (int i : levels) {
        if (!game.show(i))
          return state.SkipWithError(("build index " + std::to_string(i) + " did not load").c_str());
        for (int f = 0; f < 60; ++f) {  // a second of it, long enough for the texture sweep
          game.w->frame(1.f / 60);
          game.fe->render();
        }
        std::string at = "visit" + std::to_string(round) + "_" + std::to_string(i);
        state.counters[at + "_mb"] = residentMb();
        state.counters[at + "_heap_mb"] = heapMb();
        state.counters[at + "_sprites"] = double(Resources::held().sprites);
        state.counters[at + "_decoded_kb"] = double(Resources::held().decodedBytes) / 1024;
      }
    }
  }
}
BENCHMARK(BM_VisitAllLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
