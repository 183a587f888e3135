/*
 * Reads scene and prefab JSON into DocObject trees, expanding prefabs and turning references by
 * path into references by serial. readFile and readText start a document at depth 0; readObjects
 * and readObject build its objects, and a prefab entry goes through expand, which comes back to
 * readObjects one level deeper. References in a file are resolved against that file's top objects
 * before these join the file that placed them. Between calls the reader keeps the stack of open
 * files, the deepest nesting reached, the parsed files and the reusable prefabs. Problems are
 * appended to the caller's list and reading goes on where it can.
 */
#include "engine/scene/SceneReader.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "engine/core/AssetPath.hpp"
#include "engine/scene/JsonText.hpp"

namespace engine {
namespace {
using json = nlohmann::json;

std::string at(const std::string& file, const std::string& path) {
  return file + ": object '" + path + "'";
}
// Builds object paths for messages: "Room" and "Door" give "Room/Door", while an empty where gives
// just "Door", so top-level paths have no leading slash.
std::string join(const std::string& where, const std::string& name) {
  return where.empty() ? name : where + "/" + name;
}
bool oneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}
std::string list(std::initializer_list<const char*> keys) {
  std::string s;
  for (const char* k : keys) s += (s.empty() ? "" : ", ") + std::string(k);
  return s;
}
}  // namespace

SceneReader::SceneReader(std::string assetRoot, std::vector<std::string>& problems)
    : root_(std::move(assetRoot)), problems_(problems) {}

// An absolute path, or any path when there is no root, is returned unchanged.
std::string SceneReader::fullPath(const std::string& file) const {
  if (root_.empty() || (!file.empty() && file[0] == '/')) return file;
  return root_ + "/" + file;
}

namespace {

// Parsed documents shared by every reader in the process, keyed by path and checked against the
// file's bytes: reloading a level re-reads its prefabs (cheap) but parses them only when they
// changed (the costly part). Bounded: a full cache starts again.
class ParsedFiles {
 public:
  // The whole text must match, so an edited file misses and the caller parses it again. The result
  // shares ownership, so a document in use survives another thread clearing the table.
  std::shared_ptr<const json> find(const std::string& path, const std::string& text) {
    std::lock_guard lock(mutex_);
    auto it = files_.find(path);
    return it != files_.end() && it->second.text == text ? it->second.doc : nullptr;
  }
  void keep(const std::string& path, std::string text, std::shared_ptr<const json> doc) {
    std::lock_guard lock(mutex_);
    // With 64 entries present the whole table is dropped and one is left after the store. This
    // happens even if path is already in it and would only be replaced.
    if (files_.size() >= kMaxFiles) files_.clear();
    files_[path] = {std::move(text), std::move(doc)};
  }
  void clear() {
    std::lock_guard lock(mutex_);
    files_.clear();
  }
  std::vector<std::string> paths() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& [p, e] : files_) out.push_back(p);
    return out;
  }

 private:
  static constexpr size_t kMaxFiles = 64;
  struct Entry {
    std::string text;
    std::shared_ptr<const json> doc;
  };
  std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> files_;
};

ParsedFiles& parsedFiles() {
  // A function-local static is set up once, on first use, even when several threads arrive
  // together; from then on its mutex guards the table.
  static ParsedFiles p;
  return p;
}

}  // namespace

void SceneReader::forgetParsedFiles() {
  parsedFiles().clear();
}

std::vector<std::string> SceneReader::parsedFilePaths() {
  return parsedFiles().paths();
}

