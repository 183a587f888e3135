/*
 * Reads JSON text into nlohmann documents, turns those into engine Values, and reads single keys
 * with their type checked. parse first scans the raw text for its nesting depth and only then
 * builds the document, which bounds the recursion of later work such as toValue. Failures come
 * back as false with a message, not as exceptions: parse catches the library's, and the optional
 * overloads test the type before they convert.
 */
#include "engine/scene/JsonText.hpp"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace engine::scenejson {
namespace {
// Where the nesting first goes past the limit (text.size() when it never does): brackets outside
// strings and comments, as the parser will see them.
size_t tooDeepAt(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      // Skips to the closing quote so that brackets in strings do not count. A backslash skips the
      // next character too, so \" does not end the string.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      // Lands on the comment's closing slash, which the outer loop steps over. An unclosed comment
      // ends the scan and is left for the parser to report.
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      // The bracket that opens level 65 is the one reported; 64 levels pass.
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}
}  // namespace

void lineColumn(std::string_view text, size_t byte, int& line, int& column) {
  line = 1;
  column = 1;
  byte = std::min(byte, text.size());
  for (size_t i = 0; i < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

bool parse(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error) {
  // Deep documents are refused before nlohmann builds them (its parser is iterative, but copying
  // and destroying the result recurse). One pass over the bytes costs less than a parser callback
  // on every value.
  if (size_t deep = tooDeepAt(text); deep < text.size()) {
    int line, col;
    lineColumn(text, deep, line, col);
    error = file + ":" + std::to_string(line) + ":" + std::to_string(col) + ": nesting deeper than " +
            std::to_string(kMaxDepth) + " levels is refused (flatten the data or use prefabs)";
    out = nullptr;
    return false;
  }
  try {
    // Comments are accepted here, which is why the depth scan has to skip them as well.
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                                /*ignore_comments=*/true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    int line, col;
    // The library counts bytes from 1 and uses 0 for no position, while lineColumn takes an offset
    // from 0.
    lineColumn(text, e.byte == 0 ? 0 : e.byte - 1, line, col);
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> the tail.
    if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    error = file + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + what;
  } catch (const std::exception& e) {
    // Other library errors carry no byte position, such as the out-of-range error for 1e999, so
    // this message has no line or column.
    error = file + ": " + e.what();
  }
  // A failed parse leaves null in out, not the caller's earlier document.
  out = nullptr;
  return false;
}

// Binary mode keeps the bytes as they are on disk, so error offsets fit the file. An empty file
// gives an empty string and true.
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = std::move(ss).str();
  return true;
}

// Recurses once per nesting level, so for a document from parse the depth is bounded by kMaxDepth.
Value toValue(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
      return {};
    case nlohmann::json::value_t::boolean:
      return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return Value(j.get<int64_t>());
    // The parser stores non-negative integers as unsigned: 5 arrives here and -5 in the case
    // above, and both become integer Values.
    case nlohmann::json::value_t::number_unsigned:
      return Value(int64_t(j.get<uint64_t>()));
    case nlohmann::json::value_t::number_float:
      return Value(j.get<double>());
    case nlohmann::json::value_t::string:
      return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      std::vector<Value> a;
      a.reserve(j.size());
      for (auto& e : j) a.push_back(toValue(e));
      return Value::array(std::move(a));
    }
    case nlohmann::json::value_t::object: {
      std::map<std::string, Value> o;
      for (auto it = j.begin(); it != j.end(); ++it) o.emplace(it.key(), toValue(it.value()));
      return Value::object(std::move(o));
    }
    case nlohmann::json::value_t::binary:
      return {};
  }
  return {};
}

// Both integer kinds share one name, because the difference is the library's and means nothing to
// someone editing a scene.
const char* typeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "integer";
    case nlohmann::json::value_t::number_float:
      return "number";
    case nlohmann::json::value_t::string:
      return "string";
    case nlohmann::json::value_t::array:
      return "array";
    case nlohmann::json::value_t::object:
      return "object";
    default:
      return "value";
  }
}

namespace {
// Returns null both for an absent key and for a j that is no object, so the overloads below treat
// the two alike. The pointer refers into j and is good only while j stays unchanged.
const nlohmann::json* member(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}
// Returns false every time, so a caller can set the message and fail in one statement.
bool wrong(const char* expected, const nlohmann::json& v, std::string& error) {
  error = std::string("expected ") + expected + ", got " + typeName(v);
  return false;
}
}  // namespace

// A key that is present with null is not absent: it fails with "expected a string, got null".
bool optional(const nlohmann::json& j, const char* key, std::string& out, std::string& error) {
  const nlohmann::json* v = member(j, key);
  if (!v) return true;
  if (!v->is_string()) return wrong("a string", *v, error);
  out = v->get<std::string>();
  return true;
}

bool optional(const nlohmann::json& j, const char* key, bool& out, std::string& error) {
  const nlohmann::json* v = member(j, key);
  if (!v) return true;
  if (!v->is_boolean()) return wrong("true or false", *v, error);
  out = v->get<bool>();
  return true;
}

bool optional(const nlohmann::json& j, const char* key, int64_t& out, std::string& error) {
  const nlohmann::json* v = member(j, key);
  if (!v) return true;
  // Tested first because is_number_integer is true for unsigned values too. 9223372036854775808 is
  // refused here; the plain conversion below would wrap it to a negative number.
  if (v->is_number_unsigned()) {
    if (v->get<uint64_t>() > uint64_t(INT64_MAX)) return wrong("an integer that fits 64 bits", *v, error);
    out = int64_t(v->get<uint64_t>());
    return true;
  }
  if (!v->is_number_integer()) return wrong("an integer", *v, error);
  out = v->get<int64_t>();
  return true;
}

bool optional(const nlohmann::json& j, const char* key, int& out, std::string& error) {
  // Starting from out makes an absent key write back the same value. The separate variable keeps
  // out unchanged when a value such as 3000000000 does not fit.
  int64_t wide = out;
  if (!optional(j, key, wide, error)) return false;
  if (wide < INT32_MIN || wide > INT32_MAX) {
    error = "expected an integer from " + std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX) +
            ", got " + std::to_string(wide);
    return false;
  }
  out = int(wide);
  return true;
}

bool optional(const nlohmann::json& j, const char* key, double& out, std::string& error) {
  const nlohmann::json* v = member(j, key);
  if (!v) return true;
  // Integers count as numbers here, so 3 is read as 3.0.
  if (!v->is_number()) return wrong("a number", *v, error);
  double d = v->get<double>();
  if (!std::isfinite(d)) {
    error = "expected a finite number";
    return false;
  }
  out = d;
  return true;
}

}  // namespace engine::scenejson
