// Private to engine/scene: reading JSON text safely (depth cap, line and column of errors) and
// turning JSON into engine Values. Not included from outside the engine.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Value.hpp"

namespace engine::scenejson {

// Deeper documents are refused while parsing: copying or destroying them recurses.
constexpr int kMaxDepth = 64;

// Parses `text`; on failure returns false with `error` = "file:line:column: what went wrong".
bool parse(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error);
// Reads a whole file; false when it cannot be opened.
bool readFile(const std::string& path, std::string& out);
// 1-based line and column of a byte offset in `text`.
void lineColumn(std::string_view text, size_t byte, int& line, int& column);

// JSON to Value: numbers keep integer/float, objects become Value objects ({"ref": path} included,
// resolved later by the scene reader).
Value toValue(const nlohmann::json& j);
// A short name for a JSON value's type ("string", "array"...), for messages.
const char* typeName(const nlohmann::json& j);

// Optional keys read with their type checked (nlohmann's value() throws on a wrong type). An
// absent key, or `j` not being an object, leaves `out` as it was; a value of another type leaves
// it too and returns false with `error` = "expected ..., got <type>".
bool optional(const nlohmann::json& j, const char* key, std::string& out, std::string& error);
bool optional(const nlohmann::json& j, const char* key, bool& out, std::string& error);
// An integer that fits an int.
bool optional(const nlohmann::json& j, const char* key, int& out, std::string& error);
// A 64-bit integer (Tiled's gids with their flag bits).
bool optional(const nlohmann::json& j, const char* key, int64_t& out, std::string& error);
// A finite number.
bool optional(const nlohmann::json& j, const char* key, double& out, std::string& error);

}  // namespace engine::scenejson
