/*
 * Turns a parsed scene document into live objects in a World, or reports why it cannot. The load
 * methods check that the World is building, have a SceneReader or the Tiled reader fill a DocList,
 * then hand it to build, which checks the size limits and drives one Builder through create,
 * setFields, check and afterLoad. That order matters: references resolve through a table that
 * create fills, and the afterLoad hooks expect finished fields. Problems go to one shared list,
 * and success means its length has not changed since the load began. The Builder moves values out
 * of the DocList, so a list serves one build.
 */
#include "engine/scene/SceneLoader.hpp"

#include <filesystem>
#include <map>

#include "engine/core/AssetPath.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/JsonText.hpp"
#include "engine/scene/SceneReader.hpp"
#include "engine/scene/TiledLoader.hpp"

namespace engine {
namespace {

// The separator is added only once s holds text, so fields speed and range give "speed, range",
// and a class without fields gives "none".
std::string fieldsOf(const ClassInfo& info) {
  std::string s;
  for (auto& f : info.fields) s += (s.empty() ? "" : ", ") + f.name;
  return s.empty() ? "none" : s;
}

// Asked only after the normal field lookup has failed, so that a static gets its own message
// instead of being called unknown.
bool isStatic(const ClassInfo& info, const std::string& name) {
  for (auto& s : info.statics)
    if (s.name == name) return true;
  return false;
}

bool isRef(FieldType t) {
  return t == FieldType::ObjectRef || t == FieldType::ComponentRef;
}

// Builds a scene document into a World: create, set fields, afterLoad.
class Builder {
 public:
  // The table has one slot more than the serial count, so with 10 serials the indexes 0 to 10 are
  // in range. Slots stay null for serials whose object is never created. root and problems are
  // held by reference and must outlive the Builder.
  Builder(World& w, const std::string& root, std::vector<std::string>& problems, int serials)
      : w_(w), root_(root), problems_(problems), bySerial_(size_t(serials) + 1, nullptr) {}

  // Works from the top down, since a child is created with its parent at hand. A component that
  // cannot be made is reported and skipped, but the object and its children are still built, so
  // one load can list many problems.
  void create(DocObject& o, GameObject* parent) {
    GameObject& g = w_.createObject(o.name, parent);
    bySerial_[size_t(o.serial)] = &g;
    g.setTag(o.tag);
    g.setLayer(o.layer);
    g.transform().setLocalPosition(o.position);
    g.transform().setLocalRotation(o.rotation);
    g.transform().setLocalScale(o.scale);
    if (!o.active) g.setActive(false);
    for (auto& dc : o.components) {
      const ClassInfo* info = Registry::instance().find(dc.cls);
      if (!info) {
        problem(dc.file + ": object '" + g.path() + "': unknown class '" + dc.cls +
                "' (not in the registry; check the spelling or register the class)");
        continue;
      }
      if (!info->create) {
        problem(dc.file + ": object '" + g.path() + "': class '" + dc.cls +
                "' holds only static data and cannot be placed on an object (remove the component)");
        continue;
      }
      Component& c = info->create(g);
      // Without an "enabled" key in the document the component keeps the state its create function
      // gave it.
      if (dc.enabled) c.setEnabled(*dc.enabled);
      // Keeps the address of dc inside the document, so the component lists must not grow or move
      // until the build is over. The later passes walk made_ in this order: an object's components
      // as listed, then its children depth first.
      made_.push_back({&dc, &c, info, &g});
    }
    for (auto& ch : o.children) create(*ch, &g);
  }

