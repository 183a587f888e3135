// A compact picture of a World for tests and `game --dump`: every object with its path, flags,
// world position and the Registry fields of its components. References appear as the target's path.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Value.hpp"

namespace engine {

class World;

// An array with one entry per live object, in creation order:
//   {"path", "active" (own flag), "tag", "layer", "position": [x, y, z] (world),
//    "behaviours": {"Class": {"field": value}}}
// A second component of the same class on one object is listed as "Class#2", and so on.
// Floats are rounded to 6 decimals so dumps compare across runs and compilers.
Value dumpWorld(World& w);
// JSON text of a value (indent < 0: one line). References are written as {"ref": id}.
std::string valueToJson(const Value& v, int indent = 2);
// Parses JSON text into a value (depth-capped as scene files); false with `error` naming line/column.
bool valueFromJson(std::string_view text, Value& out, std::string& error);

}  // namespace engine
