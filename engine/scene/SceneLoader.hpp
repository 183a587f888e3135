// Loads scene data into a World: scene files (.json, the format in docs/scene-format.md) and Tiled
// maps (.tmj). Every class and field is looked up in the Registry; nothing here knows a component.
//
// A load runs in three passes over the whole scene: create every object and component, then set
// every field (references resolve against the objects just created), then run the classes'
// afterLoad hooks. Problems are collected, not thrown: each names the file, the object path and
// the field, and a load with any problem reports false so the World drops what was built.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.hpp"

namespace engine {

class World;

// The folder scene files and their assets are relative to: the sprites' root (Resources::assetRoot,
// $KF_ASSETS or the source tree's assets/). A loader given another root should be used only with
// Resources pointed at the same folder, since sprite fields load through Resources.
std::string defaultAssetRoot();

class SceneLoader {
 public:
  explicit SceneLoader(std::string assetRoot = defaultAssetRoot());

  // Builds the scene file `file` (relative to the asset root; .tmj = Tiled map, else scene JSON)
  // into `w`. Appends one line per problem to `problems`; true when there was none. Call it while
  // the World is building (World::setBuilding(true)) so nothing wakes before the scene is complete.
  bool loadFile(World& w, const std::string& file, std::vector<std::string>& problems) const;
  // The same for scene JSON text in memory; `name` stands for the file in messages.
  bool loadText(World& w, std::string_view text, const std::string& name,
                std::vector<std::string>& problems) const;

  // Builds the scene or map at `path` (a file anywhere, as named on the command line). What it
  // names is found in the asset folder as for a file there: prefabs and sprites from the root, a
  // map's tilesets and files from levels/ (so `../tiles/terrain.tsj`).
  bool loadPath(World& w, const std::string& path, std::vector<std::string>& problems) const;

  const std::string& assetRoot() const { return root_; }

 private:
  std::string root_;
};

// The builder the World uses to load build-list entries: loads the entry's file with a
// SceneLoader, logs every problem, and returns false when there was any (or the entry has no file).
SceneBuilder makeSceneBuilder(std::string assetRoot = defaultAssetRoot());

}  // namespace engine
