#include "engine/core/StepMotion.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

Pose2 Pose2::of(const Transform& t) {
  return {t.position().xy(), t.rotation()};
}

void StepMotion::record(const std::vector<const Transform*>& movers) {
  ++mark_;
  reparented_.clear();
  for (const Transform* t : movers) {
    auto [it, fresh] = entries_.try_emplace(t);
    Entry& e = it->second;
    if (e.mark == mark_) continue;  // listed twice
    e.mark = mark_;
    const Transform* parent = t->parent();
    Pose2 parentNow = parent ? Pose2::of(*parent) : Pose2{};
    Pose2 world = Pose2::of(*t);
    e.worldBefore = fresh ? world : e.world;
    e.world = world;
    e.prev = e.cur;
    e.cur = parentNow.inverse() * world;
    if (fresh) e.prev = e.cur;
    if (!fresh && parent != e.parent) reparented_.push_back(&e);
    e.parent = parent;
    e.localPos = t->localPosition();
    e.localRot = t->localRotation();
  }
  // Re-parented during the step (a character landing on what it stands on): the last pose as seen
  // from where the new parent stood then, so the drawn path runs on without a jump.
  for (Entry* e : reparented_) {
    Pose2 parentThen = e->parent ? Pose2::of(*e->parent) : Pose2{};
    if (auto p = entries_.find(e->parent); p != entries_.end())
      parentThen = p->second.mark == mark_ ? p->second.worldBefore : p->second.world;
    e->prev = parentThen.inverse() * e->worldBefore;
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    if (e.mark != mark_) {
      it = entries_.erase(it);
      continue;
    }
    Vec2 d = e.cur.pos - e.prev.pos;
    if (d.x * d.x + d.y * d.y > kMaxStepTravel * kMaxStepTravel) e.prev = e.cur;
    e.moving = !(e.prev.pos == e.cur.pos) || e.prev.rot != e.cur.rot;
    ++it;
  }
}

Pose2 StepMotion::correction(const Transform& t, const Pose2& parent, float alpha) const {
  if (entries_.empty()) return parent;
  auto it = entries_.find(&t);
  if (it == entries_.end()) return parent;
  const Entry& e = it->second;
  if (!e.moving || e.parent != t.parent() || !(e.localPos == t.localPosition()) ||
      e.localRot != t.localRotation())
    return parent;
  Pose2 between{e.prev.pos + (e.cur.pos - e.prev.pos) * alpha, slerpAngle(e.prev.rot, e.cur.rot, alpha)};
  // Drawn = parent's correction * parent now * between; where it is = parent now * cur.
  Pose2 parentNow = t.parent() ? Pose2::of(*t.parent()) : Pose2{};
  return parent * parentNow * between * e.cur.inverse() * parentNow.inverse();
}

Pose2 StepMotion::correction(const Transform& t, float alpha) const {
  if (entries_.empty()) return {};
  Pose2 up = t.parent() ? correction(*t.parent(), alpha) : Pose2{};
  return correction(t, up, alpha);
}

}  // namespace engine
