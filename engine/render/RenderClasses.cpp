// Scene-file names, fields and settings of the render components.
#include "engine/core/Registry.hpp"

namespace engine {

void registerRenderClasses(Registry& /*r*/) {}

}  // namespace engine
