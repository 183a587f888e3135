/*
 * Ties each source to one Mixer channel by keeping the channel number and a key made from the
 * component id, so a reused channel is not mistaken for its own.
 */
#include "engine/audio/Audio.hpp"
#include "engine/audio/Mixer.hpp"

namespace engine {

namespace {
std::string ownerKey(const AudioSource& s) {
  return "src:" + std::to_string(s.id());
}
}  // namespace

AudioSource::~AudioSource() {
  Mixer::get().stopChannel(channel_, ownerKey(*this));
}

void AudioSource::play() {
  Mixer& m = Mixer::get();
  std::string owner = ownerKey(*this);
  // Halts the earlier sound while channel_ still names it; after the next line that number is
  // gone.
  m.stopChannel(channel_, owner);
  channel_ = m.play(clip, volume, 1, loop, owner, clip);
  silentLoop_ = loop && !m.open();
}

void AudioSource::stop() {
  Mixer::get().stopChannel(channel_, ownerKey(*this));
  channel_ = -1;
  silentLoop_ = false;
}

bool AudioSource::isPlaying() const {
  return silentLoop_ || Mixer::get().playing(channel_, ownerKey(*this));
}

void AudioSource::onActiveChanged(bool nowActive) {
  if (nowActive && playOnAwake && !started_) {
    started_ = true;
    play();
  } else if (!nowActive) {
    // A hidden or disabled source falls silent; playOnAwake does not start it again.
    stop();
  }
}

}  // namespace engine
