#include "engine/runner/Wiring.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/SampleScene.hpp"
#include "engine/net/Net.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/BuildList.hpp"
#include "engine/scene/Checker.hpp"
#include "engine/scene/SceneDump.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::wiring {

void installSystems(World& w) {
  installPhysics(w);
  installAnimation(w);
  installAudio(w);
  net::installNet(w);
  UiSystem::of(w);
}

bool setupScenes(World& w, bool sample, std::string& error) {
  if (sample) {
    w.setBuildList({{"sample", ""}});
    w.setSceneBuilder([](World& world, const SceneEntry&) {
      buildFrontSample(world);
      return true;
    });
    return true;
  }
  std::vector<std::string> problems;
  std::vector<SceneEntry> list = loadBuildList(defaultBuildListPath(), problems);
  for (auto& p : problems) log(p);
  if (list.empty() && !problems.empty()) {
    error = problems.front();
    return false;
  }
  w.setBuildList(std::move(list));
  w.setSceneBuilder(makeSceneBuilder());
  return true;
}

void checkScenes(World& scratch, std::vector<std::string>& problems) {
  checkAllScenes(scratch, problems);
}

Value dumpSceneObjects(World& w) {
  Value objects = dumpWorld(w);
  // dumpWorld lists the same objects in the same order; add what the runner's dump promises too.
  size_t i = 0;
  for (GameObject* g : w.allObjects()) {
    if (g->destroyPending()) continue;
    if (i < objects.items().size()) objects.items()[i++]["activeInHierarchy"] = g->activeInHierarchy();
  }
  return objects;
}

}  // namespace engine::wiring
