/*
 * Looks scene names and build indices up in SceneManager's build list, where an entry with an
 * empty name is a reserved slot, not a built scene.
 */
#include "menus/SceneRefs.hpp"

#include "engine/core/SceneManager.hpp"

namespace scenerefs {

bool nameInBuild(const std::string& name, std::string& error) {
  if (!name.empty() && engine::SceneManager::indexOf(name) >= 0) return true;
  error = "scene '" + name + "' is not in the build list (name a scene of the build list)";
  return false;
}

bool built(int index) {
  const auto& list = engine::SceneManager::buildList();
  return index >= 0 && index < int(list.size()) && !list[size_t(index)].name.empty();
}

bool indexInBuild(int index, bool reservedOk, std::string& error) {
  const int count = engine::SceneManager::sceneCount();
  // With 10 entries and slot 5 nameless, index 5 passes only when reservedOk is true; -1 and 10
  // fail either way.
  if (built(index) || (reservedOk && index >= 0 && index < count)) return true;
  error = "build index " + std::to_string(index) + " is not a scene of the build list (" +
          std::to_string(count) + " entries)";
  return false;
}

}  // namespace scenerefs
