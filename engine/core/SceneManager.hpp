// The build list and scene loading. Loads happen at the end of the current frame: every object not
// kept across loads is destroyed with its delayed calls and sequences, then the new scene is built.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

// An entry with an empty name is a gap: the build index is reserved for a scene that does not exist
// yet, and loading it fails like any index outside the build.
struct SceneEntry {
  std::string name;
  std::string file;  // scene data file, relative to the assets folder ("" for code-built scenes)
};

// Builds a scene's objects into the world; returns false (after logging) when the scene cannot be
// built, in which case the world is left empty of the half-built objects.
using SceneBuilder = std::function<bool(World&, const SceneEntry&)>;

class SceneManager {
 public:
  static void setBuildList(std::vector<SceneEntry> scenes);
  static const std::vector<SceneEntry>& buildList();
  static void setBuilder(SceneBuilder b);
  // Queue a load; an index or name not in the build logs one error and changes nothing.
  static bool loadScene(int buildIndex);
  static bool loadScene(const std::string& name);
  static int activeIndex();
  static std::string activeName();
  static int sceneCount();
  static int indexOf(const std::string& name);
};

}  // namespace engine
