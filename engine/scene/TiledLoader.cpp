#include "engine/scene/TiledLoader.hpp"

namespace engine {

bool readTiledMap(SceneReader& reader, const std::string& file, DocList&) {
  reader.problem(file + ": Tiled maps are not supported yet");
  return false;
}

}  // namespace engine
