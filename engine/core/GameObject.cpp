/*
 * Holds a scene object's components and answers questions by climbing parent transforms or walking
 * the children. A component enters through attach, which sets its owner, stores it and then tells
 * the World. A flip of the active flag runs down the whole subtree and lets each component report
 * its own state. The static lookups ask World::current().
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  refreshActiveTree();
}

void GameObject::refreshActiveTree() {
  walk([](GameObject& g) {
    // The size is read anew on each turn and no iterator is held, so components appended during
    // the loop are reached too.
    for (size_t i = 0; i < g.components_.size(); ++i) g.components_[i]->refreshActive();
  });
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  // Taken before the move, which leaves c null.
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_.componentAdded(ref);
}

int GameObject::sendMessage(const std::string& operation, const Value& arg) {
  int n = 0;
  // Copy: an operation may add components.
  std::vector<Component*> list;
  for (auto& c : components_) list.push_back(c.get());
  for (Component* c : list) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b && !b->destroyPending() && b->call(operation, arg)) ++n;
  }
  return n;
}

GameObject* GameObject::find(std::string_view name) {
  return World::current().find(name);
}
GameObject* GameObject::findWithTag(std::string_view tag) {
  return World::current().findWithTag(tag);
}
std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  return World::current().findAllWithTag(tag);
}

}  // namespace engine
