// Private to engine/scene: reads scene and prefab files (JSON) into a scene document, expanding
// prefab instances with their overrides and resolving each file's references by path.
// One reader serves one load: it caches the files it parsed and numbers the objects it makes.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/SceneDoc.hpp"

namespace engine {

class SceneReader {
 public:
  // Prefab instances nested deeper than this are refused (a cycle is reported as such).
  static constexpr int kMaxPrefabDepth = 8;

  SceneReader(std::string assetRoot, std::vector<std::string>& problems);

  // Reads the scene file `file` (relative to the asset root) into `out`.
  bool readFile(const std::string& file, DocList& out);
  // Reads scene text already in memory; `file` names it in messages and anchors relative paths.
  bool readText(std::string_view text, const std::string& file, DocList& out);
  // Parses `text` as the file `file` for this load (a map named on the command line, read from
  // outside the asset folder); false (reported) when malformed.
  bool keepText(std::string_view text, const std::string& file);
  // Fresh objects of a prefab file, its own references resolved; false (reported) when it fails.
  bool instantiate(const std::string& prefabFile, const std::string& from, DocList& out);
  // Resolves the {"ref": path} references left in `tops` against `tops`; `file` names the context.
  void resolveRefs(DocList& tops, const std::string& file);

  // Parses a JSON file once per load; nullptr (reported) when unreadable or malformed. `from` and
  // `what` ("prefab", "tileset") say who asked, for the message.
  const nlohmann::json* json(const std::string& file, const std::string& from, const char* what = "prefab");

  // The parsed documents every reader of the process shares: emptied (as a fresh process has
  // them; benchmarks of a cold load) and the absolute paths held.
  static void forgetParsedFiles();
  static std::vector<std::string> parsedFilePaths();

  int newSerial() { return ++serial_; }
  int serialCount() const { return serial_; }
  void problem(std::string line) { problems_.push_back(std::move(line)); }
  size_t problemCount() const { return problems_.size(); }
  const std::string& assetRoot() const { return root_; }
  // Absolute path of a file relative to the asset root.
  std::string fullPath(const std::string& file) const;

  // Reads a position ([x, y] or [x, y, z]), a scale (number or list) into `out`; false with `error`.
  static bool readVec3(const nlohmann::json& j, Vec3& out, std::string& error);

 private:
  bool readObjects(const nlohmann::json& list, const std::string& file, DocList& out, int depth);
  bool readObject(const nlohmann::json& j, const std::string& file, const std::string& where, DocList& out,
                  int depth, std::string* parent);
  bool readComponent(const nlohmann::json& j, const std::string& file, const std::string& where,
                     DocComponent& out);
  bool readPlacement(const nlohmann::json& j, const std::string& file, const std::string& where,
                     DocObject& o);
  bool readPrefabEntry(const nlohmann::json& j, const std::string& file, const std::string& where,
                       DocList& out, int depth);
  bool applyOverride(DocObject& target, const nlohmann::json& j, const std::string& file,
                     const std::string& where, int depth);
  bool expand(const std::string& prefabFile, const std::string& from, DocList& out, int depth);
  // Appends copies of `from` with fresh serials (references among them follow).
  void copyObjects(const DocList& from, DocList& to);
  void resolveValue(Value& v, const DocList& tops, const std::string& file, const std::string& objectPath,
                    const std::string& field);

  std::string root_;
  std::vector<std::string>& problems_;
  // Files read by this reader; null for one that could not be read or parsed.
  std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> cache_;
  std::vector<std::string> stack_;  // prefab files being expanded, outermost first
  struct Template {
    DocList objects;  // as expanded the first time, references resolved
    int height = 0;   // prefab levels nested inside it
  };
  std::map<std::string, Template, std::less<>> templates_;
  int deepest_ = 0;  // deepest prefab level reached by the expansion under way
  int serial_ = 0;
};

}  // namespace engine
