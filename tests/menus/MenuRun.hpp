// Runs the game executable headless, as a player's session would, and reads back its dump: the
// menus keep process-wide state (the audio pause, the sound-group switch), so every run is a
// fresh launch.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace menurun {

namespace fs = std::filesystem;
using Json = nlohmann::json;

inline std::string source(const std::string& rel) {
  return std::string(KF_SOURCE_DIR) + "/" + rel;
}

struct Result {
  int code = -1;
  Json dump;
  std::string said;  // stderr and stdout

  // The dump's entry of the object at `path` (null when there is none).
  const Json* object(const std::string& path) const {
    for (auto& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  bool active(const std::string& path) const {
    const Json* o = object(path);
    return o && (*o)["active"].get<bool>();
  }
  // A registered field of a behaviour on the object at `path`.
  Json field(const std::string& path, const std::string& cls, const std::string& name) const {
    const Json* o = object(path);
    if (!o || !(*o)["behaviours"].contains(cls)) return nullptr;
    return (*o)["behaviours"][cls].value(name, Json());
  }
  bool logged(const std::string& line) const {
    for (auto& l : dump["log"])
      if (l == line) return true;
    return false;
  }
  int pref(const std::string& key, int def) const { return dump["prefs"].value(key, def); }
};

// A scratch folder of one test, removed with it.
class Scratch {
 public:
  Scratch() {
    static std::atomic<int> n{0};
    dir_ = fs::temp_directory_path() / ("menus_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Scratch() { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::trunc) << text;
    return path(name);
  }

 private:
  fs::path dir_;
};

// Runs `game --headless` with `args`, the input script `input` (may be empty) and the preference
// store file `prefs` (kept across runs that pass the same path).
inline Result run(const Scratch& s, const std::vector<std::string>& args, const std::string& input,
                  const std::string& prefs) {
  std::string cmd = "cd '" + std::string(KF_SOURCE_DIR) +
                    "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + KF_GAME_BINARY +
                    "' --headless --prefs '" + prefs + "' --dump '" + s.path("dump.json") + "'";
  if (!input.empty()) cmd += " --input '" + s.write("input.txt", input) + "'";
  for (auto& a : args) cmd += " '" + a + "'";
  cmd += " > '" + s.path("said.txt") + "' 2>&1";
  Result r;
  int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream said;
  said << std::ifstream(s.path("said.txt")).rdbuf();
  r.said = said.str();
  std::ifstream dump(s.path("dump.json"));
  if (dump) r.dump = Json::parse(dump, nullptr, false);
  fs::remove(s.path("dump.json"));
  return r;
}

}  // namespace menurun
