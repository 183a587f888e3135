// The persistent preference store of the running game (integers by UTF-8 key).
#pragma once

#include <string>

namespace engine {

class PrefsStore;

class Prefs {
 public:
  static int getInt(const std::string& key, int def = 0);
  static void setInt(const std::string& key, int value);
  static bool hasKey(const std::string& key);
  static void deleteAll();
  // Writes to disk now; false (logged) when the write failed.
  static bool save();
  static PrefsStore& store();
};

}  // namespace engine
