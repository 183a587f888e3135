/*
 * Combines a component's own switch with its owner's hierarchy activity and passes the result to
 * the World.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  refreshActive();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::refreshActive() {
  // Until registration nothing is reported, though the flag is already stored; the same holds once
  // destruction is pending.
  if (!registered_ || destroyPending() || !owner_) return;
  bool objectActive = owner_->activeInHierarchy();
  owner_->world().activeChanged(*this, objectActive, enabled_ && objectActive);
}

}  // namespace engine
