/*
 * Checks sources, sound groups, pausing and the journal of played sounds against the real mixer,
 * using SDL's dummy driver unless a case picks another. Sounds are started through AudioSource or
 * SoundGroups, and the tests look at the outcome in the journal, in the mixer's channel counts and
 * in the log. World frames move delayed plays forward and carry out destruction. Audio state is
 * global, so the fixture closes the device before and after each case and resets both pause
 * switches and the group definitions.
 */
#include "engine/audio/Audio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Sprite.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    // Any test that played a sound left the device open with its driver; each case here picks
    // its own driver and expects the device closed.
    audioShutdown();
    // The driver has to be chosen before the device opens, which happens on first use and not in
    // installAudio; cases can therefore still replace it in their body.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    logId = addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
    clearAudioJournal();
    installAudio(world);
  }
  // The world is a member and outlives this call, so its sources are destroyed when the device is
  // already closed.
  void TearDown() override {
    AudioListener::setPause(false);
    audioBackground(false);
    audioShutdown();
    SoundGroups::reload();
    removeLogReceiver(logId);
  }
  // The component is enabled before its clip is set here, so callers start the sound with play()
  // themselves.
  AudioSource& source(const char* clip, bool loop = false) {
    auto& s = world.createObject(clip).addComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  // Channels carry a label: "grp:" and the name for a group, an empty one for sources. That is how
  // the cases count the two apart.
  int groupChannels(const std::string& g) { return Mixer::get().channelsOf("grp:" + g); }

  World world;
  Lines logs;
  int logId = 0;
};

TEST_F(AudioTest, JournalKeepsSourcesAndGroupsInOrderAndPlayOnAwakeStartsOnce) {
  ASSERT_TRUE(audioDeviceOpen()) << "the dummy driver should open";
  auto& jump = source("sounds/jump.wav");
  jump.play();
  SoundGroups::play("diamond");
  auto& g = world.createObject("music");
  // Hidden first, so that the clip and playOnAwake are set before the component is enabled for the
  // first time.
  g.setActive(false);
  auto& music = g.addComponent<AudioSource>();
  music.clip = "sounds/music_loop.wav";
  music.loop = true;
  music.playOnAwake = true;
  EXPECT_EQ(audioJournal(), (Lines{"sounds/jump.wav", "diamond"}));
  g.setActive(true);
  EXPECT_TRUE(music.isPlaying());
  g.setActive(false);
  EXPECT_FALSE(music.isPlaying()) << "hiding the source silences it";
  g.setActive(true);
  EXPECT_EQ(audioJournal(), (Lines{"sounds/jump.wav", "diamond", "sounds/music_loop.wav"}))
      << "playOnAwake plays on the first enable only";
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(AudioTest, LoopingSourcePlaysUntilStoppedOrDestroyed) {
  auto& a = source("sounds/music_loop.wav", true);
  a.play();
  EXPECT_TRUE(a.isPlaying());
  a.play();  // restarts, does not stack
  EXPECT_EQ(Mixer::get().channelsOf(""), 1);
  a.stop();
  EXPECT_FALSE(a.isPlaying());
  a.play();
  world.destroy(a.gameObject());
  // Destruction is carried out by the frame; until then the source still exists.
  world.frame(0.01f);
  EXPECT_EQ(Mixer::get().channelsOf(""), 0) << "a destroyed source takes its sound with it";
}

TEST_F(AudioTest, ListenerPauseHoldsEverythingAndBackgroundRestoresIt) {
  auto& music = source("sounds/music_loop.wav", true);
  music.play();
  AudioListener::setPause(true);
  EXPECT_EQ(Mixer::get().pausedChannels(), 1);

  auto& jump = source("sounds/jump.wav");
  jump.play();
  EXPECT_FALSE(jump.isPlaying()) << "a one-shot during the pause is silent";
  EXPECT_EQ(audioJournal().back(), "sounds/jump.wav") << "but journaled";
  auto& loop2 = source("sounds/melt.wav", true);
  loop2.play();
  EXPECT_TRUE(loop2.isPlaying()) << "a loop started during the pause waits for the resume";
  // Music and the second loop hold a channel each; the one-shot got none, so it cannot sound late
  // when the pause ends.
  EXPECT_EQ(Mixer::get().pausedChannels(), 2);

  // Listener pause and background are separate switches, and channels run only while both are off.
  // Leaving the background must therefore not resume what the listener holds.
  audioBackground(true);
  audioBackground(false);
  EXPECT_TRUE(AudioListener::pause()) << "background does not touch the listener switch";
  EXPECT_EQ(Mixer::get().pausedChannels(), 2) << "coming back keeps the listener's pause";

  AudioListener::setPause(false);
  EXPECT_EQ(Mixer::get().pausedChannels(), 0);
  audioBackground(true);
  EXPECT_EQ(Mixer::get().pausedChannels(), 2);
  EXPECT_FALSE(AudioListener::pause());
  audioBackground(false);
  EXPECT_EQ(Mixer::get().pausedChannels(), 0);
  EXPECT_TRUE(music.isPlaying() && loop2.isPlaying());

  world.applicationPause(true);  // what the front end reports when the app leaves the screen
  EXPECT_EQ(Mixer::get().pausedChannels(), 2);
  world.applicationPause(false);
  EXPECT_EQ(Mixer::get().pausedChannels(), 0);
}

TEST_F(AudioTest, GroupsStopByNameAndStopAllLeavesSourcesAlone) {
  auto& music = source("sounds/music_loop.wav", true);
  music.play();
  SoundGroups::play("music");
  SoundGroups::play("music");
  SoundGroups::play("door");
  // Plays of a group stack up, unlike a source, which restarts its single sound.
  EXPECT_EQ(groupChannels("music"), 2);
  EXPECT_EQ(groupChannels("door"), 1);
  SoundGroups::stopGroup("music");
  EXPECT_EQ(groupChannels("music"), 0);
  EXPECT_EQ(groupChannels("door"), 1);
  SoundGroups::stopAll();
  EXPECT_EQ(groupChannels("door"), 0);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioTest, UnknownGroupIsLoggedOnce) {
  SoundGroups::play("fanfare");
  SoundGroups::play("fanfare");
  EXPECT_FALSE(SoundGroups::exists("fanfare"));
  EXPECT_TRUE(SoundGroups::exists("jump"));
  // Two plays and two exists() queries leave a single line, and a name without a definition does
  // not reach the journal.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("'fanfare'"), std::string::npos) << logs[0];
  EXPECT_TRUE(audioJournal().empty());
}

TEST_F(AudioTest, DelayedGroupPlayCountsRealTimeAndStopCancelsIt) {
  Time::setTimeScale(0);
  // The third argument is the pitch and the last the delay in seconds. A delayed play is journaled
  // when it falls due and not when it is asked for.
  SoundGroups::play("win", 1, 1, 0.5f);
  SoundGroups::play("click", 1, 1, 0.5f);
  SoundGroups::stopGroup("click");
  // Four frames make 0.4 s, just short of the delay; the fifth reaches 0.5 s.
  for (int i = 0; i < 4; ++i) world.frame(0.1f);
  EXPECT_TRUE(audioJournal().empty());
  world.frame(0.1f);
  Time::setTimeScale(1);
  EXPECT_EQ(audioJournal(), (Lines{"win"})) << "due after 0.5 s of real time while the game stood still";
  SoundGroups::play("win", 1, 1, 0.2f);
  SoundGroups::stopAll();
  // Half a second passes, well beyond the 0.2 s delay, so a play that survived stopAll would show
  // up as a second entry.
  for (int i = 0; i < 5; ++i) world.frame(0.1f);
  EXPECT_EQ(audioJournal().size(), 1u);
}

TEST_F(AudioTest, BadGroupDefinitionsAreReportedAndSkipped) {
  fs::path dir = fs::temp_directory_path() / ("kf_groups_" + std::to_string(::getpid()));
  fs::create_directories(dir / "sounds");
  // Each bad entry breaks one rule: no clips, a volume that is not a number, a misspelt field. The
  // clip files are not created, so "good" also shows that a definition is accepted without its
  // sound being there.
  std::ofstream(dir / "sounds/groups.json") << R"({
    "good": {"clips": ["sounds/a.wav"]},
    "empty": {"clips": []},
    "loud": {"clips": ["sounds/a.wav"], "volume": "high"},
    "typo": {"clip": ["sounds/a.wav"]}
  })";
  std::string keep = Resources::assetRoot();
  Resources::setAssetRoot(dir.string());
  SoundGroups::reload();
  EXPECT_TRUE(SoundGroups::exists("good"));
  EXPECT_FALSE(SoundGroups::exists("empty") || SoundGroups::exists("loud") || SoundGroups::exists("typo"));
  // Root, groups and folder are put back before the ASSERT below, which leaves the test at once
  // when it fails.
  Resources::setAssetRoot(keep);
  SoundGroups::reload();
  fs::remove_all(dir);
  ASSERT_EQ(logs.size(), 3u);
  const std::pair<const char*, const char*> want[] = {
      {"'empty'", "'clips'"}, {"'loud'", "'volume'"}, {"'typo'", "'clip'"}};
  for (auto [group, field] : want) {
    // The order of the log lines is left open; one of them must name the group, the field and the
    // file together.
    bool found = false;
    for (auto& l : logs)
      found = found || (l.find(group) != std::string::npos && l.find(field) != std::string::npos &&
                        l.find("groups.json") != std::string::npos);
    EXPECT_TRUE(found) << group;
  }
}

