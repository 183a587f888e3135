// The runner's links to the modules it drives (scenes, back-end systems), one small function each,
// so that the runner itself does not change when a module's internals do.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.hpp"
#include "engine/scene/Checker.hpp"

namespace engine {

class World;

namespace wiring {

// Installs the back-end systems every game world has: physics, animation, audio, net, UI.
void installSystems(World& w);
// Gives the world its build list and scene builder: the game's (assets/build.json), or with
// `sample` the front end's one-scene sample. False with a message when the list cannot be read.
// `buildFile`, when given, is read instead of assets/build.json (a test's fixture list): its scene
// files are relative to its own folder, and what they name is found in the assets folder.
bool setupScenes(World& w, bool sample, std::string& error, const std::string& buildFile = {});
// Whether a --scene value names a file (a path with a slash, or a .json or .tmj file).
bool isScenePath(const std::string& scene);
// Appends the scene or map file `path` to the build list, under the name `path`, loaded from
// there by the world's builder. False with a message when the file cannot be read.
bool addSceneFile(World& w, const std::string& path, std::string& error);
// Loads every scene of the build list once and collects one line per problem (`buildFile` as for
// setupScenes); `inspect`, when set, looks at each scene that loaded (not started) and adds its own.
void checkScenes(World& scratch, std::vector<std::string>& problems, const std::string& buildFile = {},
                 const SceneInspector& inspect = {});
// The same for one scene or map file anywhere (`--check --scene FILE`), as a run would load it:
// after the build list's last scene, so the names and indices it gives are those of the build.
void checkSceneFile(World& scratch, const std::string& path, std::vector<std::string>& problems,
                    const std::string& buildFile = {}, const SceneInspector& inspect = {});
// The dump's "objects" entry.
Value dumpSceneObjects(World& w);

}  // namespace wiring
}  // namespace engine
