// Sound: audio sources on objects, the process-wide pause switch, and named sound groups.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  std::string clip;  // sound file relative to the assets folder ("sounds/jump.wav")
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;
  void play();
  void stop();
  bool isPlaying() const;

 protected:
  void onActiveChanged(bool nowActive) override;

 private:
  int channel_ = -1;
  bool started_ = false;
};

// The process-wide pause of all sound (the game's sound switch owns it).
class AudioListener {
 public:
  static bool pause();
  static void setPause(bool p);
};

// A named group of sound variations ("jump", "coin"...), defined in assets/sounds/groups.json.
class SoundGroups {
 public:
  // Plays one variation of the group; pitch 1 = as recorded; delay in seconds of real time;
  // variation -1 = random one.
  static void play(const std::string& group, float volumeFactor = 1, float pitch = 1, float delay = 0,
                   int variation = -1);
  static void stopGroup(const std::string& group);
  static void stopAll();
  static bool exists(const std::string& group);
};

// What was played (for tests and dumps): the clip paths or group names, in order.
const std::vector<std::string>& audioJournal();
void clearAudioJournal();

}  // namespace engine
