// The input-script events a benchmark replays in one frame: keys, presses on scene objects and
// preference writes, as the game's runner applies them (pointer and host events are not used).
#pragma once

#include <cstddef>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/World.hpp"
#include "engine/runner/InputScript.hpp"
#include "engine/ui/Ui.hpp"

namespace benchreplay {

// Applies the events of `frame` from `next` on, and leaves `next` at the first later one.
inline void applyFrame(engine::World& world, const engine::InputScript& script, size_t& next,
                       long long frame) {
  using engine::InputEvent;
  for (; next < script.events.size() && script.events[next].frame <= frame; ++next) {
    const InputEvent& e = script.events[next];
    engine::GameObject* g = e.path.empty() ? nullptr : world.findPath(e.path);
    switch (e.verb) {
      case InputEvent::Verb::KeyDown:
      case InputEvent::Verb::KeyUp:
        engine::Input::keyEvent(e.key, e.verb == InputEvent::Verb::KeyDown);
        break;
      case InputEvent::Verb::Press:
        if (g) engine::EventSystem::pressObject(*g);
        break;
      case InputEvent::Verb::Release:
        if (g) engine::EventSystem::releaseObject(*g);
        break;
      case InputEvent::Verb::Click:
        if (g) engine::EventSystem::clickObject(*g);
        break;
      case InputEvent::Verb::Pref:
        world.prefs().setInt(e.path, e.value);
        break;
      default:
        break;
    }
  }
}

}  // namespace benchreplay
