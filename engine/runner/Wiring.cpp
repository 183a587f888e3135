// Links still waiting for their modules do the least that keeps a run meaningful, and say so.
#include "engine/runner/Wiring.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/runner/Dump.hpp"

namespace engine::wiring {

void setScreenSize(int, int) {}

void installSystems(World&) {}

bool setupScenes(World&, bool sample, std::string& error) {
  if (sample) {
    error = "--sample: this build has no sample scenes";
    return false;
  }
  return true;
}

bool checkScenes(World&, std::vector<std::string>&, std::string& error) {
  error = "--check: this build has no scene checker";
  return false;
}

Value dumpSceneObjects(World& w) {
  return dumpObjects(w);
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