// Inside the members the name json means this method, which is why their bodies write
// nlohmann::json in full. The pointer returned is owned by cache_, so it is good only while that
// entry stays.
const json* SceneReader::json(const std::string& file, const std::string& from, const char* what) {
  // This reader's own cache comes first, so a file keeps one content for the whole load even if it
  // changes on disk meanwhile.
  if (auto it = cache_.find(file); it != cache_.end()) return it->second.get();
  std::string text;
  std::shared_ptr<const nlohmann::json> doc;
  std::string path, why;
  // The first case that applies wins: path refused, file unreadable, text already parsed in this
  // process, and last a fresh parse. The file is read even when a parsed copy exists, because its
  // text is what shows that the copy is current.
  if (!resolveAssetPath(root_, file, path, why)) {
    problem(from.empty() ? file + ": " + why + " (refused)"
                         : from + ": " + what + " '" + file + "' " + why + " (refused)");
  } else if (!scenejson::readFile(path, text)) {
    problem(from.empty()
                ? file + ": cannot be read (no such file in " + root_ + ")"
                : from + ": " + what + " '" + file + "' cannot be read (no such file in " + root_ + ")");
  } else if (!(doc = parsedFiles().find(path, text))) {
    auto parsed = std::make_shared<nlohmann::json>();
    std::string error;
    if (scenejson::parse(text, file, *parsed, error)) {
      doc = parsed;
      parsedFiles().keep(path, std::move(text), doc);
    } else {
      problem(error);
    }
  }
  // A failure is stored as null, so asking again for a missing prefab returns null without reading
  // the disk or repeating the message.
  return (cache_[file] = std::move(doc)).get();
}

bool SceneReader::readVec3(const nlohmann::json& j, Vec3& out, std::string& error) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) {
    error = std::string("expected [x, y] or [x, y, z], got ") + scenejson::typeName(j);
    return false;
  }
  // The third number starts as the current z, so [3, 4] read over a position with z 2 gives (3, 4,
  // 2). out is written only after every number has passed, so a bad list leaves it untouched.
  float f[3] = {0, 0, out.z};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      error = std::string("expected numbers, got ") + scenejson::typeName(j[i]);
      return false;
    }
    f[i] = j[i].get<float>();
    // A number such as 1e39 is valid JSON and fits a double, but it is beyond the range of a
    // float.
    if (!std::isfinite(f[i])) {
      error = "expected numbers a float holds (within 3.4e38), got " + j[i].dump();
      return false;
    }
  }
  out = {f[0], f[1], f[2]};
  return true;
}

bool SceneReader::readFile(const std::string& file, DocList& out) {
  const nlohmann::json* j = json(file, "");
  if (!j) return false;
  size_t before = problemCount();
  // The file itself goes on the stack, so a prefab that leads back to it is reported as a cycle.
  stack_ = {file};
  readObjects(*j, file, out, 0);
  // Has to follow readObjects, which carries out the "parent" moves, because paths are matched
  // against the finished tree.
  resolveRefs(out, file);
  stack_.clear();
  return problemCount() == before;
}

bool SceneReader::readText(std::string_view text, const std::string& file, DocList& out) {
  nlohmann::json doc;
  std::string error;
  if (!scenejson::parse(text, file, doc, error)) {
    problem(error);
    return false;
  }
  size_t before = problemCount();
  // Kept under the given name, so a later lookup of that name gets this text's document and not
  // one from disk.
  auto& kept = cache_[file] = std::make_shared<const nlohmann::json>(std::move(doc));
  stack_ = {file};
  readObjects(*kept, file, out, 0);
  resolveRefs(out, file);
  stack_.clear();
  return problemCount() == before;
}

// Parses and stores the text without building any objects. When parsing fails, the cache is left
// as it was.
bool SceneReader::keepText(std::string_view text, const std::string& file) {
  auto doc = std::make_shared<nlohmann::json>();
  std::string error;
  if (!scenejson::parse(text, file, *doc, error)) {
    problem(error);
    return false;
  }
  cache_[file] = std::move(doc);
  return true;
}

// Starts at depth 1, as if a file at depth 0 had placed the prefab. The return value tells whether
// this call added problems; objects of a faulty prefab may still be in out.
bool SceneReader::instantiate(const std::string& prefabFile, const std::string& from, DocList& out) {
  size_t before = problemCount();
  expand(prefabFile, from, out, 1);
  return problemCount() == before;
}

