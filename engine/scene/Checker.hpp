// The scene checker behind `game --check`: loads every scene of the build list and lists every
// problem found, without starting any of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.hpp"

namespace engine {

class World;

// A further look at one scene that loaded cleanly, its objects built and nothing started:
// `sceneFile` is the entry's file; appends a line per problem.
using SceneInspector =
    std::function<void(World&, const std::string& sceneFile, std::vector<std::string>& problems)>;

// Loads each entry of `scenes` (gaps are skipped) into `scratch` and appends one line per problem
// (file, object path, field). An entry whose name is its file is a file anywhere
// (SceneLoader::loadPath). Nothing loaded is started: every scene is dropped again at once.
// `scratch` is a World made for this: its build list and scene builder are replaced.
// True when no scene had a problem.
// `only` >= 0 checks that entry alone, with the others there to be named (a file checked against
// the game's build list).
bool checkScenes(World& scratch, const std::vector<SceneEntry>& scenes, const std::string& assetRoot,
                 std::vector<std::string>& problems, int only = -1, const SceneInspector& inspect = {});
// Checks the default build list (assets/build.json, or $KF_ASSETS/build.json) with its asset root.
bool checkAllScenes(World& scratch, std::vector<std::string>& problems, const SceneInspector& inspect = {});

}  // namespace engine
