/*
 * Searches and edits a scene document while it is still plain data, and converts between a path
 * and its {"ref": path} form. Lookups are linear, take the first match and return null for none.
 */
#include "engine/scene/SceneDoc.hpp"

namespace engine {

void DocComponent::set(const std::string& n, Value v, const std::string& f) {
  for (auto& fl : fields)
    if (fl.name == n) {
      // Replacing keeps the field's place in the order, but takes the later writer's file so that
      // messages name the right one.
      fl.value = std::move(v);
      fl.file = f;
      return;
    }
  fields.push_back({n, std::move(v), f});
}

DocComponent* DocObject::component(std::string_view cls) {
  for (auto& c : components)
    if (c.cls == cls) return &c;
  return nullptr;
}

DocObject* DocObject::child(std::string_view n) {
  for (auto& c : children)
    if (c->name == n) return c.get();
  return nullptr;
}

// Goes down one level per path part: "A/B" finds A among tops, then B among its children. If two
// siblings share a name, only the first is searched.
DocObject* findDocPath(const DocList& tops, std::string_view path) {
  const DocList* level = &tops;
  DocObject* found = nullptr;
  while (true) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    found = nullptr;
    for (auto& o : *level)
      if (o->name == head) {
        found = o.get();
        break;
      }
    if (!found || slash == std::string_view::npos) return found;
    level = &found->children;
    path = path.substr(slash + 1);
  }
}

Value pathRef(const std::string& path) {
  return Value::object({{"ref", Value(path)}});
}

const std::string* asPathRef(const Value& v) {
  // The object must have exactly one member: {"ref": "A", "x": 1} is an ordinary value. The
  // returned pointer refers into v.
  if (v.kind() != Value::Kind::Object || v.members().size() != 1) return nullptr;
  const Value* r = v.find("ref");
  return r && r->kind() == Value::Kind::String ? &r->asString() : nullptr;
}

}  // namespace engine
