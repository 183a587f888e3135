// A scene object: name, tag, layer, active flag, transform and components.
// Created and destroyed through the World; Destroy takes effect at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Value.hpp"

namespace engine {

class World;

class GameObject : public Object {
 public:
  static constexpr int kUiLayer = 5;

  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  // The object's own flag, and whether it and all its parents are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Shows or hides the object; enable/disable steps of its behaviours follow at once.
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  // Path of names from the root, "Canvas/Pause/Resume".
  std::string path() const;

  // Adds a component; its creation and enable steps run now when the object is active (they are
  // deferred until the object first becomes active otherwise), its start-up step next frame.
  template <class T, class... A>
  T& addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !p->destroyPending()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !p->destroyPending()) out.push_back(p);
    return out;
  }
  // Depth-first below and including this object; includeInactive as the walk says.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (auto* p = getComponent<T>()) return p;
    for (Transform* ch : transform_.children())
      if (auto* p = ch->gameObject().getComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* p = t->gameObject().getComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Depth-first walk of this object and everything below it, inactive ones included.
  template <class F>
  void walk(F&& f) {
    f(*this);
    for (Transform* ch : std::vector<Transform*>(transform_.children())) ch->gameObject().walk(f);
  }

  // Runs the named operation on every behaviour of this object that declares it; returns how many ran.
  int sendMessage(const std::string& operation, const Value& arg = {});

  // Convenience lookups on the current world (see World).
  static GameObject* find(std::string_view name);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void attach(std::unique_ptr<Component> c);
  void refreshActiveTree();

  World& world_;
  std::string name_, tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool keepOnLoad_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
