// Shared by the libFuzzer harnesses: a copy of the scene test fixtures to load from (so inputs can
// name their tilesets and prefabs), and one load of a scene into a fresh World with physics,
// followed by a few frames so what was built also meets Box2D.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "tests/engine/scene/SceneTestClasses.hpp"

namespace fuzz {

// The fixture folder copied once per process (inputs are written into it).
inline const std::string& assets() {
  // Never destroyed: the exit handler that removes the folder runs after static destructors.
  static const std::string& root = *new std::string([] {
    namespace fs = std::filesystem;
    std::string r = (fs::temp_directory_path() / ("kf_fuzz_" + std::to_string(::getpid()))).string();
    fs::remove_all(r);
    fs::copy(scenetest::fixtureRoot(), r, fs::copy_options::recursive);
    ::setenv("XDG_DATA_HOME", r.c_str(), 1);  // behaviours that save progress save it here
    std::atexit([] { std::filesystem::remove_all(assets()); });
    engine::setLogToStderr(false);
    scenetest::registerTestClasses();
    engine::Resources::setAssetRoot(r);
    return r;
  }());
  return root;
}

// Builds the scene with `build` (which fills `problems`), then runs three frames when it loaded.
template <class Build>
void loadAndRun(Build&& build) {
  std::vector<std::string> problems;
  engine::World w;
  engine::installPhysics(w);
  w.setBuildList({{"fuzz", "fuzz"}});
  w.setSceneBuilder([&](engine::World& w, const engine::SceneEntry&) { return build(w, problems); });
  w.setLogFailedLoads(false);
  w.loadNow(0);
  // KF_FUZZ_VERBOSE=1 prints what the loader reported (to see why a seed does not load).
  if (const char* v = std::getenv("KF_FUZZ_VERBOSE"); v && *v == '1')
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  if (problems.empty())
    for (int i = 0; i < 3; ++i) w.frame(0.02f);
}

}  // namespace fuzz
