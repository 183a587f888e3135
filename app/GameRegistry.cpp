// The list of game behaviours a scene can name. Each class describes itself beside its own code.
#include "app/GameRegistry.hpp"

#include "engine/core/Registry.hpp"

namespace game {

void registerAllClasses() {
  auto& r = engine::Registry::instance();
  if (!r.all().empty()) return;
  engine::registerEngineClasses(r);
}

}  // namespace game
