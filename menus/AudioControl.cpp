/*
 * Forwards play and stop calls by group name to the engine's sound groups, with a shared switch
 * that blocks playing only. awake() publishes the object through Instance and keeps it alive
 * across scene loads, and the scene check accepts it only in build index 0.
 */
#include "menus/AudioControl.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/World.hpp"

namespace {
// One sound control per launch: a second scene with one would add another that never goes away.
constexpr int kSplashIndex = 0;
}  // namespace

void AudioControl::awake() {
  Instance = this;
  gameObject().world().dontDestroyOnLoad(gameObject());
}

void AudioControl::OpenSound(const std::string& name) {
  // Turning the flag off refuses new plays but does not silence a group already playing; that
  // takes StopSound or StopAllSound.
  if (!enbaleSound) return;
  engine::SoundGroups::play(name, 1, 1, 0, -1);
}

void AudioControl::StopSound(const std::string& name) {
  engine::SoundGroups::stopGroup(name);
}

void AudioControl::StopAllSound() {
  engine::SoundGroups::stopAll();
}

engine::ClassInfo AudioControl::describe() {
  return engine::ClassBuilder<AudioControl>("AudioControl")
      .staticRef("Instance", &AudioControl::Instance)
      .staticField("enbaleSound", &AudioControl::enbaleSound)
      .op("OpenSound", &AudioControl::OpenSound)
      .op("StopSound", &AudioControl::StopSound)
      .op("StopAllSound", &AudioControl::StopAllSound)
      .check([](const AudioControl&, std::string& field, std::string& error) {
        if (engine::SceneManager::activeIndex() == kSplashIndex) return true;
        field = "AudioControl.Instance";
        error =
            "a sound control belongs to the splash (build index 0) alone: it outlives every scene, "
            "so one in build index " +
            std::to_string(engine::SceneManager::activeIndex()) +
            " adds another copy each time that scene loads (remove it)";
        return false;
      })
      .build();
}