bool SceneReader::expand(const std::string& prefabFile, const std::string& from, DocList& out, int depth) {
  // The stack holds the files now being read, so meeting one again would never end. If a.json
  // places b.json and that places a.json, the message shows a.json -> b.json -> a.json.
  if (std::find(stack_.begin(), stack_.end(), prefabFile) != stack_.end()) {
    std::string chain;
    for (auto& s : stack_) chain += s + " -> ";
    problem(from + ": prefab cycle " + chain + prefabFile);
    return false;
  }
  if (depth > kMaxPrefabDepth) {
    problem(from + ": prefab '" + prefabFile + "' is nested more than " + std::to_string(kMaxPrefabDepth) +
            " prefabs deep");
    return false;
  }
  // A prefab read once is copied for its other instances (a level places dozens of boxes and
  // diamonds); only a clean one, and only where its own nesting still fits under the limit.
  if (auto t = templates_.find(prefabFile);
      t != templates_.end() && depth + t->second.height <= kMaxPrefabDepth) {
    // A template that would reach past the depth limit is not copied but read again below, so the
    // limit is reported at the prefab that breaks it.
    copyObjects(t->second.objects, out);
    // The copy skips the nested expand calls, so the depth they would have reached is noted here;
    // the height of the enclosing prefab depends on it.
    deepest_ = std::max(deepest_, depth + t->second.height);
    return true;
  }
  const nlohmann::json* j = json(prefabFile, from);
  if (!j) return false;
  size_t before = problemCount();
  int outer = deepest_;
  // deepest_ restarts at this prefab's own depth, so that after reading it shows how far this
  // prefab alone reached. The outer value is merged back afterwards.
  deepest_ = depth;
  stack_.push_back(prefabFile);
  DocList made;
  readObjects(*j, prefabFile, made, depth);
  // Done while made holds only this prefab, so its paths start at its own top objects. Values that
  // the placing file adds later stay paths until that file is resolved.
  resolveRefs(made, prefabFile);
  stack_.pop_back();
  // Height counts the prefab levels below this one. If a places b and b places c, with a at depth
  // 1, deepest_ ends at 3: c has height 0, b has 1 and a has 2.
  int height = deepest_ - depth;
  deepest_ = std::max(outer, deepest_);
  // The objects are still passed on, but no template is kept, so a faulty prefab is read again for
  // its next instance.
  if (problemCount() != before) {
    for (auto& m : made) out.push_back(std::move(m));
    return false;
  }
  // The template gets its own copies, since callers go on to rename and override the objects in
  // made. The template list is empty here: a prefab whose template did not fit runs into the depth
  // limit on rereading and returns above.
  copyObjects(made, templates_[prefabFile].objects);
  templates_[prefabFile].height = height;
  for (auto& m : made) out.push_back(std::move(m));
  return true;
}

// Appends to the target list and leaves the source as it is. The work list holds plain pointers,
// which stay valid while the lists grow because each object is owned through a unique_ptr.
void SceneReader::copyObjects(const DocList& from, DocList& to) {
  // Fresh serials, and references inside the copied objects moved over to the copies.
  std::unordered_map<int, int> serials;
  std::vector<std::pair<const DocObject*, DocObject*>> stack;
  for (auto& o : from) {
    to.push_back(std::make_unique<DocObject>());
    stack.push_back({o.get(), to.back().get()});
  }
  std::vector<DocObject*> copies;
  while (!stack.empty()) {
    auto [src, dst] = stack.back();
    stack.pop_back();
    dst->serial = newSerial();
    serials[src->serial] = dst->serial;
    dst->name = src->name;
    dst->tag = src->tag;
    dst->layer = src->layer;
    dst->active = src->active;
    dst->position = src->position;
    dst->rotation = src->rotation;
    dst->scale = src->scale;
    dst->components = src->components;
    dst->file = src->file;
    for (auto& c : src->children) {
      dst->children.push_back(std::make_unique<DocObject>());
      stack.push_back({c.get(), dst->children.back().get()});
    }
    copies.push_back(dst);
  }
  // Runs only once every copy has its serial, as a reference may point at an object copied later.
  // If object 5 with child 6 is copied as 9 and 10, a reference to 6 becomes 10. Serials outside
  // the copied set are kept.
  std::function<void(Value&)> remap = [&](Value& v) {
    if (v.kind() == Value::Kind::Ref) {
      if (auto it = serials.find(int(v.asRef())); it != serials.end()) v = Value::ref(uint64_t(it->second));
    } else if (v.kind() == Value::Kind::Array) {
      for (auto& e : v.items()) remap(e);
    } else if (v.kind() == Value::Kind::Object) {
      for (auto& [k, e] : v.members()) remap(e);
    }
  };
  for (DocObject* c : copies)
    for (auto& comp : c->components)
      for (auto& f : comp.fields) remap(f.value);
}

