// Cost of the language layer on the busiest screen: the largest level of the build list, from its
// map on disk to its first frame drawn by the software renderer, with the language manager alive,
// shown in Chinese (every canvas translated, pictures swapped) against English (the translators
// stop at "2+2") in the same run. Goal: Chinese at most 1.2 times English. Apart: the manager's
// one-time creation (the host call and the four picture folders).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/host/JavaBridge.hpp"
#include "engine/host/SimulatedHost.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runner/Wiring.hpp"
#include "engine/scene/BuildList.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "host/ADManager.hpp"
#include "host/HostContract.hpp"
#include "localisation/LanguageManager.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string busiestLevel() {
  std::string best;
  uintmax_t size = 0;
  std::error_code ec;
  for (auto& e : loadBuildList(defaultBuildListPath())) {
    std::string full = defaultAssetRoot() + "/" + e.file;
    if (e.file.size() > 4 && e.file.substr(e.file.size() - 4) == ".tmj" && fs::file_size(full, ec) > size &&
        !ec) {
      size = fs::file_size(full, ec);
      best = e.file;
    }
  }
  return best;
}

void setup() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setLogToStderr(false);
  game::registerAllClasses();
  JavaBridge::setBackend(std::make_unique<SimulatedHost>(hostcontract::simulatedHostNames()));
}

// Load to the first drawn frame in `region`; false when the level did not load.
bool loadOnce(ADManager::gnhw region, const std::string& file, double& seconds) {
  Resources::setAssetRoot(defaultAssetRoot());  // empties the sprite cache: PNGs come from disk again
  ADManager::regionOverride = int(region);
  auto w = std::make_unique<World>();
  wiring::installSystems(*w);
  auto fe = FrontEnd::create(*w, {.headless = true, .width = 1280, .height = 720, .smoothMotion = false});
  SceneLoader loader(defaultAssetRoot());
  bool ok = false;
  std::vector<std::string> problems;
  w->setBuildList({{"level", file}});
  w->setSceneBuilder(
      [&](World& world, const SceneEntry& e) { return ok = loader.loadFile(world, e.file, problems); });
  auto t0 = std::chrono::steady_clock::now();
  w->loadNow(0);
  w->frame(1.f / 60);  // the translators start in this frame
  if (fe) fe->render();
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  fe.reset();
  w.reset();
  ADManager::regionOverride = -1;
  return ok;
}

// Chinese and English alternate, iteration by iteration, so both see the same machine.
void BM_BusiestScreenChineseVsEnglish(benchmark::State& state) {
  setup();
  const std::string file = busiestLevel();
  double zh = 0, en = 0;
  for (auto _ : state) {
    double t = 0;
    if (!loadOnce(ADManager::gnhw::EN, file, t)) return state.SkipWithError((file + " did not load").c_str());
    en += t;
    if (!loadOnce(ADManager::gnhw::CN, file, t)) return state.SkipWithError((file + " did not load").c_str());
    zh += t;
    state.SetIterationTime(t);
  }
  const double n = double(state.iterations());
  state.counters["en_ms"] = benchmark::Counter(en * 1000 / n);
  state.counters["zh_ms"] = benchmark::Counter(zh * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(zh / en);
  state.SetLabel(file);
}
BENCHMARK(BM_BusiestScreenChineseVsEnglish)->UseManualTime()->Unit(benchmark::kMillisecond);

// The manager's creation steps alone, on a fresh object each time (picture headers from disk).
void BM_LanguageManagerCreation(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    Resources::setAssetRoot(defaultAssetRoot());
    World w;
    LanguageManager::_instance = {};
    auto t0 = std::chrono::steady_clock::now();
    w.createObject("LanguageManager").addComponent<LanguageManager>();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  LanguageManager::_instance = {};
}
BENCHMARK(BM_LanguageManagerCreation)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
