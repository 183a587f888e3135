// The authors' text export: collects a screen's texts into rows of the translation table's source
// form ({"1.0","","<text>"},), each text once per run, numbers left out. Run it with
//   game --headless --scene NAME --export-texts [FILE]
// It writes only the chosen file (languageconfig.txt beside the preference store by default) and
// only while the scene's language manager allows it (printTextArrr).
#pragma once

#include <map>
#include <string>

namespace engine {
class GameObject;
class World;
struct ClassInfo;
}  // namespace engine

class FileManager {
 public:
  // Every text already written this run (values are empty).
  static inline std::map<std::string, std::string> addht;
  // The file of this export; empty = no export asked for (nothing is written or deleted).
  static inline std::string outputPath;

  // Starts a new file: deletes the export file (`gopart` is not used).
  static void addRootText(engine::GameObject& gopart);
  // Writes a row for every new, non-numeric text below and including `gopart`, inactive ones too.
  static void partText(engine::GameObject& gopart);
  // Appends `Strings` and a line end to `Path`, the export file only, while the manager allows it.
  static void WriteFile(const std::string& Path, const std::string& Strings);
  // ^[+-]?\d*[.]?\d*$ with ASCII digits: the empty text counts as a number.
  static bool IsNumeric(const std::string& value);
  // `s` as a C++ string literal's inside: \ and " escaped, control characters as escapes.
  static std::string escaped(const std::string& s);
  // The row written for `s`.
  static std::string row(const std::string& s);

  // The whole export of a scene just created: addRootText, then partText on each root object.
  // False with `error` when the scene's manager does not allow it.
  static bool exportScene(engine::World& w, const std::string& file, std::string& error);

  static engine::ClassInfo describe();
};