  // Runs after create has gone through the whole scene, so a reference may point at an object that
  // comes later in the file. A field that fails is reported and the next one is still tried.
  void setFields() {
    for (auto& m : made_) {
      for (auto& f : m.doc->fields) {
        auto where = [&] {
          return f.file + ": object '" + m.object->path() + "', field '" + m.info->name + "." + f.name + "'";
        };
        const FieldInfo* fi = m.info->field(f.name);
        if (!fi && isStatic(*m.info, f.name)) {
          problem(where() + ": a static field of " + m.info->name +
                  ", shared by the whole game and set by its code; a scene cannot set it (remove the key)");
          continue;
        }
        if (!fi) {
          problem(where() + ": unknown field (fields of " + m.info->name + ": " + fieldsOf(*m.info) + ")");
          continue;
        }
        std::string error;
        Value v;
        // Taken before convert, which moves the value out of f.value; afterwards the kind the file
        // gave could no longer be told.
        std::string given = describe(f.value);
        if (!convert(f.value, fi->type, fi->elementType, v, error)) {
          problem(where() + ": " + error);
          continue;
        }
        if (!fi->set(*m.comp, v, error)) {
          // A setter message that starts with "expected" gets the given kind added. Reference
          // fields are left out because convert has already turned away values of the wrong kind.
          if (error.rfind("expected", 0) == 0 && !isRef(fi->type)) error += ", got " + given;
          // convert has already shown that the object exists, so a component reference refused
          // here is reported as an object lacking that component. The id in v is looked up to name
          // the object's path.
          if (fi->type == FieldType::ComponentRef && v.kind() == Value::Kind::Ref) {
            const ClassInfo* want = Registry::instance().find(fi->refType);
            auto* target = dynamic_cast<GameObject*>(Object::byId(v.asRef()));
            error = "object '" + (target ? target->path() : std::string("?")) + "' has no " +
                    (want ? want->name : std::string("component of the field's type")) + " component";
          }
          problem(where() + ": " + error);
        }
      }
    }
  }

  // What the back ends would refuse once the scene runs (physics shapes, placements), and the
  // limits on how many components of a kind one scene may hold.
  void check(const std::string& file) {
    // Keyed by the address of the Limit, so classes pointing at the same Limit share a count: with
    // a max of 8, five of one class and four of another make 9 and are reported.
    std::map<const ClassInfo::Limit*, int> counts;
    for (auto& m : made_) {
      if (m.info->limit) ++counts[m.info->limit];
      if (!m.info->check) continue;
      std::string field, error;
      if (m.info->check(*m.comp, field, error)) continue;
      // A dot marks a name such as "Body.size", which is quoted as a field; text without a dot
      // goes into the message as it stands.
      bool member = field.find('.') != std::string::npos;
      problem(m.doc->file + ": object '" + m.object->path() + "', " +
              (member ? "field '" + field + "'" : field) + ": " + error);
    }
    for (auto& [limit, n] : counts)
      if (n > limit->max)
        problem(file + ": the scene holds " + std::to_string(n) + " " + limit->what + "; at most " +
                std::to_string(limit->max) + " are allowed (split the level or merge pieces)");
  }

  void afterLoad() {
    for (auto& m : made_)
      if (m.info->afterLoad) m.info->afterLoad(*m.comp);
  }

 private:
  struct Made {
    DocComponent* doc;
    Component* comp;
    const ClassInfo* info;
    GameObject* object;
  };

  void problem(std::string s) { problems_.push_back(std::move(s)); }

  static std::string describe(const Value& v) {
    if (asPathRef(v)) return "a reference";
    return Value::kindName(v.kind());
  }

