/*
 * Judges output paths by querying the file system, without creating or opening anything. One check
 * looks at a single path and, if nothing is there yet, at the folder that would receive it; the
 * other reduces every path to an identity and compares them in pairs. The answers describe the
 * moment of the call only.
 */
#include "engine/runner/PathChecks.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

bool checkOutputPath(const std::string& path, const char* option, bool makeFolders, std::string& error) {
  auto fail = [&](const std::string& why) {
    return error = std::string(option) + " " + path + ": " + why, false;
  };
  std::error_code ec;
  fs::path p(path);
  struct stat st {};
  // stat follows links, so a link is judged by its target.
  if (::stat(p.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail("is a folder");
    if (!S_ISREG(st.st_mode)) return fail("not a regular file (a device or pipe); refused");
    if (::access(p.c_str(), W_OK) != 0) return fail("not writable");
    return true;
  }
  fs::path dir = p.parent_path();
  // A bare name such as "out.json" has no parent part and lands in the current folder.
  if (dir.empty()) dir = ".";
  // Climbs to the nearest existing ancestor, where the first new folder would go: for
  // /srv/a/b/x.txt with only /srv present, /srv is tested.
  if (makeFolders)
    while (!fs::exists(dir, ec) && dir.has_parent_path() && dir.parent_path() != dir) dir = dir.parent_path();
  if (!fs::is_directory(dir, ec)) return fail("folder " + dir.string() + " does not exist");
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return fail("folder " + dir.string() + " is not writable");
  return true;
}

namespace {

// What identifies a file: device and inode when it exists, else its resolved path.
struct Identity {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  fs::path resolved;
  bool operator==(const Identity& o) const {
    // Inode numbers are unique only within one device, so both must match.
    return exists == o.exists && (exists ? dev == o.dev && ino == o.ino : resolved == o.resolved);
  }
};

Identity identify(const std::string& path) {
  Identity id;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    return id;
  }
  std::error_code ec;
  id.resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) id.resolved = fs::absolute(path).lexically_normal();
  return id;
}

}  // namespace

bool checkDistinctPaths(const std::vector<std::pair<std::string, std::string>>& files, std::string& error) {
  std::vector<Identity> ids;
  // Empty paths get a placeholder to keep `ids` and `files` on the same indices.
  for (auto& f : files) ids.push_back(f.second.empty() ? Identity{} : identify(f.second));
  for (size_t i = 0; i < files.size(); ++i)
    for (size_t j = i + 1; j < files.size(); ++j)
      if (!files[i].second.empty() && !files[j].second.empty() && ids[i] == ids[j])
        return error = files[i].first + " " + files[i].second + " and " + files[j].first + " " +
                       files[j].second + " name the same file; give each its own",
               false;
  return true;
}

}  // namespace engine
