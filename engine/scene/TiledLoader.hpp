// Private to engine/scene: reads a Tiled map (.tmj, Tiled's JSON format) into a scene document.
// Tile layers become terrain (merged edge-chain colliders, trigger areas for hazards, tiled
// sprites); object layers become behaviours, prefab instances and placed prefab objects.
// The mapping is written down in docs/scene-format.md ("Levels as Tiled maps").
#pragma once

#include <string>

#include "engine/scene/SceneDoc.hpp"
#include "engine/scene/SceneReader.hpp"

namespace engine {

// Reads the map `file` (relative to the asset root) into `out`; false when anything was reported.
// `pathsFrom`, when given, is the asset folder the map's own relative paths (tilesets, files) start
// from, instead of the map's folder.
bool readTiledMap(SceneReader& reader, const std::string& file, DocList& out,
                  const std::string* pathsFrom = nullptr);

}  // namespace engine