// The top of a scene or prefab file: {"objects": [...]}.
bool SceneReader::readObjects(const nlohmann::json& root, const std::string& file, DocList& out, int depth) {
  if (!root.is_object()) {
    problem(file + ": a scene file must be a JSON object with an \"objects\" list, got " +
            scenejson::typeName(root));
    return false;
  }
  // Unknown keys are reported, but the objects are still read, so a typo at the top does not hide
  // problems further down.
  for (auto it = root.begin(); it != root.end(); ++it)
    if (!oneOf(it.key(), {"$schema", "version", "objects"}))
      problem(file + ": unknown key '" + it.key() + "' (known: $schema, version, objects)");
  auto objs = root.find("objects");
  // A file without an "objects" list is valid and simply adds nothing.
  if (objs == root.end()) return true;
  if (!objs->is_array()) {
    problem(file + ": \"objects\" must be a list, got " + scenejson::typeName(*objs));
    return false;
  }
  // Objects naming a "parent" are moved under it once every top-level object exists.
  struct Move {
    size_t first, count;
    std::string parent;
  };
  std::vector<Move> moves;
  for (auto& entry : *objs) {
    // One entry can add several objects when it places a prefab with more than one top object, so
    // a move covers a range of out and not a single index.
    size_t first = out.size();
    std::string parent;
    readObject(entry, file, "", out, depth, &parent);
    if (!parent.empty() && out.size() > first) moves.push_back({first, out.size() - first, parent});
  }
  if (moves.empty()) return true;
  // The ranges are turned into pointers before anything moves, because each erase from out shifts
  // the indexes behind it.
  std::vector<std::pair<std::vector<DocObject*>, std::string>> pending;
  for (auto& m : moves) {
    std::vector<DocObject*> nodes;
    for (size_t i = 0; i < m.count; ++i) nodes.push_back(out[m.first + i].get());
    pending.push_back({nodes, m.parent});
  }
  // Parents may themselves be moved: repeat until nothing more can be placed.
  bool progress = true;
  // Say B has parent "A/C" and C has parent "A". The first round cannot find A/C and moves C under
  // A; the second finds A/C and moves B there. A round that places nothing ends the loop, and what
  // is left names no object.
  while (!pending.empty() && progress) {
    progress = false;
    for (size_t p = 0; p < pending.size(); ++p) {
      DocObject* target = findDocPath(out, pending[p].second);
      if (!target) continue;
      bool self = false;
      // Refuse to move an object under itself or its own children.
      for (DocObject* n : pending[p].first) {
        std::vector<DocObject*> stack{n};
        while (!stack.empty()) {
          DocObject* s = stack.back();
          stack.pop_back();
          if (s == target) self = true;
          for (auto& c : s->children) stack.push_back(c.get());
        }
      }
      if (self) {
        problem(at(file, pending[p].first.front()->name) + ": \"parent\" '" + pending[p].second +
                "' is the object itself or below it");
      } else {
        for (DocObject* n : pending[p].first) {
          auto it = std::find_if(out.begin(), out.end(), [n](auto& u) { return u.get() == n; });
          if (it == out.end()) continue;
          target->children.push_back(std::move(*it));
          out.erase(it);
        }
      }
      // The entry is removed after a refused move too, so it is not reported again below as naming
      // no object.
      pending.erase(pending.begin() + long(p));
      // Makes up for the erase. At index 0 the unsigned value wraps around and the loop's
      // increment brings it back to 0, which is well defined.
      --p;
      progress = true;
    }
  }
  for (auto& p : pending)
    problem(at(file, p.first.front()->name) + ": \"parent\" '" + p.second + "' names no object of this file");
  return true;
}

