#include "engine/ui/Ui.hpp"

namespace engine {

Selectable::State Selectable::state() const {
  if (!interactable) return State::Disabled;
  if (pressed_ > 0) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Selectable::onActiveChanged(bool nowActive) {
  // A hidden element lets go of its fingers; their pointer-ups will not reach it.
  if (!nowActive) {
    pressed_ = 0;
    hovered_ = false;
  }
}

}  // namespace engine
