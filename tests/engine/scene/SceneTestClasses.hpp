// Small components the scene tests load by name, with one field of each kind a scene can set.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

namespace scenetest {

// An asset path that is only checked, never loaded.
struct IconPath {
  std::string path;
};

}  // namespace scenetest

template <>
struct engine::FieldTraits<scenetest::IconPath> {
  static constexpr FieldType type = FieldType::Asset;
  static Value get(const scenetest::IconPath& p) { return p.path.empty() ? Value() : Value(p.path); }
  static bool set(scenetest::IconPath& out, const Value& v, std::string& e) {
    if (v.kind() != Value::Kind::String) return e = "expected an asset path", false;
    out.path = v.asString();
    return true;
  }
};

namespace scenetest {

struct Counters {
  int awake = 0, afterLoad = 0, afterLoadWithTarget = 0;
};
Counters& counters();

class SceneTarget : public engine::Behaviour {
 public:
  std::string label;
  static engine::ClassInfo describe();
};

enum class Mode { A = 0, B = 1, C = 2 };

class SceneProbe : public engine::Behaviour {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  engine::Vec2 offset{};
  Mode mode = Mode::A;
  engine::Ref<engine::GameObject> target;
  engine::Ref<SceneTarget> pausePanel;
  std::vector<int> steps;
  std::vector<engine::Ref<engine::GameObject>> stops;
  IconPath icon;
  static inline bool shared = false;

  void awake() override { ++counters().awake; }
  static engine::ClassInfo describe();
};

// Stand-ins with the scene-file names and fields of engine components, used only while the engine
// does not register its own under these names.
struct StandInEdge : engine::Component {
  std::vector<engine::Vec2> points;
  bool loop = false;
};
struct StandInBox : engine::Component {
  engine::Vec2 size{1, 1}, offset{};
  bool isTrigger = false;
};
struct StandInSprite : engine::Component {
  IconPath sprite;
  engine::Vec2 size{};
  bool tiled = false, flipX = false, flipY = false;
  int sortingOrder = 0;
};

// Points the sprite loader at a fixture folder for the life of the object.
class ScopedAssetRoot {
 public:
  explicit ScopedAssetRoot(const std::string& root);
  ~ScopedAssetRoot();

 private:
  std::string previous_;
};

// Registers the test classes (once) and the engine's own.
void registerTestClasses();
// The fixture folder the scene tests load from.
std::string fixtureRoot();

}  // namespace scenetest
