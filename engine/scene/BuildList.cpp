/*
 * Reads the build list from JSON into a vector whose positions are the build indices. A file that
 * is unreadable or has the wrong outer shape gives an empty list, while a bad entry is reported
 * and skipped on its own. Accepted entries are gathered in a map by index first, so their order in
 * the file does not matter.
 */
#include "engine/scene/BuildList.hpp"

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/scene/JsonText.hpp"
#include "engine/scene/SceneLoader.hpp"

namespace engine {

// Build indices above this are refused: the list is dense, so a typo would allocate a huge gap.
static constexpr int kMaxBuildIndex = 999;

std::vector<SceneEntry> loadBuildList(const std::string& path, std::vector<std::string>& problems) {
  std::string text;
  std::error_code ec;
  // A folder opens as a stream and reads as nothing: say so rather than report a syntax error.
  if (!std::filesystem::is_regular_file(path, ec) || !scenejson::readFile(path, text)) {
    problems.push_back(path + ": the build list cannot be read");
    return {};
  }
  nlohmann::json doc;
  std::string error;
  if (!scenejson::parse(text, path, doc, error)) {
    problems.push_back(error);
    return {};
  }
  auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
  if (!doc.is_object() || scenes == doc.end() || !scenes->is_array()) {
    problems.push_back(path + ": expected {\"scenes\": [{\"index\": 0, \"name\": ..., \"file\": ...}, ...]}");
    return {};
  }
  std::map<int, SceneEntry> byIndex;
  std::set<std::string> names;
  // Counted up before any check, so messages give the position in the array even after skipped
  // entries.
  int i = -1;
  for (auto& s : *scenes) {
    ++i;
    std::string where = path + ": scenes[" + std::to_string(i) + "]";
    if (!s.is_object()) {
      problems.push_back(where + ": expected an object");
      continue;
    }
    auto idx = s.find("index");
    auto name = s.find("name");
    auto file = s.find("file");
    // Compared in 64 bits before the narrowing to int below, so 4294967296 is refused and does not
    // turn into 0.
    if (idx == s.end() || !idx->is_number_integer() || idx->get<int64_t>() < 0 ||
        idx->get<int64_t>() > kMaxBuildIndex) {
      problems.push_back(where + ": \"index\" must be an integer from 0 to " +
                         std::to_string(kMaxBuildIndex));
      continue;
    }
    if (name == s.end() || !name->is_string() || name->get<std::string>().empty()) {
      problems.push_back(where + ": \"name\" must be a non-empty string");
      continue;
    }
    if (file == s.end() || !file->is_string() || file->get<std::string>().empty()) {
      problems.push_back(where + ": \"file\" must be the scene file's path in the assets folder");
      continue;
    }
    // Joining a folder with an absolute path would drop the folder, and the scene checker loads a
    // file with a leading slash by its path.
    if (file->get<std::string>().front() == '/') {
      problems.push_back(where + ": \"file\" must be relative to the assets folder");
      continue;
    }
    // An unknown key is reported, but the entry is still used.
    for (auto it = s.begin(); it != s.end(); ++it)
      if (it.key() != "index" && it.key() != "name" && it.key() != "file")
        problems.push_back(where + ": unknown key '" + it.key() + "' (known: index, name, file)");
    int index = idx->get<int>();
    std::string n = name->get<std::string>();
    // Tested before the name is recorded, so an entry refused for its index does not reserve its
    // name.
    if (byIndex.count(index)) {
      problems.push_back(where + ": build index " + std::to_string(index) + " is listed twice");
      continue;
    }
    if (!names.insert(n).second) {
      problems.push_back(where + ": scene name '" + n + "' is listed twice");
      continue;
    }
    byIndex[index] = {n, file->get<std::string>()};
  }
  std::vector<SceneEntry> out;
  // Sized by the highest index: 0 and 2 give three entries, with an empty one at 1. An empty map
  // has no last element to read.
  if (!byIndex.empty()) out.resize(size_t(byIndex.rbegin()->first) + 1);
  for (auto& [index, e] : byIndex) out[size_t(index)] = e;
  return out;
}

std::vector<SceneEntry> loadBuildList(const std::string& path) {
  std::vector<std::string> problems;
  auto list = loadBuildList(path, problems);
  for (auto& p : problems) log(p);
  return list;
}

std::string defaultBuildListPath() {
  return defaultAssetRoot() + "/build.json";
}

}  // namespace engine
