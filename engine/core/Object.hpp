// Identity of everything that lives in a scene, and weak references to it.
// Objects (scene objects and their components) are owned by the World; game code holds Ref<T>,
// which turns empty once the object is destroyed, so a dangling reference can never be followed.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Process-unique, never reused.
  uint64_t id() const { return id_; }
  // True from Destroy until the object is freed at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  // Looks up a live object by id; nullptr once it has been freed.
  static Object* byId(uint64_t id);

 private:
  friend class World;
  uint64_t id_;
  bool destroyPending_ = false;
};

// A weak reference by id. Empty when never set or when the target has been freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : id_(p ? p->id() : 0) {}
  T* get() const {
    if (!id_) return nullptr;
    return dynamic_cast<T*>(Object::byId(id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  uint64_t id() const { return id_; }
  void setId(uint64_t id) { id_ = id; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }

 private:
  uint64_t id_ = 0;
};

}  // namespace engine
