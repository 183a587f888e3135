// Engine-private: the process-wide SDL_mixer wrapper behind AudioSource, AudioListener and
// SoundGroups. Owns the device, the loaded sounds, which channel plays for whom, the pause state,
// delayed plays and the journal.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

class Mixer {
 public:
  static Mixer& get();
  ~Mixer();

  // Opens the device on first call; false (logged once) when there is none.
  bool open();
  void close();

  // Starts `clip` for `owner` ("src:<id>" or "grp:<name>"); returns the channel or -1 (silent: no
  // device, missing file, paused one-shot, or every channel busy). Always journals `journalName`.
  int play(const std::string& clip, float volume, float pitch, bool loop, const std::string& owner,
           const std::string& journalName);
  bool playing(int channel, const std::string& owner) const;
  void stopChannel(int channel, const std::string& owner);
  void stopOwner(const std::string& owner);
  // Stops every channel whose owner starts with `prefix`.
  void stopPrefix(const std::string& prefix);

  // A play that starts after `seconds` of real time.
  struct Pending {
    double remaining;
    std::string group;
    float volumeFactor, pitch;
    int variation;
  };
  std::vector<Pending> pending;
  // Counts real time down for delayed plays; runs those that are due.
  void tick(float realDt);

  // Channels now sounding or held for `owner` (any owner when empty), and channels held by a pause.
  int channelsOf(const std::string& owner) const;
  int pausedChannels() const;

  void setListenerPause(bool p);
  bool listenerPause() const { return listenerPause_; }
  void setBackground(bool b);

  std::vector<std::string> journal;
  void record(const std::string& name);

 private:
  Mixer() = default;
  Mix_Chunk* chunk(const std::string& clip, float pitch);
  bool paused() const { return listenerPause_ || background_; }
  void applyPause();

  bool tried_ = false, open_ = false;
  bool listenerPause_ = false, background_ = false;
  std::vector<std::string> owners_;  // by channel
  struct Loaded {
    Mix_Chunk* chunk = nullptr;
    std::vector<unsigned char> samples;  // owns resampled data
  };
  std::map<std::pair<std::string, int>, Loaded> chunks_;  // by clip and pitch step
  std::map<std::string, bool> missing_;                   // clips already reported missing
};

}  // namespace engine
