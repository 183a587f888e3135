// Scene-file names, fields and settings of the audio components.
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// Supplies the scene loader with the fields of AudioSource and two tests of its clip path, one
// that refuses and one that only logs.
void registerAudioClasses(Registry& r) {
  r.add(ClassBuilder<AudioSource>("AudioSource")
            .field("clip", &AudioSource::clip)
            .field("loop", &AudioSource::loop)
            .field("volume", &AudioSource::volume)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .check([](const AudioSource& s, std::string& field, std::string& error) {
              std::string why;
              // An empty clip passes; for others insideAssets judges the path, and its reason in
              // why is quoted in the error.
              if (s.clip.empty() || Resources::insideAssets(s.clip, why)) return true;
              field = "AudioSource.clip";
              error = "sound '" + s.clip + "' " + why + " (refused)";
              return false;
            })
            .afterLoad([](AudioSource& s) {
              // An absent file only earns a log line here, unlike the path refused in check;
              // playing it later still journals the clip.
              if (!s.clip.empty() && !Resources::assetExists(s.clip))
                log("AudioSource on '" + s.gameObject().path() + "', field 'clip': no sound file '" + s.clip +
                    "' under the assets folder (it will be silent)");
            })
            .build());
}

}  // namespace engine
