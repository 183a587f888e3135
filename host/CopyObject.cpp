/*
 * Copies an object tree in two passes. The first creates each object and component and records
 * which new id stands for which old one; the second copies the field values and swaps recorded ids
 * in them. The passes can't be merged, because a field may refer to an object that is created
 * later in the walk. The top copy stays inactive until both are done.
 */
#include "host/CopyObject.hpp"

#include <map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"

namespace hostcopy {
namespace {

using engine::Component;
using engine::GameObject;
using engine::Value;

struct Copier {
  engine::World& w;
  std::map<uint64_t, uint64_t> ids;  // source object or component id -> its copy's
  std::vector<std::pair<Component*, Component*>> pairs;

  GameObject& tree(GameObject& src, GameObject* parent, bool top) {
    GameObject& g = w.createObject(src.name(), parent);
    // Held inactive while it is put together, so nothing wakes half-built.
    if (top) g.setActive(false);
    g.setTag(src.tag());
    g.setLayer(src.layer());
    g.transform().setLocalPosition(src.transform().localPosition());
    g.transform().setLocalRotation(src.transform().localRotation());
    g.transform().setLocalScale(src.transform().localScale());
    ids[src.id()] = g.id();
    for (auto& c : src.components()) {
      const engine::ClassInfo* info = engine::Registry::instance().of(*c);
      // A component skipped here gets no id entry, so references to it keep pointing at the
      // source's component.
      if (!info || c->destroyPending()) continue;
      Component& copy = info->create(g);
      copy.setEnabled(c->enabled());
      ids[c->id()] = copy.id();
      pairs.emplace_back(c.get(), &copy);
    }
    for (engine::Transform* child : src.transform().children())
      if (!child->gameObject().destroyPending()) tree(child->gameObject(), &g, false);
    // The top object is left inactive here; copyObject gives it the source's state once the fields
    // are filled.
    if (!top) g.setActive(src.activeSelf());
    return g;
  }

  Value remap(const Value& v) const {
    switch (v.kind()) {
      case Value::Kind::Ref: {
        auto it = ids.find(v.asRef());
        // An id that isn't in the map lies outside the copied tree and is kept as it is.
        return it == ids.end() ? v : Value::ref(it->second);
      }
      case Value::Kind::Array: {
        Value a = Value::array();
        for (auto& e : v.items()) a.push(remap(e));
        return a;
      }
      case Value::Kind::Object: {
        Value o = Value::object();
        for (auto& [k, e] : v.members()) o.members()[k] = remap(e);
        return o;
      }
      default:
        return v;
    }
  }

  void fields() {
    for (auto& [src, copy] : pairs) {
      // No null test is needed: tree() pairs only components that have a registry entry.
      const engine::ClassInfo* info = engine::Registry::instance().of(*src);
      for (auto& f : info->fields) {
        if (!f.get || !f.set) continue;
        std::string error;
        f.set(*copy, remap(f.get(*src)), error);
      }
      // This runs straight after the component's own fields, when components later in the list
      // still lack theirs.
      if (info->afterLoad) info->afterLoad(*copy);
    }
  }
};

}  // namespace

GameObject& copyObject(GameObject& source, GameObject* parent) {
  Copier c{source.world(), {}, {}};
  GameObject& g = c.tree(source, parent, true);
  c.fields();
  g.setActive(source.activeSelf());
  return g;
}

}  // namespace hostcopy
