// Base of everything attached to a scene object: engine components (bodies, colliders, sprites,
// UI elements, animators, audio sources) and game behaviours.
#pragma once

#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  // A component's own switch; a disabled component is skipped by its system.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

 protected:
  // Called when `enabled()` or the object's hierarchy activity changes the effective state.
  virtual void onActiveChanged(bool /*nowActive*/) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool lastActive_ = false;
  bool registered_ = false;  // creation steps have been run (or are due) for this component
  void refreshActive();
};

}  // namespace engine
