// The engine's own components that scene files can name. Each module lists its classes in its own
// register function; the game's behaviours are listed in app/GameRegistry.cpp.
#include "engine/core/Registry.hpp"

namespace engine {

void registerPhysicsClasses(Registry& r);
void registerRenderClasses(Registry& r);
void registerUiClasses(Registry& r);
void registerAnimClasses(Registry& r);
void registerAudioClasses(Registry& r);

void registerEngineClasses(Registry& r) {
  registerPhysicsClasses(r);
  registerRenderClasses(r);
  registerUiClasses(r);
  registerAnimClasses(r);
  registerAudioClasses(r);
}

}  // namespace engine
