/*
 * Static front for the current World: each call looks up World::current() afresh and forwards to
 * it, so the build list, the scene builder and the active scene belong to that World and nothing
 * is cached here.
 */
#include "engine/core/SceneManager.hpp"

#include "engine/core/World.hpp"

namespace engine {

void SceneManager::setBuildList(std::vector<SceneEntry> scenes) {
  World::current().setBuildList(std::move(scenes));
}
const std::vector<SceneEntry>& SceneManager::buildList() {
  return World::current().buildList();
}
void SceneManager::setBuilder(SceneBuilder b) {
  World::current().setSceneBuilder(std::move(b));
}
bool SceneManager::loadScene(int buildIndex) {
  return World::current().requestLoad(buildIndex);
}
bool SceneManager::loadScene(const std::string& name) {
  return World::current().requestLoad(name);
}
int SceneManager::activeIndex() {
  return World::current().activeIndex();
}
std::string SceneManager::activeName() {
  return World::current().activeName();
}
int SceneManager::sceneCount() {
  return int(World::current().buildList().size());
}
// Linear search by exact name: the first of several equal names wins, and -1 means none matched.
int SceneManager::indexOf(const std::string& name) {
  auto& b = World::current().buildList();
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i].name == name) return int(i);
  return -1;
}

}  // namespace engine
