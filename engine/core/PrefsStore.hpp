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
// One running copy per file: open() takes an advisory lock (flock on FILE.lock) for the store's
// life. A second copy that finds the lock taken reads the file but never writes, renames or
// removes anything; its progress lives in memory only and notice() says so.
//
// Not thread-safe: use one store from one thread (the main loop).
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

// The file operations a store makes, so a test can stop a save after any one of them (a power
// cut) or fail it. The default forwards to the system calls; each returns what they return and
// leaves errno set on failure.
class PrefsFileOps {
 public:
  virtual ~PrefsFileOps() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int fd, void* buf, size_t n);
  virtual ssize_t write(int fd, const void* buf, size_t n);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
  virtual int link(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int mkdir(const char* path, mode_t mode);
  // The process-wide instance that forwards to the system.
  static PrefsFileOps& system();
};

class PrefsStore {
 public:
  // Receives one line per event worth telling the player or a log (no trailing newline).
  using LogFn = std::function<void(const std::string&)>;

  // An empty store bound to no file. `log` gets failures and recoveries; empty = write to stderr.
  explicit PrefsStore(LogFn log = {});
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // The largest file a store writes or reads; a setInt() that would pass it is refused.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  // Whether `file` can serve as a store here, before anything runs: FILE, FILE.bak and the .tmp files
  // are absent or regular files (no folders, devices, pipes or links), and the nearest existing
  // folder on the way is a folder the process may create and rename files in. False with a
  // one-line reason naming the file.
  static bool checkPath(const std::filesystem::path& file, std::string& why);

  // Routes every file operation through `ops` (tests); nullptr = the system. Not owned.
  void setFileOps(PrefsFileOps* ops);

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

  // Stores `value` under `key` (any bytes). In memory only until flush(). Refused, with a log
  // line, when the saved file would grow past kMaxFileBytes (the store could not read it back).
  bool setInt(const std::string& key, int value);

  // Whether `key` has a value.
  bool hasKey(const std::string& key) const;

  // Forgets every key. The next successful flush() also drops the backup copy, so the keys
  // cannot come back after a restart.
  void deleteAll();

  // Every entry, sorted by key bytes. Valid until the next mutating call.
  const std::map<std::string, int>& all() const { return values_; }

  // The file passed to open(); empty before that.
  const std::filesystem::path& path() const { return path_; }

  // True when another running copy holds the file: this store never writes it.
  bool readOnly() const { return readOnly_; }
  // A line for the player when their progress is not reaching the disk (another copy holds the
  // file, or a save failed); empty while all is well. Set once per kind of trouble and kept until
  // a save succeeds; noticeSerial() grows each time it is set, so a screen shows each notice once.
  const std::string& notice() const { return notice_; }
  int noticeSerial() const { return noticeSerial_; }

 private:
  // What a save does with FILE.bak: make it the file being replaced, delete it, or leave it.
  enum class Backup { Rotate, Purge, Leave };

  void log(const std::string& line) const;
  bool writeMain(const std::string& bytes, Backup backup);
  void setNotice(const std::string& text);
  void releaseLock();
  // Bytes a saved file would take (header, entries, checksum line), kept as values change.
  static std::size_t entryBytes(const std::string& key, int value);

  LogFn log_;
  std::filesystem::path path_;
  std::map<std::string, int> values_;
  bool purgeBackup_ = false;  // deleteAll() since the last save: the old .bak must go
  bool mainStuck_ = false;    // a damaged file could not be moved aside: never write over it
  bool readOnly_ = false;     // another copy holds the lock
  bool refused_ = false;      // FILE or FILE.bak is not a regular file: never touch them
  bool saveFailedShown_ = false;
  int lockFd_ = -1;
  std::size_t bytes_ = 0;  // size of the file a save would write now
  std::string notice_;
  int noticeSerial_ = 0;
  PrefsFileOps* ops_;
};

}  // namespace engine
