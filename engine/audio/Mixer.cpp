/*
 * Plays sounds on 32 SDL_mixer channels and remembers in owners_ which key each channel was
 * started for. A play is journaled, opens the device if needed, fetches a cached or freshly loaded
 * chunk and takes a free channel; callers later pass back the channel with their key, since a
 * channel is reused once its sound ends. Listener and background pause are separate flags that
 * applyPause() merges, and tick() hands delayed group plays to SoundGroups when their time is up.
 */
#include "engine/audio/Mixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/Audio.hpp"
#include "engine/core/AssetPath.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

namespace {
constexpr int kChannels = 32;
constexpr size_t kJournalCap = 4096;
constexpr int kPitchSteps = 20;  // pitch is quantised to 1/20 so resampled copies can be shared
}  // namespace

Mixer& Mixer::get() {
  static Mixer m;
  return m;
}

Mixer::~Mixer() {
  close();
}

bool Mixer::open() {
  // A failed attempt counts as tried, so silent runs neither retry nor log again until close()
  // resets the flag.
  if (tried_) return open_;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silently");
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log(std::string("Audio: the sound device could not be opened (") + Mix_GetError() +
        "); the game runs silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  owners_.assign(kChannels, {});
  open_ = true;
  applyPause();
  return true;
}

void Mixer::close() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [key, l] : chunks_)
      if (l.chunk) Mix_FreeChunk(l.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Resampled chunks point into the samples vectors held here, so these are released only after
  // the channels are halted and the chunks freed.
  chunks_.clear();
  owners_.clear();
  open_ = false;
  tried_ = false;
}

void Mixer::record(const std::string& name) {
  // On reaching 4096 entries the oldest 2048 go at once, so the vector is not shifted on every
  // later record.
  if (journal.size() >= kJournalCap) journal.erase(journal.begin(), journal.begin() + kJournalCap / 2);
  journal.push_back(name);
}

Mix_Chunk* Mixer::chunk(const std::string& clip, float pitch) {
  // Rounds to twentieths and clamps to steps 5 to 80, pitch 0.25 to 4: a pitch of 1.27 gives 25.4,
  // hence step 25, played as 1.25.
  int step = std::clamp(int(std::lround(pitch * kPitchSteps)), kPitchSteps / 4, kPitchSteps * 4);
  auto key = std::make_pair(clip, step);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
  if (step != kPitchSteps) {
    Mix_Chunk* base = chunk(clip, 1);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (!base || format != AUDIO_S16SYS || channels <= 0) return base;  // play unpitched
    // Linear resampling of the device-format copy: higher pitch = shorter and higher.
    double ratio = double(step) / kPitchSteps;
    // A frame is one 16-bit sample per channel: 176400 stereo bytes are 44100 frames, and ratio 2
    // leaves 22050.
    size_t frames = base->alen / (2 * size_t(channels));
    size_t outFrames = size_t(double(frames) / ratio);
    Loaded l;
    l.samples.resize(outFrames * 2 * size_t(channels));
    const auto* in = reinterpret_cast<const int16_t*>(base->abuf);
    auto* out = reinterpret_cast<int16_t*>(l.samples.data());
    for (size_t f = 0; f < outFrames; ++f) {
      double src = double(f) * ratio;
      size_t i = size_t(src);
      double frac = src - double(i);
      // The last frame has no successor: with 10 frames and ratio 0.5, output 19 reads position
      // 9.5, where j stays 9 instead of passing the end.
      size_t j = std::min(i + 1, frames - 1);
      for (int c = 0; c < channels; ++c) {
        double a = in[i * size_t(channels) + size_t(c)], b = in[j * size_t(channels) + size_t(c)];
        out[f * size_t(channels) + size_t(c)] = int16_t(std::lround(a + (b - a) * frac));
      }
    }
    // The chunk uses this buffer without copying it; moving l into the map keeps the vector's
    // storage in place, so the pointer holds.
    l.chunk = Mix_QuickLoad_RAW(l.samples.data(), Uint32(l.samples.size()));
    return chunks_.emplace(key, std::move(l)).first->second.chunk;
  }
  std::string path, why;
  if (!resolveAssetPath(Resources::assetRoot(), clip, path, why)) {
    if (!missing_[clip]) log("Audio: sound '" + clip + "' " + why + "; not played");
    missing_[clip] = true;
    return nullptr;
  }
  Loaded l;
  l.chunk = Mix_LoadWAV(path.c_str());
  if (!l.chunk && !missing_[clip]) {
    missing_[clip] = true;
    log("Audio: cannot load sound '" + clip + "' (" + Mix_GetError() +
        "); check the path under the assets folder");
  }
  // Failures are not cached in chunks_, so a later play tries the file again, though missing_
  // keeps the log to one line.
  if (!l.chunk) return nullptr;
  return chunks_.emplace(key, std::move(l)).first->second.chunk;
}

