// The sound-group switch: the sound control plays groups only while sound is enabled, stops a
// group or everything whatever the switch says, and the sound button flips and shows the switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameRegistry.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Ui.hpp"
#include "menus/AudioControl.hpp"
#include "menus/buttongSoundControl.hpp"

using namespace engine;

namespace {

// Each test gets its own World, but the sound switch and the control Instance are statics that
// outlive it, so both are reset before and after every test. Tests move time by stepping frames
// and judge sound by group names in the audio journal, which is cleared before each test.
class SoundSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    // SDL reads this when it opens audio, so it must be set before then; the dummy driver needs no
    // sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    game::registerAllClasses();
    installAudio(w);
    clearAudioJournal();
    AudioControl::enbaleSound = true;
    AudioControl::Instance = {};
    on = Resources::loadSprite("art/menus/btn_fx_on.png");
    off = Resources::loadSprite("art/menus/btn_fx_off.png");
  }
  void TearDown() override {
    AudioControl::enbaleSound = true;
    AudioControl::Instance = {};
    audioShutdown();
    setLogToStderr(true);
  }
  AudioControl& control() { return w.createObject("AudioControl").addComponent<AudioControl>(); }
  buttongSoundControl& button(bool active = true) {
    // Set up as a scene load does: fields first, then the object wakes.
    GameObject& g = w.createObject("Sound");
    // Keeps the object asleep until both sprites are assigned. With button(false) it stays asleep,
    // so a test can change the switch before waking it.
    g.setActive(false);
    g.addComponent<Image>();
    auto& b = g.addComponent<buttongSoundControl>();
    b.sprOn = on;
    b.sprOff = off;
    g.setActive(active);
    return b;
  }
  Sprite shown(buttongSoundControl& b) { return b.gameObject().getComponent<Image>()->sprite; }
  int played(const std::string& group) {
    return int(std::count(audioJournal().begin(), audioJournal().end(), group));
  }
  void seconds(float s) {
    // The frame count is truncated: seconds(1) runs 60 frames, well past the 0.5 second delays
    // used below.
    for (int i = 0; i < int(s * 60); ++i) w.frame(1.f / 60);
  }

  World w;
  Sprite on, off;
};

}  // namespace

TEST_F(SoundSwitch, TwoClicksLeaveSoundOnAndRestartNothing) {
  AudioControl& c = control();
  auto& b = button();
  w.frame(1.f / 60);
  EXPECT_EQ(shown(b), on);
  SoundGroups::play("jump", 1, 1, 0.5f);  // pending when the first click stops everything
  b.ClickSound();
  EXPECT_FALSE(AudioControl::enbaleSound);
  EXPECT_EQ(shown(b), off);
  b.ClickSound();
  EXPECT_TRUE(AudioControl::enbaleSound);
  EXPECT_EQ(shown(b), on);
  seconds(1);
  EXPECT_EQ(played("jump"), 0);
  c.OpenSound("jump");
  EXPECT_EQ(played("jump"), 1);
}

TEST_F(SoundSwitch, AButtonEnabledWhileSoundIsOffShowsOff) {
  control();
  // Set directly, not through ClickSound, so the button must pick up the state when it is enabled.
  AudioControl::enbaleSound = false;
  auto& b = button(false);
  b.gameObject().setActive(true);
  w.frame(1.f / 60);
  EXPECT_EQ(shown(b), off);
}

TEST_F(SoundSwitch, OpenSoundPlaysOnlyWhileEnabledAndStopSoundStopsAnyway) {
  AudioControl& c = control();
  AudioControl::enbaleSound = false;
  c.OpenSound("click");
  EXPECT_EQ(played("click"), 0);
  // Two pending plays; the one whose group is stopped never sounds.
  SoundGroups::play("jump", 1, 1, 0.5f);
  // Started with the switch off, yet expected to sound: the switch gates OpenSound, not
  // SoundGroups::play. It also shows that StopSound leaves other groups alone.
  SoundGroups::play("door", 1, 1, 0.5f);
  c.StopSound("jump");
  seconds(1);
  EXPECT_EQ(played("jump"), 0);
  EXPECT_EQ(played("door"), 1);
}

TEST_F(SoundSwitch, ClickWithoutASoundControlStillStopsEverything) {
  // No control is created and SetUp emptied Instance, so the click runs without one.
  auto& b = button();
  w.frame(1.f / 60);
  SoundGroups::play("jump", 1, 1, 0.5f);
  b.ClickSound();
  seconds(1);
  EXPECT_EQ(played("jump"), 0);
  EXPECT_EQ(shown(b), off);
}

TEST_F(SoundSwitch, TheLatestSoundControlTakesOverAndBothOutliveTheirScene) {
  AudioControl& first = control();
  AudioControl& second = control();
  EXPECT_EQ(AudioControl::Instance.get(), &second);
  w.setBuildList({{"a", ""}, {"b", ""}});
  // The builder adds nothing, so whatever exists after loading entry 1, "b", was carried over.
  w.setSceneBuilder([](World&, const SceneEntry&) { return true; });
  Ref<AudioControl> a(&first), b(&second);
  w.loadNow(1);
  EXPECT_TRUE(a.get());
  EXPECT_TRUE(b.get());
}
