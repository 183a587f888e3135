// The engine's own components that scene files can name. One line per class; the game's list is
// in app/GameRegistry.cpp.
#include "engine/core/Registry.hpp"

namespace engine {

void registerEngineClasses(Registry& /*r*/) {}

}  // namespace engine
