/*
 * Gives the scene tests components to load by name, and with them shared counters, the fixture
 * folder and a temporary asset root. The describe functions tie the field names used in scene
 * files to members; registerTestClasses puts them into the engine's registry and must run before a
 * test relies on them. The probe's awake and after-load hook report through the counters.
 */
#include "tests/engine/scene/SceneTestClasses.hpp"

#include "app/GameRegistry.hpp"
#include "engine/render/Sprite.hpp"

namespace scenetest {

// Returns a reference so that the components can add to the one instance and a test can reset it
// by assigning {}.
Counters& counters() {
  static Counters c;
  return c;
}

engine::ClassInfo SceneTarget::describe() {
  return engine::ClassBuilder<SceneTarget>("SceneTarget").field("label", &SceneTarget::label).build();
}

// The names given for mode follow the enum's values from 0 up and must keep that order, since
// messages pair them as "0 = A".
engine::ClassInfo SceneProbe::describe() {
  return engine::ClassBuilder<SceneProbe>("SceneProbe")
      .field("flag", &SceneProbe::flag)
      .field("count", &SceneProbe::count)
      .field("speed", &SceneProbe::speed)
      .field("label", &SceneProbe::label)
      .field("offset", &SceneProbe::offset)
      .field("mode", &SceneProbe::mode, {"A", "B", "C"})
      .field("target", &SceneProbe::target)
      .field("pausePanel", &SceneProbe::pausePanel)
      .field("steps", &SceneProbe::steps)
      .field("stops", &SceneProbe::stops)
      .field("icon", &SceneProbe::icon)
      .staticField("shared", &SceneProbe::shared)
      .afterLoad([](SceneProbe& p) {
        ++counters().afterLoad;
        if (p.target) ++counters().afterLoadWithTarget;
      })
      .build();
}

void registerTestClasses() {
  auto& r = engine::Registry::instance();
  // SceneProbe is added last, so finding it means that all the rest is registered too.
  if (!r.find("SceneProbe")) {
    game::registerAllClasses();
    if (!r.find("EdgeCollider2D"))
      r.add(engine::ClassBuilder<StandInEdge>("EdgeCollider2D")
                .field("points", &StandInEdge::points)
                .field("loop", &StandInEdge::loop)
                .build());
    if (!r.find("BoxCollider2D"))
      r.add(engine::ClassBuilder<StandInBox>("BoxCollider2D")
                .field("size", &StandInBox::size)
                .field("offset", &StandInBox::offset)
                .field("isTrigger", &StandInBox::isTrigger)
                .build());
    if (!r.find("SpriteRenderer"))
      r.add(engine::ClassBuilder<StandInSprite>("SpriteRenderer")
                .field("sprite", &StandInSprite::sprite)
                .field("size", &StandInSprite::size)
                .field("tiled", &StandInSprite::tiled)
                .field("sortingOrder", &StandInSprite::sortingOrder)
                .field("flipX", &StandInSprite::flipX)
                .field("flipY", &StandInSprite::flipY)
                .build());
    r.add(SceneTarget::describe());
    r.add(SceneProbe::describe());
  }
}

// The old root is read in the initializer list, before the body replaces it. The destructor puts
// it back, also when a test leaves early.
ScopedAssetRoot::ScopedAssetRoot(const std::string& root) : previous_(engine::Resources::assetRoot()) {
  engine::Resources::setAssetRoot(root);
}
ScopedAssetRoot::~ScopedAssetRoot() {
  engine::Resources::setAssetRoot(previous_);
}

std::string fixtureRoot() {
  // The macro must expand to a string literal, because it is joined to the next one at compile
  // time.
  return KF_SOURCE_DIR "/tests/fixtures/scenes";
}

}  // namespace scenetest
