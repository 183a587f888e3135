/*
 * Turns a world into plain values and converts values to and from JSON text. The dump walks the
 * live objects, reads component fields through the Registry, and passes each field value through a
 * cleaning step that makes it comparable between runs. Writing JSON is a separate step that works
 * on any value, cleaned or not.
 */
#include "engine/scene/SceneDump.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/scene/JsonText.hpp"

namespace engine {
namespace {

// For example 0.1234567 becomes 0.123457, and -0.0000001 rounds to -0 and is returned as 0.
double round6(double d) {
  double r = std::round(d * 1e6) / 1e6;
  return r == 0 ? 0.0 : r;  // no "-0"
}

// Builds a cleaned copy, going down through arrays and objects. A reference to a component becomes
// the path of its game object, so the dump does not tell which component was meant. A reference
// that leads to neither kind becomes an empty value.
Value clean(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Float:
      return Value(round6(v.asFloat()));
    case Value::Kind::Ref: {
      Object* o = Object::byId(v.asRef());
      if (auto* c = dynamic_cast<Component*>(o)) return Value(c->gameObject().path());
      if (auto* g = dynamic_cast<GameObject*>(o)) return Value(g->path());
      return {};
    }
    case Value::Kind::Array: {
      Value a = Value::array();
      for (auto& e : v.items()) a.push(clean(e));
      return a;
    }
    case Value::Kind::Object: {
      Value o = Value::object();
      for (auto& [k, e] : v.members()) o[k] = clean(e);
      return o;
    }
    default:
      return v;
  }
}

nlohmann::json toJson(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Bool:
      return v.asBool();
    case Value::Kind::Int:
      return v.asInt();
    case Value::Kind::Float:
      return v.asFloat();
    case Value::Kind::String:
      return v.asString();
    case Value::Kind::Ref:
      // References in a dump are already paths by now; this form is for values that were not
      // cleaned.
      return nlohmann::json{{"ref", v.asRef()}};
    case Value::Kind::Array: {
      auto a = nlohmann::json::array();
      for (auto& e : v.items()) a.push_back(toJson(e));
      return a;
    }
    case Value::Kind::Object: {
      auto o = nlohmann::json::object();
      for (auto& [k, e] : v.members()) o[k] = toJson(e);
      return o;
    }
  }
  return nullptr;
}

}  // namespace

Value dumpWorld(World& w) {
  Value out = Value::array();
  for (GameObject* g : w.allObjects()) {
    // The runner's dump pairs its own walk with these entries by position, so both must leave out
    // the same objects.
    if (g->destroyPending()) continue;
    Value o = Value::object();
    o["path"] = g->path();
    o["active"] = g->activeSelf();
    o["tag"] = g->tag();
    o["layer"] = g->layer();
    Vec3 p = g->transform().position();
    o["position"] = Value::array({Value(round6(p.x)), Value(round6(p.y)), Value(round6(p.z))});
    o["rotation"] = round6(wrapAngle(g->transform().rotation()));
    Vec3 ls = g->transform().localScale();
    o["localScale"] = Value::array({Value(round6(ls.x)), Value(round6(ls.y)), Value(round6(ls.z))});
    Value behaviours = Value::object();
    std::map<std::string, int> seen;
    for (auto& c : g->components()) {
      if (c->destroyPending()) continue;
      const ClassInfo* info = Registry::instance().of(*c);
      // Components of classes the Registry does not know are left out, and do not count in the
      // numbering below.
      if (!info) continue;
      // Counted per object and class name: three of class A become "A", "A#2" and "A#3".
      int n = ++seen[info->name];
      Value fields = Value::object();
      for (auto& f : info->fields) fields[f.name] = clean(f.get(*c));
      // What a line shows: whether it is drawn at all, and how many of its vertices.
      if (auto* line = dynamic_cast<const LineRenderer*>(c.get())) {
        fields["visible"] = line->isActiveAndEnabled();
        fields["vertices"] = line->positionCount();
      }
      behaviours[n == 1 ? info->name : info->name + "#" + std::to_string(n)] = std::move(fields);
    }
    o["behaviours"] = std::move(behaviours);
    out.push(std::move(o));
  }
  return out;
}

std::string valueToJson(const Value& v, int indent) {
  // Text outside ASCII is written as it is, and invalid UTF-8 is replaced, where the library's
  // default would throw.
  return toJson(v).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// On failure `out` is left untouched, and "text" takes the file name's place in the message. A
// {"ref": ...} object comes back as a plain object, so writing and reading does not restore a
// reference.
bool valueFromJson(std::string_view text, Value& out, std::string& error) {
  nlohmann::json j;
  if (!scenejson::parse(text, "text", j, error)) return false;
  out = scenejson::toValue(j);
  return true;
}

}  // namespace engine