TEST_F(AudioTest, WithoutDeviceTheGameRunsSilentlyAndTheJournalStillWorks) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto& music = source("sounds/music_loop.wav", true);
  music.play();
  SoundGroups::play("jump");
  SoundGroups::play("jump");
  EXPECT_FALSE(audioDeviceOpen());
  EXPECT_TRUE(music.isPlaying()) << "a loop counts as playing until stopped";
  music.stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(audioJournal(), (Lines{"sounds/music_loop.wav", "jump", "jump"}));
  // Three plays without a device, but one line.
  ASSERT_EQ(logs.size(), 1u) << "the missing device is reported once";
  EXPECT_NE(logs[0].find("silently"), std::string::npos);
}

// The disk driver writes what the mixer really produced: a played group must leave sound in it.
TEST_F(AudioTest, PlayedGroupReachesTheDevice) {
  fs::path out = fs::temp_directory_path() / ("kf_audio_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  ASSERT_TRUE(audioDeviceOpen());
  SoundGroups::play("click", 1, 2);  // pitched: plays the resampled copy
  // The mixer fills the file on its own thread in real time, so the test has to wait for the click
  // to be played.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  // Closing the device ends the writing, so the file is complete before it is read.
  audioShutdown();
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(out);
  ASSERT_GT(bytes.size(), 1000u);
  size_t loud = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Samples are read as signed 16-bit values, low byte first. The uint8_t casts keep a negative
    // char from spreading its sign into the high byte.
    int16_t s = int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
    // 3000 is about 9 % of full scale, so silence or faint noise does not count.
    if (std::abs(s) > 3000) ++loud;
  }
  EXPECT_GT(loud, 50u) << "the click should be audible in the captured output";
}

}  // namespace
