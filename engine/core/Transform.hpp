// Placement of a scene object: local position (3D), rotation in the level's plane (degrees,
// counter-clockwise), local scale, and the parent/child hierarchy. World values are derived.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) {
    localPos_ = p;
    noteChange();
  }
  float localRotation() const { return localRot_; }
  void setLocalRotation(float degrees) {
    localRot_ = degrees;
    noteChange();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    noteChange();
  }

  // World placement, through all parents.
  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;  // world rotation, degrees
  void setRotation(float worldDegrees);
  Quat rotationQuat() const { return Quat::fromAngle(rotation()); }
  void setRotationQuat(Quat q) { setRotation(q.angle()); }
  Vec3 lossyScale() const;
  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

  // Local point of this transform to world, and back.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // Direction of local +x / +y in world space (rotation only).
  Vec2 right() const { return rotate({1, 0}, rotation()); }
  Vec2 up() const { return rotate({0, 1}, rotation()); }

  Transform* parent() const { return parent_; }
  // Re-parents; with keepWorld the world position, rotation and (as far as possible) scale stay.
  void setParent(Transform* newParent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* child(int i) const { return children_.at(size_t(i)); }
  // Finds a descendant by a slash-separated path of names ("Panel/Button").
  Transform* find(std::string_view path) const;
  // Whether this is `other` or below it.
  bool isChildOf(const Transform& other) const;
  Transform* root();

  // Counts every change of any transform's placement or parent in the process: while it stands
  // still nothing has moved (queries such as ray casts skip bringing the physics up to date).
  static uint64_t changes() { return changes_; }
  // The transforms changed after change count `since`, oldest first, into `out` (room for
  // kChangeLog). False when more changes came than the log keeps, or one was of a transform with
  // children (which moves more than itself): look at everything then. The pointers are only for
  // comparing; one may be of an object freed since.
  static constexpr int kChangeLog = 8;
  static bool changedSince(uint64_t since, const Transform** out, int& count);

 private:
  friend class GameObject;
  friend class World;
  GameObject& owner_;
  Vec3 localPos_{};
  float localRot_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  void noteChange() {
    ++changes_;
    changeLog_[changes_ % kChangeLog] = {changes_, this, !children_.empty()};
  }
  struct Change {  // static, so zeroed
    uint64_t n;
    const Transform* t;
    bool withChildren;
  };
  static inline uint64_t changes_ = 0;
  static inline Change changeLog_[kChangeLog];
};

}  // namespace engine
