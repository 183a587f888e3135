/*
 * Sets up a world's systems and scenes for a run, checks scenes, and widens the world dump with
 * what a screen shows. A build list is read first, then stored in the world along with a builder
 * that turns an entry into objects. Adding a single scene file wraps the list and builder already
 * set, so it has to follow that setup. Checking goes to the scene checker instead, which replaces
 * both in a scratch world.
 */
#include "engine/runner/Wiring.hpp"

#include <cmath>
#include <filesystem>

#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/SampleScene.hpp"
#include "engine/net/Net.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/BuildList.hpp"
#include "engine/scene/Checker.hpp"
#include "engine/scene/SceneDump.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::wiring {

void installSystems(World& w) {
  installPhysics(w);
  installAnimation(w);
  installAudio(w);
  net::installNet(w);
  UiSystem::of(w);
}

// The build list at `buildFile` with its scene files made absolute (found from its folder).
static std::vector<SceneEntry> fixtureBuildList(const std::string& buildFile,
                                                std::vector<std::string>& problems) {
  std::vector<SceneEntry> list = loadBuildList(buildFile, problems);
  // Absolute, so a later change of working directory does not matter: with /t/build.json,
  // "a/../b.json" becomes /t/b.json.
  std::filesystem::path dir = std::filesystem::absolute(buildFile).parent_path();
  // Gaps keep their empty file; joined to the folder they would look like entries with a path.
  for (auto& e : list)
    if (!e.file.empty()) e.file = (dir / e.file).lexically_normal().string();
  return list;
}

bool setupScenes(World& w, bool sample, std::string& error, const std::string& buildFile) {
  if (sample) {
    w.setBuildList({{"sample", ""}});
    // The entry is ignored: the sample is built in code and names no file.
    w.setSceneBuilder([](World& world, const SceneEntry&) {
      buildFrontSample(world);
      return true;
    });
    return true;
  }
  std::vector<std::string> problems;
  std::vector<SceneEntry> list = buildFile.empty() ? loadBuildList(defaultBuildListPath(), problems)
                                                   : fixtureBuildList(buildFile, problems);
  for (auto& p : problems) log(p);
  // Fatal only when nothing was read. A list with one bad and one good entry goes on, its problem
  // logged above.
  if (list.empty() && !problems.empty()) {
    error = problems.front();
    return false;
  }
  w.setBuildList(std::move(list));
  w.setSceneBuilder(makeSceneBuilder());
  return true;
}

// Judges by the text alone, without touching the disk: "maps/a" and "a.tmj" are paths, "a" is a
// build-list name.
bool isScenePath(const std::string& scene) {
  auto ends = [&](std::string_view x) {
    return scene.size() > x.size() && scene.compare(scene.size() - x.size(), x.size(), x) == 0;
  };
  return scene.find('/') != std::string::npos || ends(".json") || ends(".tmj");
}

bool addSceneFile(World& w, const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "--scene " + path + ": no such scene or map file";
    return false;
  }
  std::vector<SceneEntry> list = w.buildList();
  list.push_back({path, path});
  w.setBuildList(std::move(list));
  // Build-list entries name files inside the assets folder and differ from their names.
  SceneBuilder others = w.sceneBuilder();
  if (!others) others = makeSceneBuilder();
  // The old builder is copied into the new one, so it outlives its replacement in the world. An
  // entry whose name equals its file is loaded from that path; the rest go to the old builder.
  w.setSceneBuilder([others, loader = SceneLoader()](World& world, const SceneEntry& e) {
    if (e.name != e.file) return others(world, e);
    std::vector<std::string> problems;
    bool ok = loader.loadPath(world, e.file, problems);
    for (auto& p : problems) log(p);
    return ok;
  });
  return true;
}

void checkScenes(World& scratch, std::vector<std::string>& problems, const std::string& buildFile,
                 const SceneInspector& inspect) {
  if (buildFile.empty()) {
    checkAllScenes(scratch, problems, inspect);
    return;
  }
  auto scenes = fixtureBuildList(buildFile, problems);
  engine::checkScenes(scratch, scenes, defaultAssetRoot(), problems, -1, inspect);
}

void checkSceneFile(World& scratch, const std::string& path, std::vector<std::string>& problems,
                    const std::string& buildFile, const SceneInspector& inspect) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    problems.push_back(path + ": no such scene or map file");
    return;
  }
  // Problems of the list itself are kept apart and dropped, so the caller sees only those of this
  // file.
  std::vector<std::string> listProblems;
  std::vector<SceneEntry> scenes = buildFile.empty() ? loadBuildList(defaultBuildListPath(), listProblems)
                                                     : fixtureBuildList(buildFile, listProblems);
  scenes.push_back({path, path});
  // With five list entries the file gets index 5, and only that one is loaded.
  engine::checkScenes(scratch, scenes, defaultAssetRoot(), problems, int(scenes.size()) - 1, inspect);
}

Value dumpSceneObjects(World& w) {
  Value objects = dumpWorld(w);
  // dumpWorld lists the same objects in the same order; add what the runner's dump promises too.
  size_t i = 0;
  for (GameObject* g : w.allObjects()) {
    // Has to skip the same objects as dumpWorld, or later entries would get another object's data.
    if (g->destroyPending()) continue;
    if (i >= objects.items().size()) break;
    Value& o = objects.items()[i++];
    o["activeInHierarchy"] = g->activeInHierarchy();
    // What a screen shows, flat, so language runs compare easily.
    auto spritePath = [](const Sprite& sp) { return sp ? Value(sp->file) : Value(); };
    if (const Text* t = g->getComponent<Text>()) {
      o["text"] = t->text;
      o["font"] = t->font.empty() ? std::string(kGameFontName) : t->font;
    }
    if (const Image* im = g->getComponent<Image>()) o["sprite"] = spritePath(im->sprite);
    // Comes after Image, so a RawImage on the same object decides the sprite.
    if (const RawImage* raw = g->getComponent<RawImage>()) o["sprite"] = spritePath(raw->texture);
    if (const Selectable* sel = g->getComponent<Selectable>();
        sel && sel->transition == Selectable::Transition::SpriteSwap)
      o["stateSprites"] = Value::object({{"highlighted", spritePath(sel->highlightedSprite)},
                                         {"pressed", spritePath(sel->pressedSprite)},
                                         {"disabled", spritePath(sel->disabledSprite)}});
    if (const Slider* s = g->getComponent<Slider>()) {
      // Works in double, so 0.1f comes out as 0.1; adding 0.0 turns -0 into 0.
      auto round6 = [](float f) { return Value(std::round(double(f) * 1e6) / 1e6 + 0.0); };
      o["slider"] = Value::object(
          {{"min", round6(s->minValue)}, {"max", round6(s->maxValue)}, {"value", round6(s->value())}});
    }
  }
  return objects;
}

}  // namespace engine::wiring
