/*
 * Derives world placement from local placement by recursing up the parent chain, and re-links the
 * hierarchy. No world value is cached, so a query costs a walk to the root, and the world setters
 * convert into the parent's space before storing. A transform hangs either in its parent's
 * children_ or, through its object, in the world's roots_.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

// Change n sits in slot n % kChangeLog until change n + 8 overwrites it. With since = 10 and
// changes_ = 13 it reads slots 3, 4 and 5; a caller more than 8 changes behind gets false. A
// transform changed twice is listed twice, and after false `out` and `count` may be partly filled.
bool Transform::changedSince(uint64_t since, const Transform** out, int& count) {
  count = 0;
  if (since > changes_ || changes_ - since > uint64_t(kChangeLog)) return false;
  for (uint64_t n = since + 1; n <= changes_; ++n) {
    const Change& c = changeLog_[n % kChangeLog];
    if (c.n != n || c.withChildren) return false;
    out[count++] = c.t;
  }
  return true;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPos_) : localPos_;
}

void Transform::setPosition(Vec3 world) {
  localPos_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  noteChange();
}

float Transform::rotation() const {
  return parent_ ? parent_->rotation() + localRot_ : localRot_;
}

void Transform::setRotation(float worldDegrees) {
  localRot_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
  noteChange();
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 s = lossyScale();
  Vec2 r = rotate({local.x * s.x, local.y * s.y}, rotation());
  Vec3 p = position();
  return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

// Undoes transformPoint() in reverse order: position, rotation, then scale. An axis scaled to zero
// has no inverse and gives 0 instead of infinity.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 p = position(), s = lossyScale();
  Vec2 r = rotate({world.x - p.x, world.y - p.y}, -rotation());
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  return {div(r.x, s.x), div(r.y, s.y), div(world.z - p.z, s.z)};
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Refuse cycles: a transform cannot go below itself.
  if (newParent && newParent->isChildOf(*this)) return;
  // Taken before the links change, because these values are computed through the old parent.
  Vec3 wp = position(), ws = lossyScale();
  float wr = rotation();
  World& w = owner_.world();
  // Searched from the back: a new object is parented right after it was made, at the end of the
  // roots, and a scene build makes that happen a million times in a big scene.
  auto dropLast = [](auto& v, auto* x) {
    auto it = std::find(v.rbegin(), v.rend(), x);
    if (it != v.rend()) v.erase(std::next(it).base());
  };
  if (parent_)
    dropLast(parent_->children_, this);
  else
    dropLast(w.roots_, &owner_);
  parent_ = newParent;
  noteChange();
  if (parent_)
    parent_->children_.push_back(this);
  else
    w.roots_.push_back(&owner_);
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    // World scale 6 under a parent scaled by 2 becomes local scale 3; a zero parent axis keeps the
    // world value.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  owner_.refreshActiveTree();
}

// An empty path gives this transform itself. Each step takes the first child with that name and
// does not go back to try a namesake if the rest of the path fails there.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace engine
