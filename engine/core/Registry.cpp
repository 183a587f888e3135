/*
 * Keeps the described classes and helps turn scene values into C++ field values. Registry stores
 * each ClassInfo in classes_, while two maps lead from its name and its C++ type to its index
 * there. The free functions serve the field setters built in the header: they parse number lists,
 * check enumeration values and follow ids to live objects.
 */
#include "engine/core/Registry.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Assert.hpp"

namespace engine {

const FieldInfo* ClassInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view n) const {
  for (auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

Registry& Registry::instance() {
  static Registry r;
  return r;
}

// Name and type must both be new. The maps hold indices, which stay right when classes_ grows, but
// a pointer from find() may dangle after a later add().
void Registry::add(ClassInfo info) {
  ENGINE_ASSERT(!info.name.empty(), "Registry::add: a class needs a name");
  ENGINE_ASSERT(!byName_.count(info.name), ("Registry::add: class '" + info.name +
                                            "' registered twice (guard the call with Registry::find)")
                                               .c_str());
  ENGINE_ASSERT(!byType_.count(info.type), ("Registry::add: the C++ type of '" + info.name +
                                            "' is already registered under another name")
                                               .c_str());
  // Both indices are taken before push_back changes the size, and the name is read before info is
  // moved from.
  byName_[info.name] = classes_.size();
  byType_[info.type] = classes_.size();
  classes_.push_back(std::move(info));
}

const ClassInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &classes_[it->second];
}

// Matches the exact type only: an unregistered subclass gives null even when its base is
// registered.
const ClassInfo* Registry::find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : &classes_[it->second];
}

void Registry::clear() {
  classes_.clear();
  byName_.clear();
  byType_.clear();
}

// On failure `out` may be partly written, so the setters pass a local array and copy it only on
// success.
bool numberList(const Value& v, size_t n, float* out, std::string& e) {
  // A text of numbers ("0, -0.5"): how a Tiled string property gives a vector.
  if (v.kind() == Value::Kind::String) {
    std::string text = v.asString();
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream in(text);
    size_t got = 0;
    float f = 0;
    // Reads up to n + 1 numbers so that a surplus shows: with n = 2, "1, 2, 3" ends at got = 3 and
    // is refused, and the 3 is never stored.
    while (got <= n && in >> f) {
      if (got < n) out[got] = f;
      ++got;
    }
    in >> std::ws;
    bool finite = true;
    for (size_t i = 0; i < std::min(got, n); ++i) finite = finite && std::isfinite(out[i]);
    if (got == n && in.eof() && finite) return true;
    e = "expected " + std::to_string(n) + " finite numbers, got the text '" + v.asString() + "'";
    return false;
  }
  if (v.kind() != Value::Kind::Array || v.items().size() != n) {
    e = "expected an array of " + std::to_string(n) + " numbers";
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!v.items()[i].isNumber()) {
      e = "expected an array of " + std::to_string(n) + " numbers";
      return false;
    }
    out[i] = float(v.items()[i].asFloat());
  }
  return true;
}

// With names A and B, 2 fails with "2 is not a value of this enumeration (0 = A, 1 = B)".
bool enumInRange(const Value& v, const std::vector<std::string>& names, std::string& e) {
  if (v.asInt() >= 0 && v.asInt() < int64_t(names.size())) return true;
  e = std::to_string(v.asInt()) + " is not a value of this enumeration (";
  for (size_t i = 0; i < names.size(); ++i) e += (i ? ", " : "") + std::to_string(i) + " = " + names[i];
  e += ")";
  return false;
}

Component* resolveComponentRef(uint64_t id, const std::type_index& t,
                               const std::function<Component*(GameObject&)>& pick) {
  Object* o = Object::byId(id);
  // A component of exactly type `t` is returned itself; with another one, `pick` searches its game
  // object.
  if (auto* c = dynamic_cast<Component*>(o)) {
    if (std::type_index(typeid(*c)) == t) return c;
    return pick(c->gameObject());
  }
  if (auto* g = dynamic_cast<GameObject*>(o)) return pick(*g);
  return nullptr;
}

bool FieldTraits<Ref<GameObject>>::set(Ref<GameObject>& out, const Value& v, std::string& e) {
  if (v.isNull()) return out = Ref<GameObject>(), true;
  if (v.kind() != Value::Kind::Ref) return e = "expected a reference", false;
  Object* o = Object::byId(v.asRef());
  // A component's id stands for the object that holds it.
  if (auto* c = dynamic_cast<Component*>(o)) o = &c->gameObject();
  auto* g = dynamic_cast<GameObject*>(o);
  // Id 0 means no object, so only other ids must resolve.
  if (v.asRef() != 0 && !g) return e = "the reference does not name a scene object", false;
  out = Ref<GameObject>(g);
  return true;
}

}  // namespace engine
