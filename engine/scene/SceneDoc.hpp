// A scene as data, before any scene object exists: what the JSON scene reader and the Tiled map
// reader produce and the scene loader builds. References inside field values are either
// {"ref": "path/of/object"} (not yet resolved) or Value::ref(serial) naming a DocObject of the
// same document by its serial.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Value.hpp"

namespace engine {

// One designer field of a component; `file` is where it was written (messages name it).
struct DocField {
  std::string name;
  Value value;
  std::string file;
};

struct DocComponent {
  std::string cls;
  std::optional<bool> enabled;
  std::vector<DocField> fields;
  std::string file;
  // Sets or replaces a field (later writes win: overrides, map properties).
  void set(const std::string& name, Value v, const std::string& file);
};

struct DocObject {
  int serial = 0;  // unique within one load; Value::ref(serial) refers to this object
  std::string name, tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{};
  float rotation = 0;  // degrees, counter-clockwise
  Vec3 scale{1, 1, 1};
  std::vector<DocComponent> components;
  std::vector<std::unique_ptr<DocObject>> children;
  std::string file;  // where it was declared

  DocComponent* component(std::string_view cls);
  DocObject* child(std::string_view name);
};

using DocList = std::vector<std::unique_ptr<DocObject>>;

// Finds an object by a slash-separated path of names among `tops` and below.
DocObject* findDocPath(const DocList& tops, std::string_view path);

// Makes the {"ref": path} form of a reference.
Value pathRef(const std::string& path);
// The path of a {"ref": path} value, or nullptr when `v` is not one.
const std::string* asPathRef(const Value& v);

}  // namespace engine
