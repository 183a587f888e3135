/*
 * Flips the static flag AudioControl::enbaleSound and keeps the icon in step with it; switching
 * off also stops the sound groups, while switching on starts nothing.
 */
#include "menus/buttongSoundControl.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"
#include "menus/AudioControl.hpp"

void buttongSoundControl::onEnable() {
  // Replaces whatever _img held. The flag is shared and may have changed while this object was
  // disabled, so the icon is set again on each enable.
  _img = gameObject().getComponent<engine::Image>();
  show(AudioControl::enbaleSound);
}

void buttongSoundControl::show(bool on) {
  if (!need(_img, "_img", "give the sound button's object an Image")) return;
  _img->sprite = on ? sprOn : sprOff;
}

void buttongSoundControl::ClickSound() {
  AudioControl::enbaleSound = !AudioControl::enbaleSound;
  show(AudioControl::enbaleSound);
  if (AudioControl::enbaleSound) return;
  // A scene started on its own (a test, --scene) has no sound control: stop the groups directly.
  if (auto* control = AudioControl::Instance.get())
    control->StopAllSound();
  else
    engine::SoundGroups::stopAll();
}

engine::ClassInfo buttongSoundControl::describe() {
  return engine::ClassBuilder<buttongSoundControl>("buttongSoundControl")
      .field("sprOn", &buttongSoundControl::sprOn)
      .field("sprOff", &buttongSoundControl::sprOff)
      .field("_img", &buttongSoundControl::_img)
      .op("ClickSound", &buttongSoundControl::ClickSound)
      .build();
}
