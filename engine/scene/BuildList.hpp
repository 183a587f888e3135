// The build list: which scenes the game has, in build order, read from assets/build.json.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneManager.hpp"

namespace engine {

// Reads the build list at `path` (a full path). Indices not listed become gaps (empty entries).
// Problems (unreadable or malformed file, duplicate index or name) are appended to `problems`;
// what could be read is still returned.
std::vector<SceneEntry> loadBuildList(const std::string& path, std::vector<std::string>& problems);
// The same, logging every problem.
std::vector<SceneEntry> loadBuildList(const std::string& path);
// The asset root's build.json.
std::string defaultBuildListPath();

}  // namespace engine
