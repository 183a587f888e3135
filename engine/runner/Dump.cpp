/*
 * Gathers the state of a world into one JSON text, and separately offers a way to replace a file
 * in a single step. dumpDocument() receives the object values ready-made and adds the scene,
 * clock, statics, preferences, host calls and log lines itself. Engine values become JSON through
 * toJsonValue(), which calls itself for nested arrays and objects. The ordered JSON type keeps
 * keys in the order they are added here.
 */
#include "engine/runner/Dump.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/host/JavaBridge.hpp"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Floats print in their shortest float form (0.1, not 0.10000000149011612) so dumps stay readable.
double tidy(double d) {
  // NaN and infinity have no JSON form; the library prints them as null.
  if (!std::isfinite(d)) return d;
  float f = float(d);
  // A value that no float holds exactly is a real double and keeps all its digits.
  if (double(f) != d) return d;
  char buf[32];
  // Without a format, to_chars writes the shortest text that reads back as the same float. Parsing
  // that text as a double gives a number the JSON writer prints just as briefly.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double back = d;
  std::from_chars(buf, r.ptr, back);
  return back;
}

// Id 0 means no reference and becomes a plain null. An id that no longer finds an object or
// component keeps its "ref" key with null inside, so a lost reference differs from one that was
// not set.
Json refJson(uint64_t id) {
  if (id == 0) return nullptr;
  Object* o = Object::byId(id);
  if (auto* g = dynamic_cast<GameObject*>(o)) return Json{{"ref", g->path()}};
  if (auto* c = dynamic_cast<Component*>(o)) {
    const ClassInfo* info = Registry::instance().of(*c);
    return Json{{"ref", c->gameObject().path()}, {"class", info ? info->name : "?"}};
  }
  return Json{{"ref", nullptr}};  // freed since it was stored
}

Json toJsonValue(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Bool:
      return v.asBool();
    case Value::Kind::Int:
      return v.asInt();
    case Value::Kind::Float:
      return tidy(v.asFloat());
    case Value::Kind::String:
      return v.asString();
    case Value::Kind::Array: {
      Json a = Json::array();
      for (auto& x : v.items()) a.push_back(toJsonValue(x));
      return a;
    }
    case Value::Kind::Object: {
      Json o = Json::object();
      for (auto& [k, x] : v.members()) o[k] = toJsonValue(x);
      return o;
    }
    case Value::Kind::Ref:
      return refJson(v.asRef());
  }
  return nullptr;
}

}  // namespace

// Reads the registered static fields as they are at the moment of the call, grouped by class name;
// classes without any are left out.
Value dumpStatics() {
  Value out = Value::object();
  for (auto& c : Registry::instance().all()) {
    if (c.statics.empty()) continue;
    Value fields = Value::object();
    for (auto& s : c.statics) fields[s.name] = s.get();
    out[c.name] = fields;
  }
  return out;
}

std::string toJson(const Value& v, int indent) {
  // The replace handler puts a substitute character where a string is not valid UTF-8; the default
  // handler would throw and lose the dump.
  return toJsonValue(v).dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string dumpDocument(World& w, const Value& objects, const std::vector<std::string>& logLines) {
  Json doc;
  doc["scene"] = Json{{"index", w.activeIndex()}, {"name", w.activeName()}};
  doc["frame"] = w.frameCount();
  doc["timeScale"] = tidy(w.clock.timeScale);
  doc["objects"] = toJsonValue(objects);
  doc["statics"] = toJsonValue(dumpStatics());
  Json prefs = Json::object();
  for (auto& [k, v] : w.prefs().all()) prefs[k] = v;
  doc["prefs"] = prefs;
  Json calls = Json::array();
  for (const HostCall& c : JavaBridge::calls()) {
    Json args = Json::array();
    for (const JavaArg& a : c.args) {
      if (auto* i = std::get_if<int>(&a))
        args.push_back(*i);
      else
        args.push_back(std::get<std::string>(a));
    }
    calls.push_back(Json{{"class", c.className}, {"method", c.method}, {"args", args}});
  }
  doc["hostCalls"] = calls;
  doc["log"] = logLines;
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Writes the bytes to a neighbouring .tmp file and then renames it over the target, so a failed
// write leaves the old file in place. The temporary file shares the folder because a rename cannot
// cross file systems.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  // The rename below would replace whatever stands at `path`: never a device, pipe or folder.
  std::error_code ec;
  // Type none means the status query itself failed; the code goes on, and opening the file then
  // reports the cause.
  auto type = std::filesystem::status(path, ec).type();
  if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular &&
      type != std::filesystem::file_type::none) {
    error = path + ": not a regular file; not replaced";
    return false;
  }
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = path + ": cannot write (" + std::strerror(errno) + ")";
      return false;
    }
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Flushed before the check so that an error such as a full disk shows up while the old file is
    // still there. The enclosing block closes the stream before the rename.
    out.flush();
    if (!out) {
      error = path + ": writing failed (" + std::strerror(errno) + ")";
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = path + ": cannot replace (" + std::strerror(errno) + ")";
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
