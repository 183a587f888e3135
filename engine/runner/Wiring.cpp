// Links still waiting for their modules do the least that keeps a run meaningful, and say so.
#include "engine/runner/Wiring.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/runner/Dump.hpp"
#include "engine/scene/BuildList.hpp"
#include "engine/scene/Checker.hpp"
#include "engine/scene/SceneDump.hpp"
#include "engine/scene/SceneLoader.hpp"

namespace engine::wiring {

void setScreenSize(int, int) {}

void installSystems(World&) {}

bool setupScenes(World& w, bool sample, std::string& error) {
  // The sample scenes live in their own build list beside the game's, with the same asset root.
  std::string path = sample ? defaultAssetRoot() + "/samples/build.json" : defaultBuildListPath();
  std::vector<std::string> problems;
  std::vector<SceneEntry> list = loadBuildList(path, problems);
  for (auto& p : problems) log(p);
  if (list.empty() && !problems.empty()) {
    error = problems.front();
    return false;
  }
  w.setBuildList(std::move(list));
  w.setSceneBuilder(makeSceneBuilder());
  return true;
}

bool checkScenes(World& w, std::vector<std::string>& problems, std::string&) {
  checkAllScenes(w, problems);
  return true;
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

void uiPointer(int, Vec2, bool) {}

bool uiPress(GameObject&) {
  return false;
}
bool uiRelease(GameObject&) {
  return false;
}
bool uiClick(GameObject&) {
  return false;
}

bool hasFrontEnd() {
  return false;
}

bool screenshot(World&, const std::string& path, std::string& error) {
  error = path + ": this build has no front end to draw with";
  return false;
}

bool runWindow(World&, const RunOptions&, const std::function<bool(float)>&, std::string& error) {
  error = "this build has no window front end yet; run with --headless";
  return false;
}

}  // namespace engine::wiring
