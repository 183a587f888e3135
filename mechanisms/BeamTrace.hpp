// What the three light beams share: one ray of a trace, the vertices it writes, and the heat or
// cold a beam brings to the pool or patch it ends on.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Renderers.hpp"

namespace mech {

// One ray of unlimited length on the default ray-cast layers. A zero or non-finite direction (an
// unset direction, an aim point on the start point) hits nothing, as a ray into the open does.
inline engine::RaycastHit2D castBeam(engine::Vec2 from, engine::Vec2 direction) {
  return engine::Physics2D::raycast(from, direction);
}

// Whether the hit collider's object carries `tag` (false when nothing was hit). Up to four rays a
// beam a frame ask this: a length check first, no string built.
inline bool hitIs(const engine::RaycastHit2D& hit, std::string_view tag) {
  return hit && std::string_view(hit.collider->gameObject().tag()) == tag;
}

// Vertex `i` of `line` (grown to hold it when the scene gave it fewer) at a full world position
// (the emitter's own).
inline void setVertex(engine::LineRenderer& line, int i, engine::Vec3 p) {
  if (line.positionCount() <= i) line.setPositionCount(i + 1);
  line.setPosition(i, p);
}
// Vertex `i` at a hit point, z = 0.
inline void setVertex(engine::LineRenderer& line, int i, engine::Vec2 p) {
  setVertex(line, i, engine::Vec3{p.x, p.y, 0});
}

// A cold beam on "watter" starts that pool's dongBang; a hot one on "snow" that patch's tanBang.
// Any other combination does nothing. Beams only ever set the flags.
void heatOrCold(const engine::RaycastHit2D& hit, bool cold);

// A line set up in its emitter's own space (a prefab's vertices all at the emitter, wherever it is
// placed) is taken into world space, where the beams write their vertices; a world-space line is
// left as it is.
void takeIntoWorld(engine::LineRenderer& line);

// The two points of a beam's ray (a start and an aim) count as one when closer than this.
bool coincide(engine::Vec3 a, engine::Vec3 b);

}  // namespace mech
