#pragma once

// PrefsStore: integer preferences by string key, kept in one small text file.
//
// File format (docs/prefs-format.md has the long version):
//
//   # kindlefrost prefs v1
//   music.volume=80
//   best.鰀黮=-3
//   # crc32 1A2B3C4D
//
// - Line 1 is the header, exactly "# kindlefrost prefs v1".
// - Then one "key=value" line per entry, sorted by key bytes, no duplicates.
//   The value is a decimal int ("-" allowed, no "+", no spaces).
//   Keys are raw UTF-8 bytes with four escapes: "\\" backslash, "\n" newline,
//   "\r" carriage return, "\=" equals sign; "\#" is used for a leading '#'.
//   The first unescaped '=' ends the key.
// - The last line is "# crc32 XXXXXXXX": CRC-32 (IEEE, as in zlib) in hex of
//   every byte before that line. Every line, the last one included, ends in "\n".
// Anything else (truncation, flipped bits, a hand edit without a new checksum)
// makes the file "damaged".
//
// Durability: flush() writes FILE.tmp, fsyncs it, keeps the current FILE as
// FILE.bak (hard link, or copy + fsync), renames FILE.tmp over FILE and fsyncs
// the folder, so a crash leaves either the old or the new file. open() moves a
// damaged FILE aside to FILE.corrupt-<UTC time>, never overwrites it, and falls
// back to a valid FILE.bak or to an empty store.
//
// Not thread-safe: use one store from one thread (the main loop).
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

class PrefsStore {
 public:
  // Receives one line per event worth telling the player or a log (no trailing newline).
  using LogFn = std::function<void(const std::string&)>;

  // An empty store bound to no file. `log` gets failures and recoveries; empty = write to stderr.
  explicit PrefsStore(LogFn log = {});

  // $XDG_DATA_HOME/kindlefrost/prefs.txt, else ~/.local/share/kindlefrost/prefs.txt.
  static std::filesystem::path defaultPath();

  // Binds the store to `file` and loads it, dropping unsaved values. A missing file gives an
  // empty store silently. A damaged one is moved aside and the backup (or nothing) is loaded,
  // with one log line. Returns false only when such a recovery happened; the store is usable
  // either way.
  bool open(const std::filesystem::path& file);

  // Writes the whole store to the bound file, atomically and durably. Returns false and logs
  // one line naming the file when it could not; the previous file is then left as it was.
  // Before any open() the store is memory-only and this does nothing (returns true).
  bool flush();

  // The value stored under `key`, or `def` when there is none.
  int getInt(const std::string& key, int def) const;

  // Stores `value` under `key` (any bytes). In memory only until flush().
  void setInt(const std::string& key, int value);

  // Whether `key` has a value.
  bool hasKey(const std::string& key) const;

  // Forgets every key. The next successful flush() also drops the backup copy, so the keys
  // cannot come back after a restart.
  void deleteAll();

  // Every entry, sorted by key bytes. Valid until the next mutating call.
  const std::map<std::string, int>& all() const { return values_; }

  // The file passed to open(); empty before that.
  const std::filesystem::path& path() const { return path_; }

 private:
  // What a save does with FILE.bak: make it the file being replaced, delete it, or leave it.
  enum class Backup { Rotate, Purge, Leave };

  void log(const std::string& line) const;
  bool writeMain(const std::string& bytes, Backup backup);

  LogFn log_;
  std::filesystem::path path_;
  std::map<std::string, int> values_;
  bool purgeBackup_ = false;  // deleteAll() since the last save: the old .bak must go
  bool mainStuck_ = false;    // a damaged file could not be moved aside: never write over it
};

}  // namespace engine
