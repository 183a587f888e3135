/*
 * Carries events to the behaviours that bindings name. Each target is looked up only when its turn
 * comes, so if an earlier handler destroys it, the later binding is logged and skipped. GameObject
 * is handled apart and accepts only SetActive.
 */
#include "engine/ui/Binding.hpp"

#include "engine/core/Behaviour.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void runBindings(const std::vector<Binding>& bindings, const char* what, const Value& dynamicArg) {
  // Copy: a handler may change the list (or destroy its owner).
  std::vector<Binding> list = bindings;
  for (const Binding& b : list) {
    // A null argument counts as not set, so a binding cannot override dynamicArg with an explicit
    // null.
    const Value& arg = b.argument.isNull() ? dynamicArg : b.argument;
    GameObject* g = b.target.get();
    if (!g || g->destroyPending()) {
      log(std::string(what) + ": binding '" + b.operation + "' has no target object (missing or destroyed)");
      continue;
    }
    if (b.className == "GameObject") {
      if (b.operation == "SetActive") {
        g->setActive(arg.asBool());
      } else {
        log(std::string(what) + ": GameObject '" + g->path() + "' has no operation '" + b.operation +
            "' (only SetActive)");
      }
      continue;
    }
    // Collected before the first call, so handlers that add or remove components do not disturb
    // this iteration.
    std::vector<Behaviour*> targets;
    for (auto& c : g->components())
      if (auto* beh = dynamic_cast<Behaviour*>(c.get()); beh && !beh->destroyPending())
        if (b.className.empty() || beh->className() == b.className) targets.push_back(beh);
    int ran = 0;
    for (Behaviour* beh : targets)
      if (Object::byId(beh->id()) && beh->call(b.operation, arg)) ++ran;
    if (ran == 0)
      log(std::string(what) + ": no behaviour" +
          (b.className.empty() ? "" : " of class '" + b.className + "'") + " on '" + g->path() +
          "' has operation '" + b.operation + "'");
  }
}

}  // namespace engine
