#include "mechanisms/Motion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace mech {

void stepToward(engine::Transform& mover, const engine::Transform& target, float seconds) {
  engine::Vec3 from = mover.position();
  engine::Vec3 to = engine::moveTowards(from, target.position(), std::max(seconds, 0.f));
  // A paused frame writes nothing, so a resting body is not woken by its own gate.
  if (to.x != from.x || to.y != from.y || to.z != from.z) mover.setPosition(to);
}

engine::Quat slerp(engine::Quat a, engine::Quat b, float f) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {  // q and -q are one rotation: take the shorter way round
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa, wb;
  if (dot > 0.9995f) {  // nearly equal: a straight blend, normalised below
    wa = 1 - f;
    wb = f;
  } else {
    float theta = std::acos(std::min(dot, 1.f));
    float s = std::sin(theta);
    wa = std::sin((1 - f) * theta) / s;
    wb = std::sin(f * theta) / s;
  }
  engine::Quat q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

void easeToward(engine::Transform& obj, float degrees, float seconds) {
  float f = std::min(seconds, 1.f);
  if (!(f > 0)) return;
  engine::Quat from = obj.rotationQuat();
  engine::Quat to = engine::Quat::fromAngle(degrees);
  obj.setRotation(engine::wrapAngle(slerp(from, to, f).angle()));
}

void detach(engine::GameObject* point) {
  if (!point) return;
  engine::Transform& t = point->transform();
  if (t.parent()) t.setParent(nullptr, true);
}

}  // namespace mech
