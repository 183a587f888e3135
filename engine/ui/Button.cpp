/*
 * Runs the onClick bindings, giving the button's path for log messages.
 */
#include "engine/ui/Ui.hpp"

namespace engine {

void Button::click() {
  runBindings(onClick, ("Button '" + gameObject().path() + "' onClick").c_str());
}

}  // namespace engine
