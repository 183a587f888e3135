// Drawing between physics steps. Physics runs at its fixed rate and frames at theirs (50 and 60 a
// second), so an object moved only by the fixed steps would stand still in every frame that has no
// step. StepMotion keeps where the last two steps left each object they move; the painter draws
// those objects (and everything riding on them) part of the way from the older pose to the newer,
// by how far the frame's clock has run into the next step. Logic never sees these poses: the
// transforms keep their stepped placement.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Transform;

// A rigid placement in the level's plane: turn by `rot` degrees, then move by `pos`.
struct Pose2 {
  Vec2 pos{};
  float rot = 0;

  Vec2 apply(Vec2 p) const { return pos + rotate(p, rot); }
  Pose2 operator*(const Pose2& b) const { return {apply(b.pos), rot + b.rot}; }
  Pose2 inverse() const { return {rotate({-pos.x, -pos.y}, -rot), -rot}; }
  bool identity() const { return pos.x == 0 && pos.y == 0 && rot == 0; }
  // A transform's world position and rotation (its scale is left out).
  static Pose2 of(const Transform& t);
};

class StepMotion {
 public:
  // A mover jumping further than this in one step was put there, not moved: it is drawn where the
  // step left it (bodies travel at most 2 units a step).
  static constexpr float kMaxStepTravel = 2.f;

  // After a fixed step: notes where it left each of `movers` (duplicates allowed). Movers not in
  // the list are forgotten, so an object that stops being moved is drawn where it is.
  void record(const std::vector<const Transform*>& movers);
  // The transform is being freed.
  void forget(const Transform& t) { entries_.erase(&t); }
  void clear() { entries_.clear(); }

  // The rigid correction that takes `t` from where it is to where it is drawn, `alpha` (0..1) of
  // the way from the second-to-last step to the last; `parent` is the correction of t's parent
  // (identity at a root). Objects the steps did not move take their parent's correction, so what
  // rides on a mover is drawn with it. A mover moved since the last step (by update(), by a
  // teleport) is drawn where it is, relative to its parent.
  Pose2 correction(const Transform& t, const Pose2& parent, float alpha) const;
  // The same, walking up from a root (for one object, such as the camera).
  Pose2 correction(const Transform& t, float alpha) const;

  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const Transform* parent = nullptr;  // at the last step
    Vec3 localPos{};                    // at the last step: unchanged means not moved since
    float localRot = 0;
    Pose2 prev, cur;           // placement relative to the parent's world pose at the last two steps
    Pose2 world, worldBefore;  // world pose at the last two steps
    bool moving = false;       // prev differs from cur
    unsigned mark = 0;
  };
  std::unordered_map<const Transform*, Entry> entries_;
  std::vector<Entry*> reparented_;
  unsigned mark_ = 0;
};

}  // namespace engine
