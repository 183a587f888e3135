// The motions the level mechanisms share: gates, plates and platforms step toward a point, mirrors
// ease toward an angle, and the points they aim at are detached from what they were placed under.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace mech {

// Moves `mover` along the straight line to `target`'s world position by at most `seconds` world
// units (1 unit per second of frame time), landing exactly on the target and never beyond it.
void stepToward(engine::Transform& mover, const engine::Transform& target, float seconds);

// Spherical interpolation from `from` to `to` at fraction `f` (0..1), along the shorter arc.
engine::Quat slerp(engine::Quat from, engine::Quat to, float f);

// Turns `obj`'s world rotation toward `degrees`: the spherical interpolation at a fraction equal to
// `seconds` (the frame time), capped at 1. It closes in on the target and never overshoots.
void easeToward(engine::Transform& obj, float degrees, float seconds);

// Takes a designer-placed point out from under its parent: it keeps its world placement and no
// longer follows what it was placed under. Null points are left alone.
void detach(engine::GameObject* point);

// Two positions count as one point within 0.00001 units (squared distance below 1e-10).
inline bool samePlace(engine::Vec3 a, engine::Vec3 b) {
  engine::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace mech
