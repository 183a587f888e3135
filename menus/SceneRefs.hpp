// Checks of scene names and build indices written in scene data: they are looked up in the build
// list and nowhere else (a name is never a file path), so `game --check` can refuse one that is not
// a scene of the build.
#pragma once

#include <string>

namespace scenerefs {

// True when `name` names a scene of the build; otherwise fills `error`.
bool nameInBuild(const std::string& name, std::string& error);
// True when `index` is a scene of the build, or (with `reservedOk`) an index the build list keeps
// for a level not made yet; otherwise fills `error`.
bool indexInBuild(int index, bool reservedOk, std::string& error);
// Whether the build holds a scene at `index` now.
bool built(int index);

}  // namespace scenerefs
