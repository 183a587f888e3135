/*
 * Walks a scene's object tree and appends each new text to an export file as a table row.
 * exportScene sets outputPath, deletes the old file, walks the roots and clears outputPath again,
 * so WriteFile does nothing outside an export. addht lives for the whole run, so a second export
 * leaves out texts the first one wrote.
 */
#include "localisation/FileManager.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"
#include "localisation/LanguageManager.hpp"

void FileManager::addRootText(engine::GameObject&) {
  if (outputPath.empty()) return;
  std::error_code ec;
  // The error_code overload does not throw; ec is ignored, so a file that cannot be deleted is
  // appended to.
  std::filesystem::remove(outputPath, ec);
}

void FileManager::partText(engine::GameObject& gopart) {
  gopart.walk([](engine::GameObject& g) {
    auto* t = g.getComponent<engine::Text>();
    if (!t) return;
    const std::string& s = t->text;
    if (addht.count(s) || IsNumeric(s)) return;
    addht.emplace(s, "");
    WriteFile(outputPath, row(s));
  });
}

void FileManager::WriteFile(const std::string& Path, const std::string& Strings) {
  LanguageManager* lm = LanguageManager::_instance.get();
  if (!lm || !lm->printTextArrr) return;
  // Only the file this export was asked to write.
  if (Path.empty() || Path != outputPath) return;
  // Binary mode keeps the line end a single byte on each platform; append mode is needed because
  // the file is opened anew for each row.
  std::ofstream out(Path, std::ios::binary | std::ios::app);
  out << Strings << '\n';
}

bool FileManager::IsNumeric(const std::string& value) {
  // One index moves over sign, digits, point and digits, and the text is numeric if it reaches the
  // end. "-1.5" gets to 4 of 4; "1.2.3" stops at the second point, 3 of 5.
  size_t i = 0;
  auto digits = [&] {
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') ++i;
  };
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  digits();
  if (i < value.size() && value[i] == '.') ++i;
  digits();
  return i == value.size();
}

std::string FileManager::escaped(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the c < 0x20 test
    // without this cast.
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          // Three octal digits always end the escape, whatever follows.
          char buf[8];
          // Byte 0x01 followed by "7" becomes \0017, which reads back as two characters; a hex
          // escape would swallow the 7.
          std::snprintf(buf, sizeof buf, "\\%03o", unsigned(c));
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

std::string FileManager::row(const std::string& s) {
  return "{\"1.0\",\"\",\"" + escaped(s) + "\"},";
}

bool FileManager::exportScene(engine::World& w, const std::string& file, std::string& error) {
  LanguageManager* lm = LanguageManager::_instance.get();
  if (!lm) return error = "the scene has no LanguageManager", false;
  if (!lm->printTextArrr)
    return error = "the scene's LanguageManager does not allow it (set its printTextArrr)", false;
  outputPath = file;
  std::vector<engine::GameObject*> roots = w.roots();
  if (!roots.empty()) addRootText(*roots.front());
  for (engine::GameObject* g : roots)
    if (!g->destroyPending()) partText(*g);
  // The file exists even when every text was a number or already written.
  std::ofstream(file, std::ios::binary | std::ios::app);
  // From here on WriteFile refuses each path again.
  outputPath.clear();
  engine::log("--export-texts: " + std::to_string(addht.size()) + " text(s) written so far to " + file);
  return true;
}

engine::ClassInfo FileManager::describe() {
  engine::ClassInfo info;
  info.name = "FileManager";
  info.type = typeid(FileManager);
  // Readers get a copy of addht, and the empty setter ignores writes.
  info.statics.push_back({.name = "addht",
                          .get =
                              [] {
                                engine::Value v = engine::Value::object();
                                for (auto& [k, x] : addht) v[k] = x;
                                return v;
                              },
                          .set = [](const engine::Value&) {}});
  return info;
}
