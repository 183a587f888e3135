/*
 * Forwards the listener's pause switch to the shared Mixer, which holds the flag.
 */
#include "engine/audio/Audio.hpp"
#include "engine/audio/Mixer.hpp"

namespace engine {

bool AudioListener::pause() {
  return Mixer::get().listenerPause();
}

void AudioListener::setPause(bool p) {
  Mixer::get().setListenerPause(p);
}

}  // namespace engine
