// Scene-file names, fields and settings of the ui components.
#include "engine/core/Registry.hpp"

namespace engine {

void registerUiClasses(Registry& /*r*/) {}

}  // namespace engine