  // Scene value to runtime value: document references become object ids; checks by field type.
  // `in` is consumed (the document is not used again after the build).
  bool convert(Value& in, FieldType type, FieldType element, Value& out, std::string& error) {
    if (isRef(type)) {
      // Null is a valid way to leave a reference unset. A path the reader could not resolve
      // arrives as null too, so it is not reported a second time.
      if (in.isNull()) return out = Value(), true;
      if (in.kind() != Value::Kind::Ref) {
        error = std::string("expected a reference like {\"ref\": \"Path/To/Object\"}, got ") + describe(in);
        return false;
      }
      // The serial is checked against the table size before it is used as an index. A serial out
      // of range and one with a null slot end in the same message.
      GameObject* g = in.asRef() < bySerial_.size() ? bySerial_[size_t(in.asRef())] : nullptr;
      if (!g) {
        error = "reference to an object that was not created";
        return false;
      }
      out = Value::ref(g->id());
      return true;
    }
    // An empty name skips the file check. Other names are checked once per load: an image named by
    // 200 sprites costs one lookup, and the other 199 get the stored answer, good or bad.
    if (type == FieldType::Asset && in.kind() == Value::Kind::String && !in.asString().empty()) {
      auto known = assets_.find(in.asString());
      if (known == assets_.end()) {
        std::string full, why;
        std::error_code ec;
        if (!resolveAssetPath(root_, in.asString(), full, why))
          why = "asset '" + in.asString() + "' " + why + " (refused)";
        else if (!std::filesystem::is_regular_file(full, ec))
          why = "missing asset '" + in.asString() + "' (no such file in " + root_ + ")";
        known = assets_.emplace(in.asString(), std::move(why)).first;
      }
      if (!known->second.empty()) {
        error = known->second;
        return false;
      }
    }
    if (type == FieldType::Array && in.kind() == Value::Kind::Array) {
      out = Value::array();
      out.items().reserve(in.items().size());
      for (size_t i = 0; i < in.items().size(); ++i) {
        Value e;
        // The element type is passed twice because no further type says what an array within an
        // array holds. The first bad element ends the array, and nested failures stack their
        // prefixes, as in "element 2: element 0: ...".
        if (!convert(in.items()[i], element, element, e, error)) {
          error = "element " + std::to_string(i) + ": " + error;
          return false;
        }
        out.items().push_back(std::move(e));
      }
      return true;
    }
    // Looks only at the value itself. References deeper inside a struct are allowed and are
    // translated to object ids below.
    if (in.kind() == Value::Kind::Ref || asPathRef(in)) {
      error = "a reference was given to a field that does not hold one";
      return false;
    }
    // Plain values are not checked against the field type here; the field's set function judges
    // them and setFields reports what it says.
    out = std::move(in);
    nestedRefsToIds(out);
    return true;
  }

  // References inside a struct value (a binding's target) are document serials as well.
  void nestedRefsToIds(Value& v) {
    if (v.kind() == Value::Kind::Ref) {
      GameObject* g = v.asRef() < bySerial_.size() ? bySerial_[size_t(v.asRef())] : nullptr;
      v = g ? Value::ref(g->id()) : Value();
    } else if (v.kind() == Value::Kind::Array) {
      for (auto& e : v.items()) nestedRefsToIds(e);
    } else if (v.kind() == Value::Kind::Object) {
      for (auto& [k, e] : v.members()) nestedRefsToIds(e);
    }
  }

