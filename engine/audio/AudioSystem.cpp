// The audio system: counts real time for delayed sound-group plays and silences the game while it
// is in the background.
#include <memory>

#include "engine/audio/Audio.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
class AudioSystem : public System {
 public:
  explicit AudioSystem(World& w) : world_(w) {}
  // Real time: a delayed sound still comes while a panel holds the game.
  void afterLateUpdate() override { Mixer::get().tick(world_.clock.unscaledDt); }
  void applicationPause(bool paused) override { audioBackground(paused); }

 private:
  World& world_;
};
}  // namespace

void installAudio(World& w) {
  if (!w.system<AudioSystem>()) w.addSystem(std::make_unique<AudioSystem>(w));
}

}  // namespace engine
