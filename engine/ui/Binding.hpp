// A scene-set link from a UI event or an animation event to a named operation of a behaviour.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Value.hpp"

namespace engine {

struct Binding {
  Ref<GameObject> target;  // the object whose behaviours receive the call
  std::string className;   // which behaviour class on it ("" = every behaviour with the operation)
  std::string operation;
  Value argument;          // for operations with one argument
};

// Runs each binding; a missing target or operation is logged with the binding's operation name.
void runBindings(const std::vector<Binding>& bindings, const char* what);

}  // namespace engine