  World& w_;
  const std::string& root_;
  std::vector<std::string>& problems_;
  std::vector<GameObject*> bySerial_;
  std::vector<Made> made_;
  // Asset path -> why it is refused ("" when it is fine), checked once per load.
  std::map<std::string, std::string, std::less<>> assets_;
};

bool endsWith(const std::string& s, std::string_view suffix) {
  // The length test must come first, as it keeps the subtraction from wrapping around when s is
  // shorter than the suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Far above any real level (the biggest has a few hundred objects and no field of more than a few
// dozen values), low enough that a hostile file cannot make a load take minutes or gigabytes.
constexpr size_t kMaxSceneObjects = 65536;
constexpr size_t kMaxFieldValues = 65536;  // one field's values, nested ones included (points, keys)

// A container counts itself as well as its contents, so [1, [2, 3]] gives 5: two lists and three
// numbers.
size_t valueCount(const Value& v) {
  size_t n = 1;
  if (v.kind() == Value::Kind::Array)
    for (const Value& x : v.items()) n += valueCount(x);
  if (v.kind() == Value::Kind::Object)
    for (const auto& [k, x] : v.members()) n += valueCount(x);
  return n;
}

// Counts what the scene would make before anything is made; false (with a problem) when too big.
bool withinLimits(const DocList& doc, const std::string& file, std::vector<std::string>& problems) {
  size_t objects = 0;
  bool ok = true;
  std::vector<std::pair<const DocObject*, std::string>> todo;
  for (auto& o : doc) todo.push_back({o.get(), o->name});
  while (!todo.empty()) {
    auto [o, path] = todo.back();
    todo.pop_back();
    // Too many objects ends the walk at once, since going on would bring no new answer, while
    // oversized fields are collected to the end.
    if (++objects > kMaxSceneObjects) {
      problems.push_back(file + ": the scene holds more than " + std::to_string(kMaxSceneObjects) +
                         " objects (prefab children included); split the level");
      return false;
    }
    for (const DocComponent& c : o->components)
      for (const DocField& f : c.fields)
        if (size_t n = valueCount(f.value); n > kMaxFieldValues) {
          problems.push_back(f.file + ": object '" + path + "', field '" + c.cls + "." + f.name +
                             "': " + std::to_string(n) + " values; at most " +
                             std::to_string(kMaxFieldValues) + " are allowed");
          ok = false;
        }
    for (auto& ch : o->children) todo.push_back({ch.get(), path + "/" + ch->name});
  }
  return ok;
}

bool build(World& w, SceneReader& reader, DocList& doc, const std::string& file,
           std::vector<std::string>& problems, size_t before) {
  if (!withinLimits(doc, file, problems)) return false;
  Builder b(w, reader.assetRoot(), problems, reader.serialCount());
  for (auto& o : doc) b.create(*o, nullptr);
  b.setFields();
  b.check(file);
  // The caller took before ahead of reading, so the reader's problems count here too. A faulty
  // scene still goes through create, setFields and check to find the rest, but its afterLoad hooks
  // never run.
  if (problems.size() != before) return false;
  b.afterLoad();
  return problems.size() == before;
}

}  // namespace

std::string defaultAssetRoot() {
  // One root for scene files and the sprites they name.
  return Resources::assetRoot();
}

SceneLoader::SceneLoader(std::string assetRoot) : root_(std::move(assetRoot)) {}

bool SceneLoader::loadFile(World& w, const std::string& file, std::vector<std::string>& problems) const {
  if (!w.building()) {
    problems.push_back(file +
                       ": scene loaded while the World was not building (load scenes through the "
                       "World's scene builder)");
    return false;
  }
  size_t before = problems.size();
  SceneReader reader(root_, problems);
  DocList doc;
  bool read = endsWith(file, ".tmj") ? readTiledMap(reader, file, doc) : reader.readFile(file, doc);
  // Build even after reading problems: the checker wants every problem of the scene at once.
  if (!read && doc.empty()) return false;
  return build(w, reader, doc, file, problems, before) && problems.size() == before;
}

bool SceneLoader::loadText(World& w, std::string_view text, const std::string& name,
                           std::vector<std::string>& problems) const {
  if (!w.building()) {
    problems.push_back(name + ": scene loaded while the World was not building");
    return false;
  }
  size_t before = problems.size();
  SceneReader reader(root_, problems);
  DocList doc;
  if (!reader.readText(text, name, doc) && doc.empty()) return false;
  return build(w, reader, doc, name, problems, before) && problems.size() == before;
}

bool SceneLoader::loadPath(World& w, const std::string& path, std::vector<std::string>& problems) const {
  if (!w.building()) {
    problems.push_back(path + ": scene loaded while the World was not building");
    return false;
  }
  std::string text;
  // Read here with the path as given, because the reader's own file lookup goes through the asset
  // root.
  if (!scenejson::readFile(path, text)) {
    problems.push_back(path + ": cannot be read");
    return false;
  }
  size_t before = problems.size();
  SceneReader reader(root_, problems);
  DocList doc;
  bool read;
  if (endsWith(path, ".tmj")) {
    static const std::string kLevels = "levels";
    // keepText files the parsed map in the reader's cache under path, where a lookup by that name
    // finds it before any asset path is resolved.
    read = reader.keepText(text, path) && readTiledMap(reader, path, doc, &kLevels);
  } else {
    read = reader.readText(text, path, doc);
  }
  if (!read && doc.empty()) return false;
  return build(w, reader, doc, path, problems, before) && problems.size() == before;
}

SceneBuilder makeSceneBuilder(std::string assetRoot) {
  // The loader is moved into the closure, so the returned builder owns its asset root and stays
  // usable after makeSceneBuilder has returned.
  return [loader = SceneLoader(std::move(assetRoot))](World& w, const SceneEntry& e) {
    // Has to come before the front() call below, which is undefined on an empty string.
    if (e.file.empty()) {
      log("Scene '" + e.name + "' has no scene file in the build list");
      return false;
    }
    std::vector<std::string> problems;
    // Only a fixture build list (game --build) names files outside the assets folder.
    bool ok =
        e.file.front() == '/' ? loader.loadPath(w, e.file, problems) : loader.loadFile(w, e.file, problems);
    for (auto& p : problems) log(p);
    return ok;
  };
}

}  // namespace engine
