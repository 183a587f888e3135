// A scene-set link from a UI event or an animation event to a named operation of a behaviour.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Value.hpp"

namespace engine {

struct Binding {
  Ref<GameObject> target;  // the object whose behaviours receive the call
  std::string className;   // which behaviour class on it ("" = every behaviour with the operation)
  std::string operation;   // a registered operation; "SetActive" with class "GameObject" shows/hides
  Value argument;          // for operations with one argument
};

// Runs each binding now, in order; a missing target or an operation no behaviour of the target has
// is logged with `what` (who fired it) and the binding's operation, and skipped. Behaviours of
// inactive objects are called too. Bindings without an argument of their own get `dynamicArg`.
void runBindings(const std::vector<Binding>& bindings, const char* what, const Value& dynamicArg = {});

// In a scene file a binding is {"target": <object reference>, "class": "...", "operation": "...",
// "argument": ...}; "class" and "argument" may be left out.
template <>
struct FieldTraits<Binding> {
  static constexpr FieldType type = FieldType::Struct;
  static Value get(const Binding& b) {
    return Value::object({{"target", FieldTraits<Ref<GameObject>>::get(b.target)},
                          {"class", Value(b.className)},
                          {"operation", Value(b.operation)},
                          {"argument", b.argument}});
  }
  static bool set(Binding& out, const Value& v, std::string& e) {
    if (v.kind() != Value::Kind::Object)
      return e = "expected a binding object {target, class, operation}", false;
    Binding b;
    for (auto& [key, item] : v.members()) {
      if (key == "target") {
        if (!FieldTraits<Ref<GameObject>>::set(b.target, item, e)) return e = "target: " + e, false;
      } else if (key == "class") {
        if (!item.isNull() && !FieldTraits<std::string>::set(b.className, item, e))
          return e = "class: " + e, false;
      } else if (key == "operation") {
        if (!FieldTraits<std::string>::set(b.operation, item, e)) return e = "operation: " + e, false;
      } else if (key == "argument") {
        b.argument = item;
      } else {
        return e = "unknown binding field '" + key + "' (use target, class, operation, argument)", false;
      }
    }
    if (b.operation.empty()) return e = "a binding needs an operation name", false;
    out = std::move(b);
    return true;
  }
};

}  // namespace engine