int Mixer::play(const std::string& clip, float volume, float pitch, bool loop, const std::string& owner,
                const std::string& journalName) {
  record(journalName);
  if (!open()) return -1;
  if (paused() && !loop) return -1;  // a one-shot during the pause would sound stale later
  Mix_Chunk* c = chunk(clip, pitch);
  if (!c) return -1;
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (ch < 0) return -1;  // every channel busy: the newest sound gives way
  if (ch >= int(owners_.size())) owners_.resize(size_t(ch) + 1);
  // Replaces the key of a sound that ended here, so a different former owner fails the comparison
  // in playing() and cannot halt the new one.
  owners_[size_t(ch)] = owner;
  Mix_Volume(ch, std::clamp(int(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
  if (paused()) Mix_Pause(ch);
  return ch;
}

bool Mixer::playing(int channel, const std::string& owner) const {
  if (!open_ || channel < 0 || channel >= int(owners_.size())) return false;
  return owners_[size_t(channel)] == owner && Mix_Playing(channel);
}

void Mixer::stopChannel(int channel, const std::string& owner) {
  if (!playing(channel, owner)) return;
  Mix_HaltChannel(channel);
  owners_[size_t(channel)].clear();
}

void Mixer::stopOwner(const std::string& owner) {
  for (int ch = 0; ch < int(owners_.size()); ++ch)
    if (owners_[size_t(ch)] == owner) stopChannel(ch, owner);
}

void Mixer::stopPrefix(const std::string& prefix) {
  for (int ch = 0; ch < int(owners_.size()); ++ch) {
    std::string o = owners_[size_t(ch)];
    if (!o.empty() && o.rfind(prefix, 0) == 0) stopChannel(ch, o);
  }
}

int Mixer::channelsOf(const std::string& owner) const {
  int n = 0;
  for (int ch = 0; ch < int(owners_.size()); ++ch)
    if (!owners_[size_t(ch)].empty() && (owner.empty() || owners_[size_t(ch)] == owner) && Mix_Playing(ch))
      ++n;
  return n;
}

int Mixer::pausedChannels() const {
  return open_ ? Mix_Paused(-1) : 0;
}

void Mixer::tick(float realDt) {
  if (pending.empty()) return;
  std::vector<Pending> due;
  for (auto& p : pending) p.remaining -= realDt;
  auto split =
      std::stable_partition(pending.begin(), pending.end(), [](auto& p) { return p.remaining > 1e-6; });
  // Due plays leave pending before any runs, and the stable partition starts them in the order
  // they were queued.
  due.assign(split, pending.end());
  pending.erase(split, pending.end());
  for (auto& p : due) SoundGroups::play(p.group, p.volumeFactor, p.pitch, 0, p.variation);
}

void Mixer::setListenerPause(bool p) {
  listenerPause_ = p;
  applyPause();
}

void Mixer::setBackground(bool b) {
  background_ = b;
  applyPause();
}

void Mixer::applyPause() {
  if (!open_) return;
  // Either flag holds the sound: returning from the background under a listener pause lands in
  // this branch again and resumes nothing.
  if (paused()) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

// ---- free functions of Audio.hpp ---------------------------------------------------------------

const std::vector<std::string>& audioJournal() {
  return Mixer::get().journal;
}

void clearAudioJournal() {
  Mixer::get().journal.clear();
}

void audioBackground(bool inBackground) {
  Mixer::get().setBackground(inBackground);
}

bool audioDeviceOpen() {
  return Mixer::get().open();
}

void audioShutdown() {
  Mixer::get().close();
}

}  // namespace engine
