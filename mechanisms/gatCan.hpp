// The lever: which way it leans decides the target. With a gate (Rope) it slides the gate between
// pos1 and pos2; without one it swings two mirrors between fixed angles.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {
struct ClassInfo;
}

class gatCan : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Rope;    // the gate; present: gate mode, absent: mirror mode
  engine::Ref<engine::GameObject> pos1;    // gate while the lever does not lean counter-clockwise
  engine::Ref<engine::GameObject> pos2;    // gate while it leans counter-clockwise
  engine::Ref<engine::GameObject> guong;   // first mirror: 90° upright, 0° leaning
  engine::Ref<engine::GameObject> guong2;  // second mirror: 90° upright, -90° leaning

  void start() override;
  void update() override;

  // The z component of the lever's world rotation as a unit quaternion (w ≥ 0): sin(θ/2) for a
  // lever turned by θ in (-180°, 180°], positive exactly when it leans counter-clockwise.
  float lean() const;

  static engine::ClassInfo describe();
};