// Changes only what the JSON names, so the same code fills a new object and adjusts one that came
// from a prefab. A bad value is reported and leaves its own property as it was, while the others
// are still read.
bool SceneReader::readPlacement(const nlohmann::json& j, const std::string& file, const std::string& where,
                                DocObject& o) {
  bool ok = true;
  std::string error;
  if (auto p = j.find("position"); p != j.end() && !readVec3(*p, o.position, error)) {
    problem(at(file, where) + ", position: " + error);
    ok = false;
  }
  if (auto r = j.find("rotation"); r != j.end()) {
    if (!r->is_number()) {
      problem(at(file, where) + ", rotation: expected degrees as a number, got " + scenejson::typeName(*r));
      ok = false;
    } else if (!std::isfinite(r->get<float>())) {
      problem(at(file, where) + ", rotation: " + r->dump() + " is more than a float holds");
      ok = false;
    } else {
      o.rotation = r->get<float>();
    }
  }
  if (auto s = j.find("scale"); s != j.end()) {
    if (s->is_number() && !std::isfinite(s->get<float>())) {
      problem(at(file, where) + ", scale: " + s->dump() + " is more than a float holds");
      ok = false;
    } else if (s->is_number()) {
      // A single number scales all three axes alike: 2 gives (2, 2, 2).
      float f = s->get<float>();
      o.scale = {f, f, f};
    } else if (!readVec3(*s, o.scale, error)) {
      problem(at(file, where) + ", scale: " + error);
      ok = false;
    }
  }
  auto str = [&](const char* key, std::string& out) {
    if (auto v = j.find(key); v != j.end()) {
      if (!v->is_string()) {
        problem(at(file, where) + ", " + key + ": expected a string, got " + scenejson::typeName(*v));
        ok = false;
      } else {
        out = v->get<std::string>();
      }
    }
  };
  str("tag", o.tag);
  if (auto v = j.find("layer"); v != j.end()) {
    // The integer test comes first because the comparisons read the value as int64_t. An unsigned
    // number too big for that type turns negative and is refused as well.
    if (!v->is_number_integer() || v->get<int64_t>() < 0 || v->get<int64_t>() > 31) {
      problem(at(file, where) + ", layer: expected an integer from 0 to 31");
      ok = false;
    } else {
      o.layer = v->get<int>();
    }
  }
  if (auto v = j.find("active"); v != j.end()) {
    if (!v->is_boolean()) {
      problem(at(file, where) + ", active: expected true or false, got " + scenejson::typeName(*v));
      ok = false;
    } else {
      o.active = v->get<bool>();
    }
  }
  return ok;
}

// parent is null for nested objects, which is how a "parent" key below the top level is
// recognised. The path named is only handed back; readObjects does the moving once the whole list
// is read.
bool SceneReader::readObject(const nlohmann::json& j, const std::string& file, const std::string& where,
                             DocList& out, int depth, std::string* parent) {
  if (!j.is_object()) {
    problem(file + ": " + (where.empty() ? std::string("an object entry") : "a child of '" + where + "'") +
            " must be a JSON object, got " + scenejson::typeName(j));
    return false;
  }
  if (auto p = j.find("parent"); p != j.end()) {
    if (!parent) {
      problem(file + ": \"parent\" is only allowed on top-level objects (under '" + where + "')");
    } else if (!p->is_string() || p->get<std::string>().empty()) {
      problem(file + ": \"parent\" must be a path string");
    } else {
      *parent = p->get<std::string>();
    }
  }
  // Comes after the "parent" check, so a placed prefab can be moved under another object just like
  // a plain one.
  if (j.contains("prefab")) return readPrefabEntry(j, file, where, out, depth);

  auto o = std::make_unique<DocObject>();
  o->serial = newSerial();
  o->file = file;
  // Stays in place when the name is missing or not a string, so the object can still be read and
  // named in messages.
  o->name = "GameObject";
  if (auto n = j.find("name"); n != j.end()) {
    if (n->is_string())
      o->name = n->get<std::string>();
    else
      problem(file + ": an object name must be a string, got " + scenejson::typeName(*n));
  }
  std::string path = join(where, o->name);
  static const std::initializer_list<const char*> keys = {
      "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "parent"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!oneOf(it.key(), keys))
      problem(at(file, path) + ": unknown key '" + it.key() + "' (known: " + list(keys) + ")");
  readPlacement(j, file, path, *o);
  if (auto cs = j.find("components"); cs != j.end()) {
    if (!cs->is_array()) {
      problem(at(file, path) + ": \"components\" must be a list, got " + scenejson::typeName(*cs));
    } else {
      for (auto& c : *cs) {
        DocComponent dc;
        if (readComponent(c, file, path, dc)) o->components.push_back(std::move(dc));
      }
    }
  }
  if (auto ch = j.find("children"); ch != j.end()) {
    if (!ch->is_array()) {
      problem(at(file, path) + ": \"children\" must be a list, got " + scenejson::typeName(*ch));
    } else {
      // Children keep the same depth, because depth counts nested prefabs and not levels of the
      // object tree.
      for (auto& c : *ch) readObject(c, file, path, o->children, depth, nullptr);
    }
  }
  out.push_back(std::move(o));
  return true;
}

// Checks only the shape. Class and field names are taken as written and are looked up in the
// Registry when the scene is built.
bool SceneReader::readComponent(const nlohmann::json& j, const std::string& file, const std::string& where,
                                DocComponent& out) {
  if (!j.is_object()) {
    problem(at(file, where) + ": a component must be a JSON object, got " + scenejson::typeName(j));
    return false;
  }
  auto cls = j.find("class");
  if (cls == j.end() || !cls->is_string()) {
    problem(at(file, where) + ": a component needs \"class\": \"ClassName\"");
    return false;
  }
  out.cls = cls->get<std::string>();
  out.file = file;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "class") continue;
    if (it.key() == "enabled") {
      if (!it->is_boolean()) {
        problem(at(file, where) + ", field '" + out.cls + ".enabled': expected true or false, got " +
                scenejson::typeName(*it));
        continue;
      }
      out.enabled = it->get<bool>();
      continue;
    }
    // The file is stored with each field because an object can end up with fields from several
    // files, its prefab's and those of files overriding it, and messages should name the right
    // one.
    out.fields.push_back({it.key(), scenejson::toValue(*it), file});
  }
  return true;
}

