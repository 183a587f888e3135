/*
 * Advances the active animators of one world after late update, walking a process-wide list that
 * animators join in their constructor and leave in their destructor.
 */
#include "engine/anim/AnimationSystem.hpp"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.hpp"

namespace engine {

std::vector<Animator*>& liveAnimators() {
  static std::vector<Animator*> list;
  return list;
}

void AnimationSystem::afterLateUpdate() {
  // By id: an event may create or destroy animators while we walk.
  std::vector<uint64_t> ids;
  ids.reserve(liveAnimators().size());
  for (Animator* a : liveAnimators())
    if (a->isActiveAndEnabled() && &a->gameObject().world() == &world_) ids.push_back(a->id());
  float dt = world_.clock.dt;
  for (uint64_t id : ids) {
    // Looked up and tested again, since an earlier animator's event may have destroyed or disabled
    // this one. Animators created during the walk wait for the next frame.
    auto* a = dynamic_cast<Animator*>(Object::byId(id));
    if (a && !a->destroyPending() && a->isActiveAndEnabled()) a->advance(dt);
  }
}

void installAnimation(World& w) {
  // A second system would advance each animator twice a frame.
  if (!w.system<AnimationSystem>()) w.addSystem(std::make_unique<AnimationSystem>(w));
}

}  // namespace engine
