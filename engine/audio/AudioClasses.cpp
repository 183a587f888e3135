// Scene-file names, fields and settings of the audio components.
#include "engine/core/Registry.hpp"

namespace engine {

void registerAudioClasses(Registry& /*r*/) {}

}  // namespace engine
