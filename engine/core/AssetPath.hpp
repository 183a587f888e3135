// Asset paths named by data (scene files, maps, tilesets, sound groups) stay inside the assets
// folder: no absolute paths, no ".." above it, no symbolic link leading out of it.
#pragma once

#include <string>

namespace engine {

// The file `path` (relative to the assets folder `root`) as a path to open, or false with `why`
// ("is an absolute path; ...") when it is empty or leads outside the folder. Files that do not
// exist yet pass (the caller reports them as missing); links are followed as far as they exist.
// The answer is kept per root and path for the process (links made later are not seen).
bool resolveAssetPath(const std::string& root, const std::string& path, std::string& full, std::string& why);

}  // namespace engine
