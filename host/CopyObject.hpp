// Copies a scene object with everything below it (names, flags, placement, registered components
// and their fields), as a template is copied into a scene: references inside the copied tree point
// at the copies, references outside keep their targets. The copy wakes when it is complete.
#pragma once

namespace engine {
class GameObject;
}

namespace hostcopy {

// The copy goes under `parent` (keeping its local placement), or to the root when null.
engine::GameObject& copyObject(engine::GameObject& source, engine::GameObject* parent);

}  // namespace hostcopy
