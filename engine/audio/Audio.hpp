// Sound: audio sources on objects, the process-wide pause switch, and named sound groups.
//
// All sound goes through one process-wide mixer that opens on first use. Without a sound device the
// mixer stays closed (logged once) and everything keeps working silently: plays are still written to
// the audio journal, so tests and dumps see what would have been heard. Clip paths are relative to
// the asset folder (Resources::assetRoot()). Game thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

class World;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::string clip;  // sound file relative to the assets folder ("sounds/jump.wav")
  bool loop = false;
  float volume = 1;          // 0..1, read when play() starts the sound
  bool playOnAwake = false;  // play when the source is first active and enabled
  // Starts the clip from its beginning (restarting it when it plays already). While the listener
  // is paused a looping clip starts paused and a one-shot is only journaled.
  void play();
  void stop();
  // The clip is sounding (or held by the pause). Without a sound device: a looping clip counts
  // as playing until stopped, a one-shot never does.
  bool isPlaying() const;

 protected:
  void onActiveChanged(bool nowActive) override;

 private:
  int channel_ = -1;
  bool started_ = false;     // playOnAwake has been honoured
  bool silentLoop_ = false;  // a looping play without a sound device
};

// The process-wide pause of all sound (the home screen's sound buttons own it).
class AudioListener {
 public:
  static bool pause();
  // Pauses (true) or resumes (false) every sound, sources and groups alike.
  static void setPause(bool p);
};

// A named group of sound variations ("jump", "coin"...), defined in assets/sounds/groups.json as
// {"groupName": {"clips": ["sounds/a.wav", ...], "volume": 1, "pitch": 1}}.
class SoundGroups {
 public:
  // Plays one variation of the group: volume factor times the group's volume; pitch 1 = the
  // group's own pitch (the sound is resampled, so a higher pitch is also shorter); delay in seconds
  // of real time (counted by the audio system each frame); variation -1 = a random one. An unknown
  // group is logged once and ignored.
  static void play(const std::string& group, float volumeFactor = 1, float pitch = 1, float delay = 0,
                   int variation = -1);
  // Stops every playing and pending sound of the group.
  static void stopGroup(const std::string& group);
  // Stops every sound played through the groups (audio sources are left alone).
  static void stopAll();
  static bool exists(const std::string& group);
  // Drops the loaded definitions; the next use reads groups.json again.
  static void reload();
};

// What was played (for tests and dumps): the clip paths of audio sources and the names of sound
// groups, in the order they started (a delayed group play counts when it starts). Holds the most
// recent few thousand entries.
const std::vector<std::string>& audioJournal();
void clearAudioJournal();

// The app went to the background (true) or came back (false): silences every sound meanwhile and
// then restores what the listener pause says. Does not change AudioListener::pause().
void audioBackground(bool inBackground);
// Whether a sound device is open (opens it on first call). False means silent, journal only.
bool audioDeviceOpen();
// Closes the device and frees the loaded sounds; call before SDL_Quit. A later play opens it again.
void audioShutdown();

// Installs the audio system into a world: it runs delayed group plays, counting real time, and
// calls audioBackground() from World::applicationPause (the runner does this for every world it
// makes). A destroyed source stops its own sound.
void installAudio(World& w);

}  // namespace engine
