/*
 * Passes a beam's heat or cold to the object it hit, and readies lines and points for tracing.
 */
#include "mechanisms/BeamTrace.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Renderers.hpp"
#include "mechanisms/Motion.hpp"
#include "mechanisms/dongBang.hpp"
#include "mechanisms/tanBang.hpp"

namespace mech {

void heatOrCold(const engine::RaycastHit2D& hit, bool cold) {
  if (!hit) return;
  engine::GameObject& g = hit.collider->gameObject();
  const std::string_view tag = g.tag();
  if (cold && tag == "watter") {
    if (auto* pool = g.getComponent<dongBang>()) pool->dongbang = true;
  } else if (!cold && tag == "snow") {
    if (auto* patch = g.getComponent<tanBang>()) patch->tanbang = true;
  }
}

void takeIntoWorld(engine::LineRenderer& line) {
  if (line.useWorldSpace) return;
  const engine::Transform& t = line.transform();
  for (int i = 0; i < line.positionCount(); ++i) line.setPosition(i, t.transformPoint(line.position(i)));
  // Set last, so that a second call returns early instead of transforming the vertices twice. With
  // an unrotated emitter at (5, 2, 0), vertex (0, 0, 0) becomes (5, 2, 0).
  line.useWorldSpace = true;
}

// Depth is dropped: points that differ only in z count as one.
bool coincide(engine::Vec3 a, engine::Vec3 b) {
  return samePlace({a.x, a.y, 0}, {b.x, b.y, 0});
}

}  // namespace mech
