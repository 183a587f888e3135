#include "engine/core/AssetPath.hpp"

#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool resolve(const std::string& root, const std::string& path, std::string& full, std::string& why) {
  if (path.empty()) return why = "is empty", false;
  fs::path p(path);
  if (p.is_absolute())
    return why = "is an absolute path; asset paths are relative to the assets folder", false;
  std::string normal = p.lexically_normal().generic_string();
  if (normal == ".." || normal.rfind("../", 0) == 0)
    return why = "climbs out of the assets folder with \"..\"", false;
  fs::path base = root.empty() ? fs::path(".") : fs::path(root);
  full = (base / normal).string();
  // A link inside the folder may point anywhere: compare where both really lead.
  std::error_code ec;
  fs::path realRoot = fs::weakly_canonical(base, ec);
  if (ec) return true;  // no folder to escape from: the open fails and is reported as missing
  fs::path realFile = fs::weakly_canonical(base / normal, ec);
  if (ec) return true;
  auto r = realRoot.begin(), f = realFile.begin();
  for (; r != realRoot.end() && !r->empty(); ++r, ++f)
    if (f == realFile.end() || *r != *f)
      return why = "leads out of the assets folder through a symbolic link", false;
  return true;
}

// Answers by root and path: following links costs a dozen system calls, and a level names the same
// few dozen files on every load. Bounded: a full table starts again.
struct Answer {
  std::string full, why;
};
std::mutex answersMutex;
std::unordered_map<std::string, Answer> answers;

}  // namespace

bool resolveAssetPath(const std::string& root, const std::string& path, std::string& full, std::string& why) {
  std::string key = root + '\0' + path;
  std::lock_guard lock(answersMutex);
  auto it = answers.find(key);
  if (it == answers.end()) {
    if (answers.size() >= 4096) answers.clear();
    Answer a;
    resolve(root, path, a.full, a.why);
    it = answers.emplace(std::move(key), std::move(a)).first;
  }
  full = it->second.full;
  why = it->second.why;
  return why.empty();
}

}  // namespace engine
