// Scene-file names, fields and settings of the anim components.
#include "engine/core/Registry.hpp"

namespace engine {

void registerAnimClasses(Registry& /*r*/) {}

}  // namespace engine
