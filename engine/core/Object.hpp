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
  // Changes whenever an object is made or freed: while it stands still, every lookup by id gives
  // what it gave before (Ref keeps its last answer until then).
  static uint64_t tableVersion() { return version_; }

 private:
  friend class World;
  uint64_t id_;
  bool destroyPending_ = false;
  static inline uint64_t version_ = 0;
};

// A weak reference by id. Empty when never set or when the target has been freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : id_(p ? p->id() : 0), cached_(p), seen_(Object::tableVersion()) {}
  // The target, looked up again only after objects were made or freed since the last lookup.
  T* get() const {
    if (!id_) return nullptr;
    if (seen_ != Object::tableVersion()) {
      cached_ = dynamic_cast<T*>(Object::byId(id_));
      seen_ = Object::tableVersion();
    }
    return cached_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  uint64_t id() const { return id_; }
  void setId(uint64_t id) {
    id_ = id;
    seen_ = ~uint64_t(0);
  }
  bool operator==(const Ref& o) const { return id_ == o.id_; }

 private:
  uint64_t id_ = 0;
  mutable T* cached_ = nullptr;
  mutable uint64_t seen_ = ~uint64_t(0);
};

}  // namespace engine
