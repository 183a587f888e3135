/*
 * Folds live objects, their components' registered fields and the classes' static fields into one
 * running 64-bit hash. Hasher's typed methods end in bytes(), so the order of the calls counts as
 * much as the values. hashValue writes a value's kind ahead of its content and recurses through
 * arrays and objects; references go on to hashRef.
 */
#include "engine/scene/StateHash.hpp"

#include <bit>
#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

// FNV-1a: tiny, and its output depends on the bytes alone, which is all a replay check needs.
class Hasher {
 public:
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ull;
  }
  void u8(uint8_t v) { bytes(&v, 1); }
  void u64(uint64_t v) {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));  // byte order fixed
    bytes(b, 8);
  }
  // Bit patterns tell 0.0 from -0.0, though the two compare equal.
  void f32(float f) { u64(std::bit_cast<uint32_t>(f)); }
  void f64(double d) { u64(std::bit_cast<uint64_t>(d)); }
  // The length goes first, so "ab" then "c" hashes differently from "a" then "bc".
  void text(const std::string& s) {
    u64(s.size());
    bytes(s.data(), s.size());
  }
  void vec(Vec3 v) {
    f32(v.x);
    f32(v.y);
    f32(v.z);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// The leading 1, 2 or 0 keeps a component, its game object and an empty reference apart. Two
// components of one class on the same object hash alike.
void hashRef(Hasher& h, uint64_t id) {
  Object* o = id ? Object::byId(id) : nullptr;
  if (auto* c = dynamic_cast<Component*>(o)) {
    const ClassInfo* info = Registry::instance().of(*c);
    h.u8(1);
    h.text(c->gameObject().path());
    h.text(info ? info->name : std::string());
  } else if (auto* g = dynamic_cast<GameObject*>(o)) {
    h.u8(2);
    h.text(g->path());
  } else {
    h.u8(0);  // empty, or gone since it was stored
  }
}

void hashValue(Hasher& h, const Value& v) {
  h.u8(static_cast<uint8_t>(v.kind()));
  switch (v.kind()) {
    case Value::Kind::Null:
      return;
    case Value::Kind::Bool:
      return h.u8(v.asBool());
    case Value::Kind::Int:
      return h.u64(static_cast<uint64_t>(v.asInt()));
    case Value::Kind::Float:
      return h.f64(v.asFloat());  // a float field widened to double: exact
    case Value::Kind::String:
      return h.text(v.asString());
    case Value::Kind::Ref:
      return hashRef(h, v.asRef());
    case Value::Kind::Array:
      h.u64(v.items().size());
      for (auto& e : v.items()) hashValue(h, e);
      return;
    case Value::Kind::Object:
      h.u64(v.members().size());
      for (auto& [k, e] : v.members()) {
        h.text(k);
        hashValue(h, e);
      }
      return;
  }
}

}  // namespace

uint64_t stateHash(World& w) {
  Hasher h;
  h.f32(w.clock.timeScale);
  for (GameObject* g : w.allObjects()) {
    // An object waiting for destruction counts as gone already, and so does such a component
    // below.
    if (g->destroyPending()) continue;
    h.text(g->path());
    h.u8(g->activeSelf());
    h.text(g->tag());
    h.u64(static_cast<uint64_t>(g->layer()));
    const Transform& t = g->transform();
    h.vec(t.localPosition());
    h.f32(t.localRotation());
    h.vec(t.localScale());
    for (auto& c : g->components()) {
      if (c->destroyPending()) continue;
      const ClassInfo* info = Registry::instance().of(*c);
      // A component without class info adds nothing, not even its enabled flag.
      if (!info) continue;
      h.text(info->name);
      h.u8(c->enabled());
      for (auto& f : info->fields) hashValue(h, f.get(*c));
    }
  }
  for (auto& c : Registry::instance().all())
    for (auto& s : c.statics) {
      h.text(c.name + "." + s.name);
      hashValue(h, s.get());
    }
  return h.value();
}

std::string hashText(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  // Fills from the right, lowest four bits first: 0x1f ends in "1f" after fourteen zeros.
  for (int i = 15; i >= 0; --i, v >>= 4) s[size_t(i)] = digits[v & 15];
  return s;
}

}  // namespace engine