bool SceneReader::readPrefabEntry(const nlohmann::json& j, const std::string& file, const std::string& where,
                                  DocList& out, int depth) {
  auto p = j.find("prefab");
  if (!p->is_string()) {
    problem(file + ": \"prefab\" must be a file path string, got " + scenejson::typeName(*p));
    return false;
  }
  std::string prefab = p->get<std::string>();
  std::string label = file + ": prefab '" + prefab + "'";
  static const std::initializer_list<const char*> keys = {
      "prefab", "overrides", "name", "tag", "layer", "active", "position", "rotation", "scale", "parent"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!oneOf(it.key(), keys))
      problem(label + ": unknown key '" + it.key() + "' (known: " + list(keys) + ")");
  // Holds copies with serials of their own, so the changes below affect this instance and not the
  // prefab's template.
  DocList made;
  // Objects of a faulty prefab end with made and never reach out, so overrides are not tried on
  // them.
  if (!expand(prefab, file, made, depth + 1)) return false;
  // Applied before the entry's own name, because override paths use the names inside the prefab.
  // Were the top object renamed from "Box" to "Crate" first, an override for "Box/Lid" would find
  // nothing.
  if (auto ov = j.find("overrides"); ov != j.end()) {
    if (!ov->is_object()) {
      problem(label + ": \"overrides\" must be an object of path: changes");
    } else {
      for (auto it = ov->begin(); it != ov->end(); ++it) {
        DocObject* target = findDocPath(made, it.key());
        if (!target) {
          problem(label + ": override '" + it.key() + "' names no object of the prefab");
          continue;
        }
        applyOverride(*target, it.value(), file, join(where, it.key()), depth);
      }
    }
  }
  bool placement = false;
  for (const char* k : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
    placement |= j.contains(k);
  if (placement) {
    // These keys sit on the entry itself and name no target, so they have a clear meaning only
    // when the prefab has exactly one top object.
    if (made.size() != 1) {
      problem(
          label +
          ": name, tag, layer, active and placement apply to a prefab with one top object; this one has " +
          std::to_string(made.size()) + " (use \"overrides\")");
    } else {
      DocObject& r = *made.front();
      if (auto n = j.find("name"); n != j.end()) {
        if (n->is_string())
          r.name = n->get<std::string>();
        else
          problem(label + ": name must be a string");
      }
      readPlacement(j, file, join(where, r.name), r);
    }
  }
  for (auto& m : made) out.push_back(std::move(m));
  return true;
}

// Works on an object already expanded from a prefab: placement and name replace what is there,
// while "children" adds to the existing ones and removes none.
bool SceneReader::applyOverride(DocObject& target, const nlohmann::json& j, const std::string& file,
                                const std::string& where, int depth) {
  if (!j.is_object()) {
    problem(at(file, where) + ": an override must be a JSON object, got " + scenejson::typeName(j));
    return false;
  }
  static const std::initializer_list<const char*> keys = {
      "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!oneOf(it.key(), keys))
      problem(at(file, where) + ": unknown override key '" + it.key() + "' (known: " + list(keys) + ")");
  readPlacement(j, file, where, target);
  if (auto n = j.find("name"); n != j.end() && n->is_string()) target.name = n->get<std::string>();
  if (auto cs = j.find("components"); cs != j.end()) {
    if (!cs->is_object()) {
      problem(at(file, where) + ": override \"components\" must be an object of ClassName: fields");
    } else {
      for (auto it = cs->begin(); it != cs->end(); ++it) {
        if (!it->is_object()) {
          problem(at(file, where) + ": override of " + it.key() + " must be an object of fields");
          continue;
        }
        DocComponent* c = target.component(it.key());
        // An override can add a component too: a class the object does not have yet is appended
        // with the overriding file as its source. Nothing else is appended while c is in use, so
        // the pointer holds for the field loop.
        if (!c) {
          target.components.push_back({it.key(), {}, {}, file});
          c = &target.components.back();
        }
        for (auto f = it->begin(); f != it->end(); ++f) {
          if (f.key() == "class") continue;
          if (f.key() == "enabled" && f->is_boolean()) {
            c->enabled = f->get<bool>();
            continue;
          }
          // A reference given here is still a path. It is resolved with the overriding file, so it
          // starts at that file's top objects and not at the prefab's.
          c->set(f.key(), scenejson::toValue(*f), file);
        }
      }
    }
  }
  if (auto ch = j.find("children"); ch != j.end()) {
    if (!ch->is_array())
      problem(at(file, where) + ": override \"children\" must be a list");
    else
      for (auto& c : *ch) readObject(c, file, where, target.children, depth, nullptr);
  }
  return true;
}

// Goes through lists and structs, so a reference at any depth is replaced. Values that already are
// serial references, as in a prefab resolved earlier, match none of the cases and stay as they
// are.
void SceneReader::resolveValue(Value& v, const DocList& tops, const std::string& file,
                               const std::string& objectPath, const std::string& field) {
  if (const std::string* p = asPathRef(v)) {
    if (DocObject* target = findDocPath(tops, *p)) {
      v = Value::ref(uint64_t(target->serial));
    } else {
      problem(at(file, objectPath) + ", field '" + field + "': reference to '" + *p +
              "' names no object of this file (paths start at its top-level objects)");
      // Set only after the message is built, since p points into v. Null keeps later passes from
      // meeting the unresolved path again.
      v = Value();
    }
    return;
  }
  if (v.kind() == Value::Kind::Array)
    for (auto& e : v.items()) resolveValue(e, tops, file, objectPath, field);
  else if (v.kind() == Value::Kind::Object)
    for (auto& [k, e] : v.members()) resolveValue(e, tops, file, objectPath, field);
}

void SceneReader::resolveRefs(DocList& tops, const std::string& file) {
  (void)file;
  struct Item {
    DocObject* o;
    std::string path;
  };
  std::vector<Item> stack;
  // Objects and children are pushed in reverse, so the last-in, first-out stack visits them in
  // file order and problems are listed in that order.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) stack.push_back({it->get(), (*it)->name});
  while (!stack.empty()) {
    Item item = std::move(stack.back());
    stack.pop_back();
    // Messages use the file stored with each field, so a bad reference in an override is reported
    // against the file that wrote it.
    for (auto& c : item.o->components)
      for (auto& f : c.fields) resolveValue(f.value, tops, f.file, item.path, c.cls + "." + f.name);
    for (auto it = item.o->children.rbegin(); it != item.o->children.rend(); ++it)
      stack.push_back({it->get(), item.path + "/" + (*it)->name});
  }
}

}  // namespace engine
