/*
 * Loads scenes into a scratch world through a builder that collects problems and then reports
 * failure, so nothing stays loaded. The default list goes through the same routine as a given one.
 */
#include "engine/scene/Checker.hpp"

#include "engine/core/World.hpp"
#include "engine/scene/BuildList.hpp"
#include "engine/scene/SceneLoader.hpp"

namespace engine {

bool checkScenes(World& scratch, const std::vector<SceneEntry>& scenes, const std::string& assetRoot,
                 std::vector<std::string>& problems, int only, const SceneInspector& inspect) {
  size_t before = problems.size();
  SceneLoader loader(assetRoot);
  scratch.setBuildList(scenes);
  // The builder always answers "failed", so the World drops each scene before anything of it wakes.
  scratch.setSceneBuilder([&](World& w, const SceneEntry& e) {
    bool ok = false;
    if (e.file.empty())
      problems.push_back("build list: scene '" + e.name + "' has no file");
    else if (e.name == e.file || e.file.front() == '/')  // a file named on the command line
      ok = loader.loadPath(w, e.file, problems);
    else
      ok = loader.loadFile(w, e.file, problems);
    if (ok && inspect) inspect(w, e.file, problems);
    return false;
  });
  // Each load here ends as failed by design, so logging them would only add noise.
  scratch.setLogFailedLoads(false);
  scratch.setCheckingScenes(true);
  // The position is also the build index, so the whole list stays set even when one entry is
  // checked.
  for (size_t i = 0; i < scenes.size(); ++i)
    if (!scenes[i].name.empty() && (only < 0 || int(i) == only)) scratch.loadNow(int(i));
  scratch.setLogFailedLoads(true);
  scratch.setCheckingScenes(false);
  // The builder holds references to this call's loader and arguments, so it must not outlive the
  // call.
  scratch.setSceneBuilder({});
  return problems.size() == before;
}

bool checkAllScenes(World& scratch, std::vector<std::string>& problems, const SceneInspector& inspect) {
  // Taken before the list is read, so problems in the list count as failure too.
  size_t before = problems.size();
  auto scenes = loadBuildList(defaultBuildListPath(), problems);
  checkScenes(scratch, scenes, defaultAssetRoot(), problems, -1, inspect);
  return problems.size() == before;
}

}  // namespace engine
