// Checks on the files a run is pointed at, made before anything runs (exit 2 on failure).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A file the run will write: absent or a regular file (never a folder, device or pipe, which a
// write would hang on or replace), in a folder that exists (or, with `makeFolders`, can be made)
// and is writable. False with "OPTION PATH: reason".
bool checkOutputPath(const std::string& path, const char* option, bool makeFolders, std::string& error);

// No two of the given (option, path) pairs may name one file, after following links: a log
// written over the store, or a dump over the input script, destroys it. Empty paths are skipped.
bool checkDistinctPaths(const std::vector<std::pair<std::string, std::string>>& files, std::string& error);

}  // namespace engine
