// The end-of-run dump of a headless run: one JSON document (format in docs/runner.md) with the
// active scene, frame count, time scale, every scene object with its behaviours' fields, the static
// fields of every registered class, the preference store, the host calls and the run's log lines.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.hpp"

namespace engine {

class World;

// {Class: {field: value}} for every registered class that has static fields.
Value dumpStatics();
// The whole document as JSON text (2-space indent, keys in the documented order); `objects` is
// the scene module's world dump.
std::string dumpDocument(World& w, const Value& objects, const std::vector<std::string>& logLines);
// JSON text of a value (references become {"ref": path[, "class": name]} or null).
std::string toJson(const Value& v, int indent = 2);

// Writes `bytes` to `path` through a temporary file beside it and a rename, so readers see the old
// file or the new one, never half of it. False with a message naming the file when it failed.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace engine
