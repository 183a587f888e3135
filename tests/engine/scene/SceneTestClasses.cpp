#include "tests/engine/scene/SceneTestClasses.hpp"

namespace scenetest {

Counters& counters() {
  static Counters c;
  return c;
}

engine::ClassInfo SceneTarget::describe() {
  return engine::ClassBuilder<SceneTarget>("SceneTarget").field("label", &SceneTarget::label).build();
}

engine::ClassInfo SceneProbe::describe() {
  return engine::ClassBuilder<SceneProbe>("SceneProbe")
      .field("flag", &SceneProbe::flag)
      .field("count", &SceneProbe::count)
      .field("speed", &SceneProbe::speed)
      .field("label", &SceneProbe::label)
      .field("offset", &SceneProbe::offset)
      .field("mode", &SceneProbe::mode)
      .field("target", &SceneProbe::target)
      .field("pausePanel", &SceneProbe::pausePanel)
      .field("steps", &SceneProbe::steps)
      .field("stops", &SceneProbe::stops)
      .field("icon", &SceneProbe::icon)
      .afterLoad([](SceneProbe& p) {
        ++counters().afterLoad;
        if (p.target) ++counters().afterLoadWithTarget;
      })
      .build();
}

void registerTestClasses() {
  auto& r = engine::Registry::instance();
  if (!r.find("SceneProbe")) {
    // Engine classes may already be there (another test asked for them): only add what is missing.
    if (!r.find("SpriteRenderer")) engine::registerEngineClasses(r);
    r.add(SceneTarget::describe());
    r.add(SceneProbe::describe());
  }
}

std::string fixtureRoot() {
  return FW_SOURCE_DIR "/tests/fixtures/scenes";
}

}  // namespace scenetest
