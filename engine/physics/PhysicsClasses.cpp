// Scene-file names, fields and settings of the physics components.
#include "engine/core/Registry.hpp"

namespace engine {

void registerPhysicsClasses(Registry& /*r*/) {}

}  // namespace engine
