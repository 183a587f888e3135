#include "engine/core/AssetPath.hpp"

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

bool resolveAssetPath(const std::string& root, const std::string& path, std::string& full, std::string& why) {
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

}  // namespace engine
