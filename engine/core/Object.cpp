/*
 * Keeps a process-wide table from id to live object, so a lookup by id gives null once the object
 * is freed.
 */
#include "engine/core/Object.hpp"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<uint64_t, Object*>& table() {
  static std::unordered_map<uint64_t, Object*> t;
  return t;
}
// Starts at 1 because Ref uses id 0 for empty.
uint64_t nextId = 1;
}  // namespace

Object::Object() : id_(nextId++) {
  table()[id_] = this;
  ++version_;
}
Object::~Object() {
  table().erase(id_);
  ++version_;
}

Object* Object::byId(uint64_t id) {
  auto& t = table();
  auto it = t.find(id);
  return it == t.end() ? nullptr : it->second;
}

}  // namespace engine
